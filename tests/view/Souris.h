/*
 * Helpers for view tests that build Qt mouse events and deliver them synchronously with
 * QApplication::sendEvent, each at a widget-local point also mapped to global coordinates; Clic is
 * a press then a release, and CarteALEcran holds a document with its view shown at 640 x 480.
 */
#pragma once
// Mouse events sent straight to the map surface, whose pixels are map
// pixels, and a map shown in a 640 x 480 view.
#include "model/OBox.h"
#include "view/OBoxView.h"

#include <QApplication>
#include <QMouseEvent>

inline void Souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton = Qt::LeftButton)
{
    // A release reports no buttons still held.
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(bouton);
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Bouge(QWidget* w, QPoint p, bool boutonBas = false)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                  boutonBas ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Clic(QWidget* w, QPoint p, Qt::MouseButton bouton = Qt::LeftButton)
{
    Souris(w, QEvent::MouseButtonPress, p, bouton);
    Souris(w, QEvent::MouseButtonRelease, p, bouton);
}

struct CarteALEcran {
    TOBox doc;
    // Declared after doc, so doc is built first and outlives the view.
    TOBoxView vue{doc};
    CarteALEcran()
    {
        vue.resize(640, 480);
        vue.show();
    }
    TPbx* pbx() { return vue.Pbx(); }
};
