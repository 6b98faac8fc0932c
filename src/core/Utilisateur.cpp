/*
 * Holds helpers tied to the user and the running process. The user name comes from the platform
 * layer. Waiting keeps the event loop running when an application exists. Single-instance
 * detection lives in one InstanceUnique, created on the first DejaLance call and deleted by a Qt
 * post routine. The beep setting is a file-level flag written by BipSysteme and read by
 * BipSystemeActif.
 */
#include "core/Utilisateur.h"

#include "core/Dialogue.h"
#include "platform/InstanceUnique.h"
#include "platform/Plateforme.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

// Beeps are on until BipSysteme(false) is called.
bool g_bip = true;
InstanceUnique* g_instance = nullptr;

void FinInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

} // namespace

QString NomUtilisateur()
{
    return Plateforme::NomUtilisateur();
}

void Patiente(int ms)
{
    if (ms <= 0)
        return;
    // Without an application object there is no event loop to run, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    // A local loop rather than a busy one: events are handled as they come
    // and the processor rests in between.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DejaLance(const QString& title, bool warn)
{
    if (!g_instance) {
        g_instance = new InstanceUnique;
        // Give the channel back while the application still runs.
        qAddPostRoutine(FinInstance);
    }
    // The key joins the title and the user name with a line feed, so the same title run by another
    // user counts as a different instance.
    if (!g_instance->dejaLance(title + QLatin1Char('\n') + NomUtilisateur()))
        return false;
    if (warn)
        Ui().Message(MsgInformation, title + QStringLiteral(" est déjà en cours d'éxécution") + QLatin1Char('\r')
                                         + QStringLiteral("Utiliser la barre des taches pour basculer"));
    return true;
}

bool Irreversible(const QString& what)
{
    const QString sujet = what.isEmpty() ? QStringLiteral("Cette action") : what;
    return Ui().Message(MsgQuestion, sujet + QStringLiteral(" est irréversible\r\rContinuer ?")) == RepOui;
}

void BipSysteme(bool on) { g_bip = on; }
bool BipSystemeActif() { return g_bip; }
