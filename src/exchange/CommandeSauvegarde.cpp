/*
 * Runs the two backup commands that need no window. CommandeBackup parses its words and computes
 * the data roots from the executable folder or from --data. It checks that the data folder exists,
 * writes the archive through SauvegardeDirecte, and prints the archive's path and size.
 * CommandeVerifieArchive examines an archive the way a restore would, with no limit on total size,
 * and prints what it found as indented JSON. When the archive is refused, it still prints that
 * JSON before the error line.
 */
#include "exchange/CommandeSauvegarde.h"

#include "core/Fichiers.h"
#include "exchange/Sauvegarde.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <limits>

int CommandeBackup(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err)
{
    QString donnees;
    QStringList restes;
    // Every word other than "--data" and its value is collected, and exactly one must remain: the
    // backup folder. If "--data" is given twice, the last value wins.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--data")) {
            if (i + 1 >= args.size()) {
                err << "tavorin backup: --data attend un dossier" << Qt::endl;
                return 1;
            }
            donnees = args.at(++i);
        } else {
            restes.append(args.at(i));
        }
    }
    if (restes.size() != 1) {
        err << "tavorin backup: usage: tavorin backup [--data DOSSIER] DOSSIER_DE_SAUVEGARDE" << Qt::endl;
        return 1;
    }
    // The --data folder is made absolute before the roots are computed. An empty string leaves the
    // data root to dossierExecutable.
    CalculeRacines(dossierExecutable, donnees.isEmpty() ? QString() : QFileInfo(donnees).absoluteFilePath());
    if (!QFileInfo(RacineDonnees()).isDir()) {
        err << "tavorin backup: le dossier des données \"" << QDir::toNativeSeparators(RacineDonnees())
            << "\" n'existe pas" << Qt::endl;
        return 1;
    }
    QString erreur;
    // An empty path means failure, and erreur then holds the reason.
    const QString archive = SauvegardeDirecte(restes.first(), erreur);
    if (archive.isEmpty()) {
        // Carriage returns separate the sentences of a message; turning them into spaces keeps the
        // error on one line.
        err << "tavorin backup: " << erreur.replace(QLatin1Char('\r'), QLatin1Char(' ')) << Qt::endl;
        return 1;
    }
    QJsonObject o;
    o.insert(QStringLiteral("archive"), archive);
    o.insert(QStringLiteral("octets"), double(TailleFichier(archive)));
    out << QJsonDocument(o).toJson(QJsonDocument::Indented);
    out.flush();
    return 0;
}

int CommandeVerifieArchive(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << "tavorin check-archive: usage: tavorin check-archive FICHIER.hvz" << Qt::endl;
        return 1;
    }
    const QString fichier = CheminLocal(args.first());
    if (!QFileInfo(fichier).isFile()) {
        err << "tavorin check-archive: \"" << fichier << "\" introuvable" << Qt::endl;
        return 1;
    }
    // Sizes are reported, not compared with the free space of a disk.
    const ExamenArchive ex = ExamineArchive(fichier, QFileInfo(fichier).absolutePath(),
                                            LimitesArchive{LimitesArchive().entrees, std::numeric_limits<qint64>::max()});
    QJsonObject o;
    o.insert(QStringLiteral("archive"), fichier);
    const QDate date = DateArchive(fichier);
    o.insert(QStringLiteral("annee"), AnneeArchive(fichier, ex));
    // An invalid or unknown date is written as JSON null.
    o.insert(QStringLiteral("date"), date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue());
    o.insert(QStringLiteral("entrees"), ex.entrees.size());
    o.insert(QStringLiteral("octets"), double(ex.octets));
    // refus is null for a valid archive. Otherwise it is an object holding the refused entry (null
    // when none is named) and the reason.
    if (ex.valide) {
        o.insert(QStringLiteral("refus"), QJsonValue());
    } else {
        QJsonObject r;
        r.insert(QStringLiteral("entree"), ex.refus.isEmpty() ? QJsonValue() : QJsonValue(ex.refus));
        r.insert(QStringLiteral("raison"), ex.raison);
        o.insert(QStringLiteral("refus"), r);
    }
    out << QJsonDocument(o).toJson(QJsonDocument::Indented);
    out.flush();
    // The JSON is already written, so a script gets the details along with the error line and exit
    // status 1.
    if (!ex.valide) {
        QString ligne = ex.Message(fichier);
        ligne.replace(QLatin1Char('\r'), QLatin1Char(' '));
        err << "tavorin check-archive: " << ligne.simplified() << Qt::endl;
        return 1;
    }
    return 0;
}
