// A bare Qt main window (menus, a tool bar, a status bar, an empty centre),
// the reference of bench_demarrage: started the way the program is, it
// shows the window and, with --capture, draws it into a picture and ends.
//
//   ./build/bench/bench_qt_nu [--capture IMAGE.png]
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QString capture;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--capture") == 0)
            capture = QString::fromLocal8Bit(argv[i + 1]);
    if (!capture.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow fenetre;
    for (const char* menu : {"Fichier", "Édition", "Affichage", "Ruches", "Visites", "Aide"})
        fenetre.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Action"));
    QToolBar* barre = fenetre.addToolBar(QStringLiteral("Outils"));
    for (int i = 0; i < 12; ++i)
        barre->addAction(QString::number(i));
    fenetre.setCentralWidget(new QLabel(QStringLiteral("Qt")));
    fenetre.statusBar()->showMessage(QStringLiteral("Prêt"));
    fenetre.resize(1280, 800);
    if (capture.isEmpty()) {
        fenetre.show();
        return app.exec();
    }
    fenetre.setAttribute(Qt::WA_DontShowOnScreen);
    fenetre.show();
    QApplication::processEvents();
    // Ends with the picture, as the program's capture does.
    const bool ok = fenetre.grab().save(capture);
    std::fflush(nullptr);
    _exit(ok ? 0 : 1);
}
