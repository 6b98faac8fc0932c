#pragma once
// Archives built by hand for the tests (hostile names, links, encryption,
// names as Windows installations store them) and the tree of a folder.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QMetaType>

#include <zip.h>

struct EntreeZip {
    QByteArray nom;        // stored as is
    QByteArray donnees;
    quint32 mode = 0;      // Unix mode (type and permissions); 0: none
    bool chiffre = false;
    bool dossier = false;
};
Q_DECLARE_METATYPE(EntreeZip)

// Writes the entries as given; false when libzip refused one.
inline bool EcritZip(const QString& chemin, const QList<EntreeZip>& entrees)
{
    QFile::remove(chemin);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return false;
    for (const EntreeZip& e : entrees) {
        zip_int64_t i;
        if (e.dossier) {
            i = zip_dir_add(za, e.nom.constData(), ZIP_FL_ENC_GUESS);
        } else {
            // The archive is written at close, below: entrees holds the
            // data until then.
            zip_source_t* s = zip_source_buffer(za, e.donnees.constData(), zip_uint64_t(e.donnees.size()), 0);
            i = zip_file_add(za, e.nom.constData(), s, ZIP_FL_ENC_GUESS);
            if (i < 0)
                zip_source_free(s);
            else
                zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
        }
        if (i < 0) {
            zip_discard(za);
            return false;
        }
        if (e.mode)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, e.mode << 16);
        if (e.chiffre && zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, "secret") < 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

// Every file (its bytes) and folder ("<dossier>") under racine, by relative
// path; archives and hidden working folders left out.
inline QMap<QString, QByteArray> Arbre(const QString& racine)
{
    QMap<QString, QByteArray> m;
    const QDir base(racine);
    QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = base.relativeFilePath(fi.filePath());
        if (fi.fileName().endsWith(QLatin1String(".hvz")))
            continue;
        if (fi.isDir()) {
            m.insert(rel, "<dossier>");
        } else {
            QFile f(fi.filePath());
            m.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>"));
        }
    }
    return m;
}

inline bool EcritFichier(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}
