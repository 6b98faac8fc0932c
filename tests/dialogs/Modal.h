#pragma once
// Drives the next modal window of a test: action runs on it as soon as it
// is shown. Whatever happens, the window is closed after garde ms, so a
// test can fail but never hang.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

inline void SurModal(std::function<void(QWidget*)> action, int garde = 4000)
{
    auto* sonde = new QTimer;
    auto cible = std::make_shared<QPointer<QWidget>>();
    sonde->setInterval(5);
    QObject::connect(sonde, &QTimer::timeout, sonde, [sonde, cible, action] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        sonde->stop();
        sonde->deleteLater();
        *cible = m;
        action(m);
    });
    sonde->start();
    QTimer::singleShot(garde, [sonde = QPointer<QTimer>(sonde), cible] {
        if (sonde) {
            sonde->stop();
            sonde->deleteLater();
        }
        if (QWidget* w = *cible; w && w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
            else
                w->close();
        }
    });
}

// A child of w by object name.
template <class T = QWidget>
T* Enfant(QWidget* w, const QString& nom)
{
    return w->findChild<T*>(nom);
}
