// Start-up only: reads the command line, creates the main window, runs.
#include "app/Demarrage.h"
#include "app/LigneCommande.h"
#include "app/MainForm.h"
#include "model/DumpJson.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

namespace {

bool AfficheurDisponible()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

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
    const LigneCommande lc = LitLigneCommande(args);
    QTextStream err(stderr);
    if (!lc.erreur.isEmpty()) {
        err << "tavorin: " << lc.erreur << Qt::endl
            << "usage: tavorin [--data DOSSIER] [--capture IMAGE.png] [rucher]" << Qt::endl;
        return 2;
    }
    // A capture needs no screen.
    if (!lc.capture.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!AfficheurDisponible()) {
        err << "tavorin: aucun écran disponible (DISPLAY n'est pas défini) ; lancer Tavorin depuis une session graphique."
            << Qt::endl;
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavorin"));
    QApplication::setOrganizationName(QString());

    if (!DemarreDonnees(lc, QCoreApplication::applicationDirPath()))
        return 1;

    TmainForm main;
    if (!lc.capture.isEmpty()) {
        main.setAttribute(Qt::WA_DontShowOnScreen);
        main.show();
        QApplication::processEvents();
        if (!main.grab().save(lc.capture)) {
            err << "tavorin: impossible d'écrire " << lc.capture << Qt::endl;
            return 1;
        }
        return 0;
    }
    main.show();
    const int code = app.exec();
    TermineDonnees();
    return code;
}
