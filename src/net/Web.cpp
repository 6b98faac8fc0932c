/*
 * Performs every transfer with the web site. File-scope globals hold the overridable site, author,
 * extra certificates, timeout and online state. Each request is built by Requete and carried by a
 * Transfert object, which checks the address and runs the reply. It follows redirects on the same
 * origin and calls its fin once before deleting itself. RequeteWeb waits for it in a local event
 * loop, while RequeteWebAsync returns at once. The download, date and mail helpers are built on
 * RequeteWeb.
 */
#include "net/Web.h"

#include "core/Dialogue.h"
#include "net/Internet.h"
#include "settings/Config.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QSysInfo>
#include <QUrlQuery>

namespace {

const QString SiteProgramme = QStringLiteral("https://www.tavorin.fr/");
const QString AuteurProgramme = QStringLiteral("contact@tavorin.fr");

// Empty means the program's own constant.
QString g_site;
QString g_auteur;
QList<QSslCertificate> g_certificats;
// 0 means the 30 s default used by Requete.
int g_delai = 0;
int g_requetes = 0;
std::function<bool()> g_testEnLigne;
// Cached answer of EnLigne: 0 or 1 once asked; PoseEnLigne resets it to -1.
int g_enLigne = -1;   // -1 not asked yet

// Up to five redirects are followed; the sixth ends the transfer with an error.
constexpr int Redirections = 5;

// Created on first use with no parent; the QPointer becomes null if the manager is ever deleted,
// and the next call then creates a new one.
QNetworkAccessManager& Reseau()
{
    static QPointer<QNetworkAccessManager> reseau;
    if (!reseau)
        reseau = new QNetworkAccessManager;
    return *reseau;
}

// Scheme and host compare without case, and a missing port counts as 443, so an address with no
// port and one with ":443" are the same origin.
bool MemeOrigine(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

// An empty result means the address is accepted; Transfert::Lance calls this for the first address
// and for every redirect.
QString VerifieAdresse(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Adresse invalide");
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Adresse non sécurisée refusée (https seulement)");
    return {};
}

QNetworkRequest Requete(const QUrl& url)
{
    QNetworkRequest r(url);
    // Redirects are handled in Transfert::Fini, so that each target is checked for origin and
    // scheme before being requested.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setTransferTimeout(g_delai > 0 ? g_delai : 30000);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Added certificates are trusted on top of the default ones, not instead of them.
    if (!g_certificats.isEmpty())
        ssl.addCaCertificates(g_certificats);
    r.setSslConfiguration(ssl);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tavorin/") + TexteVersion(VersionProgramme));
    return r;
}

// One transfer, following same-origin redirects; fin is called once.
struct Transfert : QObject {
    // The first address; every redirect must stay on its origin.
    QUrl origine;
    bool tete = false;
    QIODevice* sortie = nullptr;
    // Limit on body bytes, 0 for none; counted again from zero after each redirect.
    qint64 max = 0;
    ProgressionWeb progression;
    std::function<void(const TReponseWeb&)> fin;
    TReponseWeb rep;
    int sauts = 0;

    // A refused address ends the transfer at once, without counting a request or reaching the
    // network. Because the reply is a child of the transfer, deleting the transfer also deletes a
    // reply still open.
    void Lance(const QUrl& url)
    {
        if (const QString e = VerifieAdresse(url); !e.isEmpty())
            return Termine(e);
        ++g_requetes;
        QNetworkReply* r = tete ? Reseau().head(Requete(url)) : Reseau().get(Requete(url));
        r->setParent(this);
        QObject::connect(r, &QNetworkReply::readyRead, this, [this, r] { Lit(r); });
        QObject::connect(r, &QNetworkReply::finished, this, [this, r] { Fini(r); });
        QObject::connect(r, &QNetworkReply::downloadProgress, this, [this](qint64 recus, qint64 total) {
            if (progression)
                progression(recus, total);
        });
    }

    static bool Succes(int statut) { return statut >= 200 && statut < 300; }

    // Only the body of a 2xx answer is read, so redirect and error bodies are neither counted nor
    // written. With max 100, chunks of 60 and then 50 bytes bring recus to 110, and the reply is
    // aborted. The abort still emits finished, and Fini then reports the stored error.
    void Lit(QNetworkReply* r)
    {
        const int statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!Succes(statut) || !r->isRunning())
            return;
        const QByteArray morceau = r->readAll();
        rep.recus += morceau.size();
        if (max > 0 && rep.recus > max) {
            rep.erreur = QStringLiteral("Réponse trop longue");
            r->abort();
            return;
        }
        if (sortie) {
            if (sortie->write(morceau) != morceau.size()) {
                rep.erreur = QStringLiteral("Erreur d'écriture: ") + sortie->errorString();
                r->abort();
            }
        } else {
            rep.corps += morceau;
        }
    }

    // The checks run in this order: a stored read or write error, a redirect, a network error, the
    // status, then any unread data and its length.
    void Fini(QNetworkReply* r)
    {
        r->deleteLater();
        if (!rep.erreur.isEmpty())
            return Termine(rep.erreur);
        rep.statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (rep.statut >= 300 && rep.statut < 400 && r->hasRawHeader("Location")) {
            // The Location value is resolved against the current address, so a relative path stays
            // on the same host.
            const QUrl suite = r->url().resolved(QUrl(QString::fromLatin1(r->rawHeader("Location"))));
            if (++sauts > Redirections)
                return Termine(QStringLiteral("Trop de redirections"));
            if (!MemeOrigine(suite, origine))
                return Termine(QStringLiteral("Redirection refusée vers ") + suite.toDisplayString());
            // Nothing of the 3xx body was kept, because Lit skips non-2xx answers; only the
            // counters are cleared before the next hop.
            rep.corps.clear();
            rep.recus = 0;
            return Lance(suite);
        }
        // Qt reports HTTP 4xx answers as errors between 201 and 299. When a status came back, they
        // fall through to the next test, so the message shows the status and its reason, for
        // example "Erreur HTTP 404 Not Found".
        if (r->error() != QNetworkReply::NoError && !(r->error() > 200 && r->error() < 300 && rep.statut))
            return Termine(r->errorString());
        if (!Succes(rep.statut))
            return Termine(QStringLiteral("Erreur HTTP %1 %2")
                               .arg(rep.statut)
                               .arg(r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                               .trimmed());
        // Reads the bytes that arrived after the last readyRead.
        if (!tete)
            Lit(r);
        if (!rep.erreur.isEmpty())
            return Termine(rep.erreur);
        const qint64 annonce = r->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // When Content-Length says 1000 but 900 bytes arrived, the transfer fails. A HEAD has no
        // body, so it is not checked.
        if (!tete && r->header(QNetworkRequest::ContentLengthHeader).isValid() && annonce != rep.recus)
            return Termine(QStringLiteral("Réponse incomplète"));
        rep.modifie = r->header(QNetworkRequest::LastModifiedHeader).toDateTime();
        Termine({});
    }

    // fin is moved out and cleared before being called, so it runs once even if Termine were
    // reached again. deleteLater only takes effect when control returns to the event loop, so rep
    // is still valid while f runs.
    void Termine(const QString& erreur)
    {
        rep.erreur = erreur;
        if (!erreur.isEmpty())
            rep.corps.clear();
        auto f = std::move(fin);
        fin = nullptr;
        deleteLater();
        if (f)
            f(rep);
    }
};

// Does not start the transfer: the caller runs Lance(origine). The object has no parent and
// deletes itself in Termine.
Transfert* Nouveau(const QString& adresse, bool tete, QIODevice* sortie, qint64 max,
                   const ProgressionWeb& progression, std::function<void(const TReponseWeb&)> fin)
{
    auto* t = new Transfert;
    t->origine = QUrl(adresse);
    t->tete = tete;
    t->sortie = sortie;
    t->max = max;
    t->progression = progression;
    t->fin = std::move(fin);
    return t;
}

} // namespace

QString SiteWeb()
{
    QString s = g_site.isEmpty() ? SiteProgramme : g_site;
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

QString AdresseAuteur() { return g_auteur.isEmpty() ? AuteurProgramme : g_auteur; }
QString AdresseSite(const QString& chemin) { return SiteWeb() + chemin; }
void PoseSiteWeb(const QString& base) { g_site = base; }
void PoseAdresseAuteur(const QString& adresse) { g_auteur = adresse; }
void PoseCertificatsWeb(const QList<QSslCertificate>& certificats)
{
    g_certificats = certificats;
    // No connection or TLS session made with the former trust may be reused.
    Reseau().clearConnectionCache();
}
void PoseDelaiWeb(int millisecondes) { g_delai = millisecondes; }
int RequetesWeb() { return g_requetes; }

bool EnLigne(bool report)
{
    // The platform or the test hook is asked once per run. With report, the warning is shown again
    // on every call while offline.
    if (g_enLigne < 0) {
        if (g_testEnLigne) {
            g_enLigne = g_testEnLigne() ? 1 : 0;
        } else {
            // Without a way to know, the connection is assumed: the request
            // itself reports the failure.
            bool oui = true;
            // When no backend loads, the connection is assumed to exist.
            if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance())
                oui = QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
            g_enLigne = oui ? 1 : 0;
        }
    }
    if (!g_enLigne && report)
        Ui().Message(MsgAvertissement,
                     QStringLiteral("Pas d'accès à internet actuellement.\r\rImpossible de continuer"));
    return g_enLigne == 1;
}

void PoseEnLigne(std::function<bool()> test)
{
    g_testEnLigne = std::move(test);
    g_enLigne = -1;
}

TReponseWeb RequeteWeb(const QString& adresse, bool tete, QIODevice* sortie, qint64 maxOctets,
                       const ProgressionWeb& progression)
{
    TReponseWeb resultat;
    bool fini = false;
    QEventLoop boucle;
    Transfert* t = Nouveau(adresse, tete, sortie, maxOctets, progression, [&](const TReponseWeb& r) {
        resultat = r;
        fini = true;
        boucle.quit();
    });
    t->Lance(t->origine);
    // A refused address makes Termine call fin inside Lance, before the loop runs. quit() before
    // exec() would not stop the loop, hence the flag.
    if (!fini)
        boucle.exec();
    return resultat;
}

// fin normally runs later from the event loop, but for a refused address it runs inside this call.
void RequeteWebAsync(const QString& adresse, std::function<void(const TReponseWeb&)> fin, qint64 maxOctets)
{
    Transfert* t = Nouveau(adresse, false, nullptr, maxOctets, {}, std::move(fin));
    t->Lance(t->origine);
}

QString TelechargeTexte(const QString& adresse, int flags, QString* erreur)
{
    if (flags & 1)
        Ui().Status(QStringLiteral("Patienter SVP.."));
    const TReponseWeb r = RequeteWeb(adresse);
    if (flags & 1)
        Ui().Status({});
    if (erreur)
        *erreur = r.erreur;
    // The status text is cleared whatever the result, and the body is decoded as UTF-8 only on
    // success.
    if (!r.ok()) {
        if (flags & 2)
            Ui().Message(MsgErreur, QStringLiteral("Problème lié à internet:\rErreur pour \"") + adresse
                             + QStringLiteral("\" : \r") + r.erreur + QStringLiteral("\r\rImpossible de continuer"));
        return {};
    }
    return QString::fromUtf8(r.corps);
}

QString TelechargeVersFichier(const QString& adresse, const QString& fichier)
{
    // Written beside under a temporary name: a failed transfer leaves the
    // former file as it was.
    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return QLatin1Char(' ') + f.errorString();
    const TReponseWeb r = RequeteWeb(adresse, false, &f);
    if (!r.ok()) {
        // commit after cancelWriting discards the temporary file and returns false, so the target
        // keeps its former content.
        f.cancelWriting();
        f.commit();
        return r.erreur;
    }
    return f.commit() ? QString() : f.errorString();
}

bool TelechargeImage(const QString& adresse, QImage& image)
{
    // The body is limited to 32 << 20 = 33,554,432 bytes and decoded as JPEG only.
    const TReponseWeb r = RequeteWeb(adresse, false, nullptr, 32 << 20);
    return r.ok() && image.loadFromData(r.corps, "JPG");
}

TJourDate JourUtc(const QDateTime& moment)
{
    // Both server and local dates go through UTC, so they are compared on the same day boundaries.
    return moment.isValid() ? DateVersJour(moment.toUTC().date()) : 0;
}

TJourDate DateServeur(const QString& adresse, QString* erreur)
{
    const TReponseWeb r = RequeteWeb(adresse, true);
    QString e = r.erreur;
    // A HEAD that succeeds without a Last-Modified header still counts as a failure.
    if (e.isEmpty() && !r.modifie.isValid())
        e = QStringLiteral("Date du fichier inconnue");
    if (erreur)
        *erreur = e;
    return e.isEmpty() ? JourUtc(r.modifie) : 0;
}

TJourDate DateLocale(const QString& fichier)
{
    const QFileInfo fi(fichier);
    return fi.exists() ? JourUtc(fi.lastModified()) : 0;
}

QUrl LienCourriel(int sorte)
{
    const QString titre = QStringLiteral("Tavorin");
    const QString version = TexteVersion(VersionProgramme);
    QString sujet = QStringLiteral("?");
    // Any sorte other than 0 or 1 leaves the subject "?".
    if (sorte == 0)
        sujet = QStringLiteral("Problème dans ") + titre + QStringLiteral(" : Version ") + version
            + QStringLiteral(", Mise à jour ") + QString::number(NumeroMiseAJour) + QStringLiteral(" sous ")
            + QSysInfo::prettyProductName();
    else if (sorte == 1)
        sujet = QStringLiteral("Une idée pour l'amélioration de ") + titre + QStringLiteral(" : Version (") + version
            + QLatin1Char(')');
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AdresseAuteur());
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("Subject"), sujet);
    q.addQueryItem(QStringLiteral("Body"), QStringLiteral("Bonjour,\n-\n-"));
    // QUrlQuery encodes the spaces, accents and line breaks of the subject and body.
    url.setQuery(q);
    return url;
}

bool ContacterAuteur(int sorte)
{
    // Nothing is opened when SecuWeb() returns true.
    if (SecuWeb())
        return false;
    return OuvrirPage(LienCourriel(sorte).toString(QUrl::FullyEncoded));
}
