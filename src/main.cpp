// Start-up only: reads the command line, creates the main window, runs.
#include "app/Demarrage.h"
#include "app/Demo.h"
#include "app/IntroForm.h"
#include "core/Dialogue.h"
#include "platform/Plateforme.h"
#include "settings/Dossiers.h"
#include "app/Lancement.h"
#include "settings/Config.h"
#include "dialogs/FenetresDialogue.h"
#include "dialogs/ProgressionDialog.h"
#include "platform/InstanceUnique.h"
#include "app/LigneCommande.h"
#include "app/MainForm.h"
#include "app/Traductions.h"
#include "model/DumpJson.h"
#include "model/LectureAnticipee.h"
#include "agenda/CommandeAgenda.h"
#include "graphs/CommandeVarroa.h"
#include "visits/CommandeVisites.h"
#include "queens/CommandeElevage.h"
#include "queens/CommandesReines.h"
#include "reports/CommandeBilan.h"
#include "reports/CommandeHivernage.h"
#include "reports/CommandeTableau.h"
#include "hives/CommandeInfos.h"
#include "supers/CommandeHausses.h"
#include "visits/ListesVisite.h"
#include "exchange/CommandeSauvegarde.h"
#include "exchange/Portable.h"
#include "exchange/CommandeMessage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

#include <future>
#include <memory>

#include <cstdio>
#include <unistd.h>

namespace {

bool AfficheurDisponible()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// A capture is over once its picture is written: it saved nothing else and
// holds no file, so the system takes back its memory at once rather than
// the program freeing the apiaries piece by piece. The sanitizers' builds
// tear down as usual, for their leak check.
void FinDeCapture()
{
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(nullptr);
    _exit(0);
#endif
}

} // namespace

