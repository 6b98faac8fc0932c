/*
 * Keeps a TCP client link to the phone and runs one command-and-reply exchange at a time, plus the
 * exchanges built on it. Connecte wires the socket so that incoming data goes to Lit, which splits
 * bytes into CR LF lines, and so that link changes reach SurEtat. Envoie writes a command and
 * starts the repeating timer. Each tick, Essai reads and takes the first non-empty line as the
 * reply, giving up after m_essaisMax ticks. Fin stops the timer, clears the waiting state and
 * calls SurReponse. m_essaisMax > 0 is the shared "reply awaited" state. The free functions check
 * versions, parse list replies, build configuration lines and import a visit.
 */
#include "phone/LienTelephone.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "phone/CodeTelephone.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

TLienTelephone::TLienTelephone(QObject* parent) : QObject(parent)
{
    // Repeating, so that each interval is one attempt.
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &TLienTelephone::Essai);
}

TLienTelephone::~TLienTelephone()
{
    m_timer.stop();
    if (m_socket) {
        // Handlers are detached before abort, so the destructor triggers no Fin or Etat callbacks.
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
    }
}

bool TLienTelephone::Connecte(const QString& adresse)
{
    static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto m = ipv4.match(adresse.trimmed());
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i)
        if (m.captured(i).toInt() > 255)
            return false;
    // Any earlier link and any awaited reply are dropped without a SurReponse call.
    Deconnecte();
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] { Etat(true); });
    connect(m_socket, &QTcpSocket::readyRead, this, &TLienTelephone::Lit);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // Data that arrived just before closing is still read, and a pending exchange ends with
        // its first line, which may be empty.
        Lit();
        if (m_essaisMax > 0)
            Fin(m_lignes.isEmpty() ? QString() : m_lignes.takeFirst(), false);
        m_tampon.clear();
        Etat(false);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Errors on a link that is still connected leave both the exchange and the state alone.
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState) {
            if (m_essaisMax > 0)
                Fin(QString(), false);
            Etat(false);
        }
    });
    m_socket->connectToHost(QHostAddress(adresse.trimmed()), m_port);
    return true;
}

