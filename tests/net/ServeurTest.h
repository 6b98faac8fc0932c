#pragma once
// A small HTTPS server on 127.0.0.1 for the tests of the web client, with the
// certificate kept beside the tests (trusted by the client through
// PoseCertificatsWeb). It counts the requests and answers each path from a
// table; a path missing from the table gets 404.
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

struct ReponseTest {
    int statut = 200;
    QByteArray corps;
    QDateTime modifie;          // Last-Modified
    int statutTete = 0;         // status of a HEAD when not the same
    QByteArray location;        // with a 3xx status
    qint64 annonce = -1;        // Content-Length when it lies
    bool bloque = false;        // the body stops half-way and the connection stays open
};
Q_DECLARE_METATYPE(ReponseTest)

inline ReponseTest R(int statut, const QByteArray& corps, const QDateTime& modifie = {}, int statutTete = 0,
                     const QByteArray& location = {}, qint64 annonce = -1, bool bloque = false)
{
    ReponseTest r;
    r.statut = statut;
    r.corps = corps;
    r.modifie = modifie;
    r.statutTete = statutTete;
    r.location = location;
    r.annonce = annonce;
    r.bloque = bloque;
    return r;
}

class ServeurTest : public QObject {
public:
    QHash<QByteArray, ReponseTest> routes;
    QList<QByteArray> requetes;   // "GET /path"

    static QSslCertificate Certificat()
    {
        QFile f(QStringLiteral(TAVORIN_NET_TEST_DIR "/serveur-test.crt"));
        f.open(QIODevice::ReadOnly);
        return QSslCertificate(f.readAll());
    }

    bool Demarre()
    {
        QFile k(QStringLiteral(TAVORIN_NET_TEST_DIR "/serveur-test.key"));
        if (!k.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(Certificat());
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_serveur.setSslConfiguration(conf);
        connect(&m_serveur, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_serveur.nextPendingConnection())
                Accueille(s);
        });
        return m_serveur.listen(QHostAddress::LocalHost, 0);
    }
    // "https://127.0.0.1:port/" (or with another host name for the same server).
    QString Base(const QString& hote = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2/").arg(hote).arg(m_serveur.serverPort());
    }
    quint16 Port() const { return m_serveur.serverPort(); }

private:
    void Accueille(QTcpSocket* s)
    {
        s->setParent(this);
        auto recu = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, this, [this, s, recu] {
            *recu += s->readAll();
            const int fin = recu->indexOf("\r\n\r\n");
            if (fin < 0)
                return;
            const QList<QByteArray> premiere = recu->left(recu->indexOf("\r\n")).split(' ');
            recu->remove(0, fin + 4);
            if (premiere.size() < 2)
                return;
            Repond(s, premiere[0], premiere[1]);
        });
    }

    void Repond(QTcpSocket* s, const QByteArray& methode, const QByteArray& chemin)
    {
        requetes << methode + ' ' + chemin;
        const bool tete = methode == "HEAD";
        ReponseTest r = routes.value(chemin, R(404, "<html>Introuvable</html>"));
        const int statut = tete && r.statutTete ? r.statutTete : r.statut;
        QByteArray h = "HTTP/1.1 " + QByteArray::number(statut) + (statut < 300 ? " OK" : " Refus") + "\r\n";
        h += "Content-Length: " + QByteArray::number(r.annonce >= 0 ? r.annonce : r.corps.size()) + "\r\n";
        if (r.modifie.isValid())
            h += "Last-Modified: " + QLocale::c().toString(r.modifie.toUTC(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1() + "\r\n";
        if (!r.location.isEmpty())
            h += "Location: " + r.location + "\r\n";
        if (!r.bloque)
            h += "Connection: close\r\n";
        h += "\r\n";
        s->write(h);
        if (tete)
            return s->disconnectFromHost();
        if (r.bloque) {
            s->write(r.corps.left(r.corps.size() / 2));
            return;
        }
        s->write(r.corps);
        s->disconnectFromHost();
    }

    QSslServer m_serveur;
};
