#include "platform/InstanceUnique.h"

#include "platform/Plateforme.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

InstanceUnique::InstanceUnique() = default;
InstanceUnique::~InstanceUnique() = default;

QString InstanceUnique::canal(const QString& key)
{
    // The key may hold any character: only its digest names the channel.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
#ifdef Q_OS_WIN
    return QLatin1String("Tavorin-") + digest;
#else
    // A socket in the user's private folder: another user can neither
    // reach it nor take its name first.
    return Plateforme::DossierTemporaire() + QLatin1String("/instance-") + digest;
#endif
}

bool InstanceUnique::dejaLance(const QString& key)
{
    const QString name = canal(key);
    if (m_serveur && m_serveur->isListening() && m_serveur->serverName() == name)
        return false;

    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return true;
    }

    // Nobody answers: whatever bears the name is left over from a crash.
    QLocalServer::removeServer(name);
    auto serveur = std::make_unique<QLocalServer>();
    serveur->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer* s = serveur.get();
    QObject::connect(s, &QLocalServer::newConnection, s, [s] {
        while (QLocalSocket* c = s->nextPendingConnection()) {
            c->abort();
            c->deleteLater();
        }
    });
    if (serveur->listen(name))
        m_serveur = std::move(serveur);
    else
        m_serveur.reset();
    return false;
}