void TLienTelephone::Deconnecte()
{
    m_timer.stop();
    m_essaisMax = 0;
    m_lignes.clear();
    m_tampon.clear();
    m_trop = false;
    if (m_socket) {
        QTcpSocket* s = m_socket;
        // The pointer is cleared first and deleteLater is used, since this may run from a callback
        // raised by the socket's own signals. No SurEtat(false) follows, because the handlers are
        // detached.
        m_socket = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

bool TLienTelephone::estConnecte() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool TLienTelephone::Envoie(const QString& ligne, int nEssais)
{
    if (!estConnecte() || m_essaisMax > 0)
        return false;
    // Anything left from an earlier exchange is not this reply.
    Lit();
    m_lignes.clear();
    // Characters outside Latin-1 are replaced by the conversion, so the phone receives only
    // Latin-1.
    QByteArray octets = ligne.toLatin1();
    octets += "\r\n";
    // A short write fails before any waiting is set up.
    if (m_socket->write(octets) != octets.size())
        return false;
    m_socket->flush();
    // With no attempts, m_essaisMax stays 0, so no reply is awaited and Envoie may be called again
    // at once.
    if (nEssais <= 0)
        return true;
    m_commande = ligne;
    m_essai = 0;
    m_essaisMax = nEssais;
    m_timer.start(m_intervalle);
    if (SurProgression)
        SurProgression(0, nEssais);
    return true;
}

void TLienTelephone::Lit()
{
    if (!m_socket)
        return;
    while (m_socket->bytesAvailable() > 0) {
        // Bytes are read in 64 KiB chunks and lines decoded as Latin-1, with CR LF stripped.
        m_tampon += m_socket->read(64 * 1024);
        for (;;) {
            const int fin = m_tampon.indexOf("\r\n");
            if (fin < 0)
                break;
            if (!m_trop)
                m_lignes << QString::fromLatin1(m_tampon.left(fin));
            else
                m_lignes << QString(); // the end of a line thrown away
            m_trop = false;
            m_tampon.remove(0, fin + 2);
        }
        if (m_tampon.size() > MaxLigneTelephone) {
            // Keep only what may begin the end marker.
            m_trop = true;
            // The last byte is kept because it may be a CR whose LF has not yet arrived. The next
            // CR LF then yields an empty entry that closes the discarded line.
            m_tampon = m_tampon.right(1);
        }
    }
}

void TLienTelephone::Essai()
{
    ++m_essai;
    if (SurProgression)
        SurProgression(m_essai, m_essaisMax);
    Lit();
    while (!m_lignes.isEmpty()) {
        const QString l = m_lignes.takeFirst();
        // Empty lines, including the marker of a discarded line, are skipped. For example, with 10
        // attempts at 200 ms, the exchange gives up after about two seconds.
        if (!l.isEmpty()) {
            Fin(l, false);
            return;
        }
    }
    if (m_essai >= m_essaisMax)
        Fin(QString(), m_trop);
}

void TLienTelephone::Fin(const QString& ligne, bool trop)
{
    m_timer.stop();
    // The command is copied and the state cleared before the callback, so SurReponse may send the
    // next command.
    const QString c = m_commande;
    m_essaisMax = 0;
    m_essai = 0;
    m_commande.clear();
    if (SurReponse)
        SurReponse(c, ligne, trop);
}

// ---- Exchanges -------------------------------------------------------------

QString MobilAppNam(int choix)
{
    if (choix == 1)
        return QStringLiteral("Sonavrel");
    if (choix == 2)
        return QStringLiteral("Quillaro");
    return {};
}

QChar VersionAttendue(int choix)
{
    if (choix == 1)
        return u'i';
    if (choix == 2)
        return u'h';
    return {};
}

bool SecuVersion(QString& data, int choix)
{
    const QChar attendue = VersionAttendue(choix);
    // An unknown application is reported and its character dropped, but the return still lets the
    // caller continue.
    if (attendue.isNull()) {
        Ui().Message(MsgErreur, QStringLiteral("Application mobile inconnue"));
        if (!data.isEmpty())
            data.remove(0, 1);
        return false;
    }
    if (data.isEmpty())
        return false;
    const QChar v = data.at(0);
    data.remove(0, 1);
    if (v == attendue)
        return false;
    // A character above the expected one names a different program in the message than one below
    // it.
    const QString nom = v > attendue ? QStringLiteral("Tavorin") : MobilAppNam(choix);
    return Ui().Message(MsgQuestion, QStringLiteral("Vous utilisez une version de ") + nom + QStringLiteral(" qui n'est pas à jour.\r\r")
                                         + QStringLiteral("Le transfert risque de ne pas fonctionner correctement.\r\r")
                                         + QStringLiteral("Il faudrait mettre ") + nom + QStringLiteral(" à jour.\r\r")
                                         + QStringLiteral("Continuer ?"))
           != RepOui;
}

// Each entry is a 10-character date, one separator, the apiary name up to "{", then the code
// through "}". The loop stops when 11 or fewer characters remain after p or a brace is missing.
QList<TVisiteListee> LitListeVisites(const QString& reponse)
{
    QList<TVisiteListee> liste;
    int p = 0;
    while (p + 11 < reponse.size()) {
        const int ouv = reponse.indexOf(u'{', p + 11);
        if (ouv < 0)
            break;
        const int ferm = reponse.indexOf(u'}', ouv);
        if (ferm < 0)
            break;
        TVisiteListee v;
        v.Numero = int(liste.size()) + 1;
        v.Date = reponse.mid(p, 10);
        v.Rucher = reponse.mid(p + 11, ouv - p - 11);
        // The code excludes the "{" but keeps the "}", which DecodeCodeTelephone needs to report
        // success.
        v.Code = reponse.mid(ouv + 1, ferm - ouv);
        liste << v;
        p = ferm + 1;
    }
    return liste;
}

QString LigneVisiteListee(const TVisiteListee& v)
{
    QString jour;
    const QStringList parts = v.Date.split(u'/');
    if (parts.size() == 3) {
        // The weekday is added only for a three-part date that TexteVersDate turns into a non-zero
        // day.
        const TJourDate d = TexteVersDate(v.Date);
        if (d)
            jour = NomJour(d, NomJourMinuscule) + QLatin1Char(' ');
    }
    return QString::number(v.Numero) + QStringLiteral("  \"") + v.Rucher + QStringLiteral("\" visité ") + jour + v.Date;
}

QStringList LignesConfig(bool montrer, bool envoi)
{
    QStringList lignes;
    quint16 mot = TS().Sonavrel;
    if (envoi)
        mot |= 1 << 10;
    lignes << QString::number(mot) + (montrer ? QStringLiteral("\t(paramétrage de Sonavrel)") : QString());
    for (const QString& rucher : ListeRuchers()) {
        TOBox box;
        const QString chemin = CheminActuel(rucher);
        // Apiaries that fail to load, or that have no named hive, are left out; unnamed hives are
        // skipped.
        if (box.LoadFromFile(chemin) != 1)
            continue;
        QStringList ruches;
        for (const TFigure* f : box.Ruches.Items)
            if (!f->NomR.isEmpty())
                ruches << f->NomR;
        if (ruches.isEmpty())
            continue;
        lignes << QStringLiteral("*") + rucher + (montrer ? QStringLiteral("\t(rucher)") : QString());
        lignes << ruches;
    }
    return lignes;
}

QString LigneConfig()
{
    return LignesConfig(false, true).join(u'/');
}

bool TraiteVisite(const QString& reponse, int n, TOBox& box, int options, QString* statut)
{
    const QList<TVisiteListee> liste = LitListeVisites(reponse);
    auto dit = [statut](const QString& s) {
        if (statut)
            *statut = s;
    };
    // n is 1-based, and the entry must belong to this very apiary by name.
    if (n < 1 || n > liste.size() || liste.at(n - 1).Rucher != box.Nom) {
        const QString msg = QStringLiteral("Visite de \"") + box.Nom + QStringLiteral("\" non accessible");
        Ui().Message(MsgAvertissement, msg);
        dit(msg);
        return false;
    }
    const TVisiteListee& v = liste.at(n - 1);
    const TJourDate date = DateTelephone(v.Date);
    if (!DateValide(date)) {
        const QString msg = QStringLiteral("Date de visite invalide : ") + v.Date;
        Ui().Message(MsgErreur, msg);
        dit(msg);
        return false;
    }
    const TDecodageTelephone d = DecodeCodeTelephone(v.Code, box);
    // Warnings are shown even when the decoding then fails.
    for (const QString& a : d.avertissements)
        Ui().Message(MsgAvertissement, a);
    if (!d.ok) {
        Ui().Message(MsgErreur, d.erreur);
        dit(d.erreur);
        return false;
    }
    const TStockageTelephone r = StockeVisitesTelephone(box, d, date, options);
    if (!r.ok) {
        // An abandonment the user chose is not shown again as an error.
        if (!r.erreur.isEmpty() && r.erreur != QStringLiteral("Visite abandonnée"))
            Ui().Message(MsgErreur, r.erreur);
        dit(r.erreur);
        return false;
    }
    dit(QStringLiteral("Visite de \"") + box.Nom + QStringLiteral("\" le ") + DateTexte(date)
        + QStringLiteral(" enregistrée. Vous pouvez fermer cette fenêtre."));
    return true;
}

namespace {
// Process-wide flag, set and read only through the three functions below.
bool g_aInformer = false;
}

void PoseTelephoneAInformer(bool oui)
{
    g_aInformer = oui;
}

bool TelephoneAInformer()
{
    return g_aInformer;
}

bool InformerTelephoneAvantQuitter()
{
    const int choix = TS().UseMobil;
    // Nothing is asked when the flag is unset or when no application is chosen (choice 0).
    if (!g_aInformer || choix == 0)
        return false;
    const QString nom = MobilAppNam(choix).isEmpty() ? QStringLiteral("l'application") : MobilAppNam(choix);
    if (Ui().Message(MsgQuestion, nom + QStringLiteral(" doit être informé du changement\r\r") + QStringLiteral("Procéder maintenant ?"))
        != RepOui)
        return false;
    Ui().Message(MsgInformation, QStringLiteral("Lancer ") + nom + QStringLiteral(" puis \"Ok\""));
    return true;
}