// The common error handler: an error escaping a command is shown as a
// warning instead of ending the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* o, QEvent* e) override
    {
        try {
            return QApplication::notify(o, e);
        } catch (const std::exception& x) {
            const QString texte = QString::fromLocal8Bit(x.what());
            if (!texte.contains(QLatin1String("parente")))
                Ui().Message(MsgAvertissement, texte);
        } catch (...) {
            Ui().Message(MsgAvertissement, QStringLiteral("Erreur inattendue"));
        }
        return false;
    }
};

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // "tavorin dump FILE": the file as JSON, without any window.
    if (args.value(0) == QLatin1String("dump")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeDump(args.mid(1), out, erreurs);
    }
    // "tavorin visites FILE": the visits and their lines, without any window.
    if (args.value(0) == QLatin1String("visites")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeVisites(args.mid(1), out, erreurs);
    }
    // "tavorin elevage --transfert J/M/AAAA": a rearing plan, without any window.
    if (args.value(0) == QLatin1String("elevage")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeElevage(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin encagement", "tavorin evaluation FILE" and "tavorin divisions
    // FILE.div": caging cycles, colony ranking and division agenda, without
    // any window.
    if (args.value(0) == QLatin1String("encagement") || args.value(0) == QLatin1String("evaluation")
        || args.value(0) == QLatin1String("divisions")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        if (args.value(0) == QLatin1String("divisions"))
            return CommandeDivisions(args.mid(1), out, erreurs);
        return args.value(0) == QLatin1String("encagement")
            ? CommandeEncagement(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs)
            : CommandeEvaluation(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin bilan KIND": a summary of the exploitation, without any window.
    if (args.value(0) == QLatin1String("bilan")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeBilan(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs, [] { return ListeMiels(); });
    }
    // "tavorin hivernage [RUCHER]": the wintering report as JSON, without any window.
    if (args.value(0) == QLatin1String("hivernage")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeHivernage(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin tableau MODE": a tabular report as JSON, without any window.
    if (args.value(0) == QLatin1String("tableau")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeTableau(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin infos RUCHER": an apiary's properties, dates and structure
    // changes as JSON, without any window.
    if (args.value(0) == QLatin1String("infos")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeInfos(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin hausses": the supers stock as JSON, without any window.
    if (args.value(0) == QLatin1String("hausses")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeHausses(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs);
    }
    // "tavorin message FILE": a pasted visit message read, nothing stored.
    if (args.value(0) == QLatin1String("message")) {
        QCoreApplication app(argc, argv);
        QTextStream in(stdin);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeMessage(args.mid(1), in, out, erreurs);
    }
    // "tavorin varroa": the varroa simulation of a year, without any window.
    if (args.value(0) == QLatin1String("varroa")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeVarroa(args.mid(1), out, erreurs);
    }
    // "tavorin agenda": a personal or global agenda, without any window.
    if (args.value(0) == QLatin1String("agenda")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return CommandeAgenda(args.mid(1), out, erreurs);
    }
    // "tavorin backup FOLDER" and "tavorin check-archive FILE": the data
    // archive without any window.
    if (args.value(0) == QLatin1String("backup") || args.value(0) == QLatin1String("check-archive")) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream erreurs(stderr);
        return args.value(0) == QLatin1String("backup")
            ? CommandeBackup(args.mid(1), QCoreApplication::applicationDirPath(), out, erreurs)
            : CommandeVerifieArchive(args.mid(1), out, erreurs);
    }
    const LigneCommande lc = LitLigneCommande(args);
    QTextStream err(stderr);
    if (!lc.erreur.isEmpty()) {
        err << "tavorin: " << lc.erreur << Qt::endl << TexteUsage() << Qt::endl;
        return 2;
    }
    if (lc.aide || lc.version) {
        QTextStream out(stdout);
        out << (lc.aide ? TexteAide() : TexteVersionProgramme()) << Qt::endl;
        return 0;
    }
    // A capture needs no screen.
    if (!lc.capture.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!AfficheurDisponible()) {
        err << "tavorin: aucun écran disponible (DISPLAY n'est pas défini) ; lancer Tavorin depuis une session graphique."
            << Qt::endl;
        return 1;
    }

    TApplication app(argc, argv);
    Q_INIT_RESOURCE(Tavorin);
    QApplication::setApplicationName(QStringLiteral("Tavorin"));
    QApplication::setOrganizationName(QString());
    QGuiApplication::setDesktopFileName(QStringLiteral("tavorin"));
    // The icon is decoded beside the start, on the other core, and set
    // before the first window shows.
    auto icone = std::async(std::launch::async, [] { return QImage(QStringLiteral(":/tavorin.png")); });
    ChargeTraductionsQt();

    // The first start without any data folder shows the demonstration, in a
    // folder of its own; the usual folder is created for the next start.
    LigneCommande depart = lc;
    bool demo = lc.demo;
    if (!demo && lc.dossierDonnees.isEmpty() && lc.argument.isEmpty()) {
        CalculeRacines(QCoreApplication::applicationDirPath());
        if (!QFileInfo::exists(RacineDonnees())) {
            demo = QDir().mkpath(RacineDonnees());
        }
    }
    if (demo && depart.dossierDonnees.isEmpty())
        depart.dossierDonnees = DossierDemo();

    const bool capture = !lc.capture.isEmpty();
    // A capture asks nothing: the silent dialogue answers every question.
    FenetresDialogue* fenetres = capture ? nullptr : InstalleFenetresDialogue();
    if (!capture)
        InstalleProgressionDialog();

    if (!Plateforme::SurAutreSysteme()
        && Ui().Message(MsgQuestion, QStringLiteral("Tavorin") + QStringLiteral(" est optimisé pour Wine...\r\r")
                                         + QStringLiteral("Sous Windows, utiliser plutôt \"Melisor\"\r\r")
                                         + QStringLiteral("Continuer ?"))
            != RepOui)
        return 0;

    TDemarrage etat;
    if (!DemarreDonnees(depart, QCoreApplication::applicationDirPath(), &etat))
        return 1;
    // The apiaries of the last session are read while the window is built.
    std::unique_ptr<TLectureAnticipee> anticipee = LitDocumentsDAvance(etat.argument);
    InstalleLectureAnticipee(anticipee.get());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icone.get())));
    std::unique_ptr<TIntroForm> intro;
    if (!capture) {
        intro = std::make_unique<TIntroForm>();
        intro->show();
        QApplication::processEvents();
    }
    if (etat.premiere && !demo && !capture)
        Ui().Message(MsgInformation, QStringLiteral("Première utilisation de la version ") + TexteVersion(VersionProgramme));

    auto instance = std::make_unique<InstanceUnique>();
    if (!capture && AutreInstance(*instance))
        return 0;
    // A portable copy offers its launcher on the desktop.
    if (!capture)
        OffreRaccourciPortable(QCoreApplication::applicationFilePath());

    TmainForm main;
    main.PoseIntro(intro.get());
    if (fenetres)
        fenetres->surStatus = [&main](const QString& t) { main.Status(t); };
    main.LibereInstance = [&instance] { instance.reset(); };
    // The main window is there before anything is said about the data.
    if (capture) {
        main.setAttribute(Qt::WA_DontShowOnScreen);
        main.show();
    } else if (main.PlaceFenetre() || etat.reinitialise) {
        main.showMaximized();
    } else {
        main.show();
    }
    QApplication::processEvents();
    NouvelleAnnee(false);
    if (demo) {
        const QStringList noms = CreeDemo();
        TS().ChargerDernierRucher = true;
        TS().DernierRucher = noms.join(QStringLiteral("£"));
    }
    main.Go(etat.argument);
    // What was not opened is dropped.
    anticipee.reset();
    // The demonstration opens on its first apiary.
    if (demo && main.Classeur().Count() > 0)
        main.Classeur().Active(0);
    if (main.CodeSortie() != 0)
        return main.CodeSortie();
    if (capture) {
        // The window of a capture is on no screen: the picture is its only
        // painting, not a second one after that of its unseen backing store.
        main.setUpdatesEnabled(false);
        main.Actualiser();
        QApplication::processEvents();
        main.setUpdatesEnabled(true);
        if (!main.grab().save(lc.capture)) {
            err << "tavorin: impossible d'écrire " << lc.capture << Qt::endl;
            return 1;
        }
        FinDeCapture();
        return 0;
    }
    const int code = app.exec();
    if (code == 0)
        TermineDonnees();
    if (fenetres)
        fenetres->surStatus = nullptr;
    return code;
}
