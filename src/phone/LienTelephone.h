#pragma once
// The link to the phone application: the computer is the TCP client, the
// phone the server (port 6000). Lines end with CR LF. Everything is
// asynchronous: a command is sent, then its reply is looked for at each
// tick of a timer, at most nEssais ticks; the reply or its absence comes
// back through a signal. Nothing waits in a nested event loop, so the
// owner may close the link at any moment.
#include "core/JourDate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QTcpSocket;
class TOBox;

// A line longer than this is thrown away.
constexpr int MaxLigneTelephone = 1 << 20;

class TLienTelephone : public QObject {
public:
    explicit TLienTelephone(QObject* parent = nullptr);
    ~TLienTelephone() override;

    // Tests choose their own port and a short attempt.
    void setPort(quint16 port) { m_port = port; }
    void setIntervalle(int ms) { m_intervalle = ms; }
    int intervalle() const { return m_intervalle; }

    // Connects to an IPv4 address written as four numbers; false at once
    // for anything else. The result comes through Etat.
    bool Connecte(const QString& adresse);
    void Deconnecte();
    bool estConnecte() const;
    bool enAttente() const { return m_essaisMax > 0; }

    // Sends one command line; nEssais attempts for its reply (0: none).
    // False when not connected or a reply is still awaited.
    bool Envoie(const QString& ligne, int nEssais);

    // The link went up or down.
    std::function<void(bool connecte)> SurEtat;
    // The reply to commande; empty when none came (trop: the line was
    // longer than the limit and was thrown away).
    std::function<void(const QString& commande, const QString& ligne, bool trop)> SurReponse;
    std::function<void(int essai, int total)> SurProgression;

private:
    void Etat(bool connecte) { if (SurEtat) SurEtat(connecte); }
    void Lit();
    void Essai();
    void Fin(const QString& ligne, bool trop);

    QPointer<QTcpSocket> m_socket;
    quint16 m_port = 6000;
    int m_intervalle = 200;
    QByteArray m_tampon;
    bool m_trop = false;         // a too long line is being skipped
    QStringList m_lignes;        // complete lines not yet taken
    QTimer m_timer;
    QString m_commande;
    int m_essai = 0;
    int m_essaisMax = 0;
};

// ---- Exchanges -------------------------------------------------------------

// "Sonavrel" for choice 1, "Quillaro" for 2, empty otherwise.
QString MobilAppNam(int choix);
// The version character each application sends first.
QChar VersionAttendue(int choix);
// Checks the version character at the head of data and removes it once.
// True when the user chooses to stop.
bool SecuVersion(QString& data, int choix);

struct TVisiteListee {
    int Numero = 0;       // from 1
    QString Date;         // "dd/mm/yyyy" as sent
    QString Rucher;
    QString Code;         // after "{", up to and including "}"
};
// The visits of a list reply (version character removed).
QList<TVisiteListee> LitListeVisites(const QString& reponse);
// The lines of the list view: 1  "Les Prés" visité lundi 15/06/2025
QString LigneVisiteListee(const TVisiteListee& v);

// The configuration lines: the phone settings word (bit 10 set when
// envoi), then "*" + apiary and its hives for every apiary of the year
// with hives. montrer adds the TAB comments.
QStringList LignesConfig(bool montrer, bool envoi = true);
// The single command line: lines joined with "/".
QString LigneConfig();

struct TStockageTelephone;
// Imports the n-th visit of a list reply (version character removed) into
// box: the visit must be of that very apiary; it is stored on the phone's
// date. The status line (or the error) in *statut.
bool TraiteVisite(const QString& reponse, int n, TOBox& box, int options, QString* statut = nullptr);

// The phone application must be told of changed settings (a new choice of
// application, or its settings changed in the preferences); cleared once
// the configuration has been sent.
void PoseTelephoneAInformer(bool oui);
bool TelephoneAInformer();
// Asked when quitting: true when the user chooses to inform the phone now
// (the quit is then cancelled and the phone window opens).
bool InformerTelephoneAvantQuitter();
