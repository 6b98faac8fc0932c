#include "TestData.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"

#include <QDir>

namespace {

QDate g_jour;
QDate HorlogeFixe() { return g_jour; }

} // namespace

void FixeDate(int year, int month, int day)
{
    g_jour = QDate(year, month, day);
    PoseHorloge(&HorlogeFixe);
    PoseDateTravail(TJourDate(year * 512 + month * 32 + day + 0x6000));
    PoseDateFixe(true);
}

void ReinitialiseEtatTests()
{
    FixeDate(2025, 6, 15);
    InstalleUi(nullptr);
}

DossierTest::DossierTest() = default;

QString DossierTest::chemin(const QString& relatif) const
{
    return relatif.isEmpty() ? m_dir.path() + QLatin1Char('/') : QDir(m_dir.path()).filePath(relatif);
}

ExploitationTest::ExploitationTest()
{
    FixeDate(2025, 6, 15);
    ReinitialiseTS();
    CalculeRacines(chemin(QStringLiteral("prog/Exe")), chemin(QStringLiteral("donnees")));
    m_prete = valide() && CreeDossiersDonnees();
}

ExploitationTest::~ExploitationTest()
{
    ReinitialiseRacines();
    ReinitialiseTS();
}
