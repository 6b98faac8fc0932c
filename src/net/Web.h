#pragma once
// Transfers with the program's web site: one HTTPS client over
// QNetworkAccessManager. Every request goes to an https address whose
// certificate is verified (TLS 1.2 or later); an http address is refused
// before any request, a redirect is followed only on the same origin, any
// status other than 2xx is an error, and a transfer that stays silent longer
// than the timeout is abandoned.
#include "core/JourDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

// The day-number date of this build's update (27 March 2025).
constexpr TJourDate NumeroMiseAJour = 12923;

// The site's base address (with a final "/") and the author's address: constants
// of the program, so that no settings file can redirect the updates.
QString SiteWeb();
QString AdresseAuteur();
// An address of the site: SiteWeb() + chemin.
QString AdresseSite(const QString& chemin);

// Test hooks: another base address and author ({} restores the program's),
// certificates trusted besides the system's, the transfer timeout.
void PoseSiteWeb(const QString& base);
void PoseAdresseAuteur(const QString& adresse);
void PoseCertificatsWeb(const QList<QSslCertificate>& certificats);
void PoseDelaiWeb(int millisecondes);   // 0 restores 30 s

// Whether the platform reports a connection; asked once per run. With
// report and no connection: the warning that nothing can be done.
bool EnLigne(bool report);
// Tests decide; {} goes back to the platform (and forgets the answer).
void PoseEnLigne(std::function<bool()> test);

// The result of one request.
struct TReponseWeb {
    QString erreur;          // empty on success
    int statut = 0;          // HTTP status of the last answer
    QByteArray corps;        // the body (empty when written to a device)
    qint64 recus = 0;        // bytes of body received
    QDateTime modifie;       // Last-Modified, when given
    bool ok() const { return erreur.isEmpty(); }
};

// Progress of a transfer: bytes received, total (-1 when unknown).
using ProgressionWeb = std::function<void(qint64 recus, qint64 total)>;

// Requests counted since the start, for tests (attempts that reached the
// network only: a refused address counts nothing).
int RequetesWeb();

// One GET (or HEAD) request, run on this thread with the interface kept alive.
// The body goes to sortie when given, otherwise into corps; more than
// maxOctets bytes (when > 0) is an error.
TReponseWeb RequeteWeb(const QString& adresse, bool tete = false, QIODevice* sortie = nullptr,
                       qint64 maxOctets = 0, const ProgressionWeb& progression = {});
// The same, answering later through fin (the caller never waits).
void RequeteWebAsync(const QString& adresse, std::function<void(const TReponseWeb&)> fin,
                     qint64 maxOctets = 0);

// A text file of the site. Flag 1: wait indication during the request; flag 2:
// an error is shown ("Problème lié à internet: ..."). The error, if any, goes
// to erreur and the text is then empty.
QString TelechargeTexte(const QString& adresse, int flags = 0, QString* erreur = nullptr);
// Writes the body of a GET into fichier. Returns the error, empty on success;
// a file that cannot be created gives a blank followed by the message.
QString TelechargeVersFichier(const QString& adresse, const QString& fichier);
// A JPEG picture of the site.
bool TelechargeImage(const QString& adresse, QImage& image);

// The day of a date, in UTC (0 when invalid).
TJourDate JourUtc(const QDateTime& moment);
// The server date of a file: the day of its Last-Modified date (HEAD). 0 with
// the error in erreur on failure.
TJourDate DateServeur(const QString& adresse, QString* erreur = nullptr);
// The day of a local file's modification date, 0 when missing.
TJourDate DateLocale(const QString& fichier);

// The mail link to the author: sorte 0 a problem, 1 an idea, 2 anything else.
QUrl LienCourriel(int sorte);
// Opens it (refused by SecuWeb).
bool ContacterAuteur(int sorte);
