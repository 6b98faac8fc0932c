#pragma once
// A phone application played by the test: a server on 127.0.0.1 (a port
// the system gives) that records the lines it receives and answers each
// with the next scripted reply, sent as raw bytes in the given segments.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class FauxTelephone : public QObject {
public:
    struct Reponse {
        QList<QByteArray> segments; // sent one after the other
        bool fermer = false;        // the phone closes after sending
    };

    FauxTelephone()
    {
        m_serveur.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, this, [this] {
            m_client = m_serveur.nextPendingConnection();
            QObject::connect(m_client, &QTcpSocket::readyRead, this, [this] { lit(); });
        });
    }
    quint16 port() const { return m_serveur.serverPort(); }
    // The next command gets this reply (none queued: silence).
    void repond(const QByteArray& octets) { m_reponses << Reponse{{octets}, false}; }
    void repond(const Reponse& r) { m_reponses << r; }
    void silence() { m_reponses << Reponse{}; }
    QStringList recues;

private:
    void lit()
    {
        m_tampon += m_client->readAll();
        for (int fin = m_tampon.indexOf("\r\n"); fin >= 0; fin = m_tampon.indexOf("\r\n")) {
            recues << QString::fromLatin1(m_tampon.left(fin));
            m_tampon.remove(0, fin + 2);
            if (m_reponses.isEmpty())
                continue;
            const Reponse r = m_reponses.takeFirst();
            int delai = 0;
            for (const QByteArray& s : r.segments) {
                QTimer::singleShot(delai, this, [c = m_client, s] {
                    if (c) {
                        c->write(s);
                        c->flush();
                    }
                });
                delai += 15;
            }
            if (r.fermer)
                QTimer::singleShot(delai + 5, this, [c = m_client] {
                    if (c)
                        c->disconnectFromHost();
                });
        }
    }
    QTcpServer m_serveur;
    QPointer<QTcpSocket> m_client;
    QByteArray m_tampon;
    QList<Reponse> m_reponses;
};
