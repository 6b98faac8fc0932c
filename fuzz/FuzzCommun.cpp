/*
 * Sets up the shared environment for the fuzz targets. Prepare creates the Qt application,
 * silences Qt's messages and makes a temporary folder, in /dev/shm when it is writable. It then
 * pins the clock and the working date, turns the network and the web site off, resets the settings
 * and points the program's roots into that folder. Last it creates the data and scratch folders
 * and installs DialogueFuzz as the interface. Brouillon dereferences g_dossier, so Prepare must
 * run before it and before Ecrit on its paths.
 */
#include "FuzzCommun.h"

#include "core/JourDate.h"
#include "net/Web.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Answers without a window: a question, with or without cancel, gets Oui or Non from oui, and any
// other message gets RepOk. Text input returns false, a choice returns -1 and a date returns 0.
class DialogueFuzz : public Dialogue {
public:
    // Set by Fuzz::Reponses; while it is false, questions are declined.
    bool oui = false;
    int Message(int kind, const QString&, const QString&) override
    {
        if (kind == MsgQuestion || kind == MsgQuestionAnnuler)
            return oui ? RepOui : RepNon;
        return RepOk;
    }
    bool Saisie(QString&, const QString&, const QString&, int, const QString&, int, bool) override { return false; }
    int Choisir(const QString&, const QString&, const QString&, bool) override { return -1; }
    TJourDate DemandeDate(int) override { return 0; }
    void Attente(int, const QString&, const QString&) override {}
    void FinAttente() override {}
    void Status(const QString&) override {}
};

DialogueFuzz g_ui;
// Null until Prepare; the atexit handler deletes it, which removes the folder.
QTemporaryDir* g_dossier = nullptr;
// Installed by Prepare so that date-dependent code gives the same result for the same input on
// every run.
QDate Horloge() { return QDate(2025, 6, 15); }

} // namespace

namespace Fuzz {

void Prepare(int* argc, char*** argv, bool gui)
{
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(*argc, *argv);
    } else {
        new QCoreApplication(*argc, *argv);
    }
    // Qt's own warnings (a bad image, a font not found) would flood the
    // fuzzer's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // In memory when the system offers it: the readers under test are not
    // slowed down by the disk, nor the disk worn by millions of files.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // QTemporaryDir replaces the XXXXXX with a unique part, so parallel fuzz processes get folders
    // of their own.
    g_dossier = new QTemporaryDir(base + QStringLiteral("/tavorin-fuzz-XXXXXX"));
    if (!g_dossier->isValid())
        std::abort();
    std::atexit([] { delete g_dossier; });
    PoseHorloge(&Horloge);
    PoseDateTravail(DateVersJour(QDate(2025, 6, 15)));
    PoseDateFixe(true);
    PoseEnLigne([] { return false; });
    PoseSiteWeb({});
    ReinitialiseTS();
    // Both roots lie inside the temporary folder, under the names "prog/Exe" and "donnees".
    CalculeRacines(g_dossier->filePath(QStringLiteral("prog/Exe")), g_dossier->filePath(QStringLiteral("donnees")));
    // A failed setup would leave every target testing nothing, so it aborts instead.
    if (!CreeDossiersDonnees() || !QDir().mkpath(Brouillon()))
        std::abort();
    InstalleUi(&g_ui);
}

QString Donnees() { return RacineDonnees(); }

// The trailing slash lets callers append a file name directly, as in Brouillon() + "Source.rtf".
QString Brouillon() { return g_dossier->filePath(QStringLiteral("brouillon")) + QLatin1Char('/'); }

void Ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        std::abort();
}

void Reponses(bool oui) { g_ui.oui = oui; }

} // namespace Fuzz
