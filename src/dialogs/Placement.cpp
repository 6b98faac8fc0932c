/*
 * Centres a widget in the middle of the available area of its own screen, or of the primary
 * screen, or on the first visible main window found, falling back to the screen when there is
 * none.
 */
#include "dialogs/Placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

void CentreSurEcran(QWidget* w)
{
    const QScreen* ecran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    w->move(zone.center() - QPoint(w->width() / 2, w->height() / 2));
}

void CentreSurFenetrePrincipale(QWidget* w)
{
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(t) && t->isVisible()) {
            const QRect g = t->frameGeometry();
            w->move(g.center() - QPoint(w->width() / 2, w->height() / 2));
            return;
        }
    }
    CentreSurEcran(w);
}
