#include "TestData.h"

#include "Jours.h"
#include "core/Dialogue.h"
#include "net/Web.h"
#include "view/Graphiques.h"

#include <QDir>

namespace {

QDate g_jour;
QDate HorlogeFixe() { return g_jour; }

} // namespace

void FixeDate(int year, int month, int day)
{
    g_jour = QDate(year, month, day);
    PoseHorloge(&HorlogeFixe);
    PoseDateTravail(J(year, month, day));
    PoseDateFixe(true);
}

void ReinitialiseEtatTests()
{
    FixeDate(2025, 6, 15);
    InstalleUi(nullptr);
    // No test reaches the program's web site: offline unless a test starts
    // its own server.
    PoseEnLigne([] { return false; });
    PoseSiteWeb({});
    // The charts module of the build, as if the tests ran beside it.
    PoseDossierGraphiques(GraphiquesDepuis::DossierDuBuild());
}

GraphiquesDepuis::GraphiquesDepuis(const QString& dossierExecutable)
{
    PoseDossierGraphiques(dossierExecutable);
}

GraphiquesDepuis::~GraphiquesDepuis()
{
    PoseDossierGraphiques(DossierDuBuild());
}

QString GraphiquesDepuis::DossierDuBuild()
{
    return QString::fromUtf8(TAVORIN_DOSSIER_GRAPHIQUES);
}

DossierTest::DossierTest() = default;

QString DossierTest::chemin(const QString& relatif) const
{
    return relatif.isEmpty() ? m_dir.path() + QLatin1Char('/') : QDir(m_dir.path()).filePath(relatif);
}
