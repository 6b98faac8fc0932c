/*
 * Supplies the shell windows that the backup and restore need. TravailAvecProgres runs a long step
 * on a worker thread while the GUI thread keeps a modal progress window alive, and passes progress
 * and the stop request between the two through atomics. InstalleFenetresSauvegarde sets the folder
 * chooser, the archive chooser and Travail on the caller's actions, then installs them.
 */
#include "exchange/SauvegardeWindow.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

bool TravailAvecProgres(QWidget* parent, const QString& texte, const std::function<bool(const ProgresArchive&)>& etape)
{
    // The range 0..1000 holds thousandths. With auto close and auto reset off, reaching 1000
    // neither hides nor resets the window, so wasCanceled stays readable.
    QProgressDialog fenetre(texte.trimmed(), QStringLiteral("Arrêter"), 0, 1000, parent);
    fenetre.setWindowTitle(QStringLiteral("Tavorin"));
    fenetre.setWindowModality(Qt::ApplicationModal);
    fenetre.setMinimumDuration(400);
    fenetre.setAutoClose(false);
    fenetre.setAutoReset(false);
    fenetre.setValue(0);

    std::atomic<int> milliemes{0};
    std::atomic<bool> arret{false};
    std::atomic<bool> fini{false};
    bool resultat = false;
    QEventLoop boucle;
    // The step touches files and the archive only; it asks nothing.
    std::thread travail([&] {
        // The fraction is clamped to [0,1] and stored as thousandths, so 0.4567 gives 456.
        // Returning false once the stop flag is set ends the step.
        resultat = etape([&](double x) {
            milliemes.store(int(qBound(0.0, x, 1.0) * 1000));
            return !arret.load();
        });
        fini.store(true);
        // The quit is queued into the GUI thread's loop. If the step ends before exec starts, the
        // posted quit waits in the queue and exec returns at once.
        QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer minuteur;
    // The timer runs in the GUI thread, copying the worker's progress into the window and turning
    // a click on "Arrêter" into the stop flag.
    QObject::connect(&minuteur, &QTimer::timeout, &fenetre, [&] {
        fenetre.setValue(milliemes.load());
        if (fenetre.wasCanceled())
            arret.store(true);
    });
    minuteur.start(100);
    if (!fini.load())
        boucle.exec();
    // The worker captures these locals by reference, so it must be joined before they go out of
    // scope.
    travail.join();
    minuteur.stop();
    return resultat;
}

void InstalleFenetresSauvegarde(QWidget* parent, TActionsSauvegarde actions)
{
    actions.ChoisirDossier = [parent](const QString& depart, const QString& titre) {
        return QFileDialog::getExistingDirectory(parent, titre, depart);
    };
    actions.ChoisirArchive = [parent](const QString& depart) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Restaurer les données"), depart,
                                            QStringLiteral("Migration Melisor (*.hvz)"));
    };
    actions.Travail = [parent](const QString& texte, const std::function<bool(const ProgresArchive&)>& etape) {
        return TravailAvecProgres(parent, texte, etape);
    };
    PoseActionsSauvegarde(actions);
}
