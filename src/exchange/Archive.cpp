/*
 * Writes, tests and extracts the data archive through the libzip function table that Zip()
 * returns, null when the library is unavailable. EcritArchive lists the folder with ListeContenu
 * and writes a ".part" file beside the target. It then rereads that file with ExamineArchive
 * before renaming it over the target. ExamineArchive checks every entry's type, name and size
 * before reading all the data, and returns the entry list that ExtraitArchive writes out by
 * archive index. A ProgresArchive callback can follow, or cancel, each of the three.
 */
#include "exchange/Archive.h"

#include "core/Cp1252.h"
#include "exchange/BibliothequeZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>


#include <cstdio>
#include <limits>

namespace {

// ZIP entries made on Unix keep the file mode in the top 16 bits of their external attributes.
// These values are the type bits of that mode for links, regular files and folders, and TypeMasque
// isolates them.
constexpr zip_uint32_t TypeMasque = 0170000;
constexpr zip_uint32_t TypeLien = 0120000;
constexpr zip_uint32_t TypeFichier = 0100000;
constexpr zip_uint32_t TypeDossier = 0040000;

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

QString ErreurZip(zip_t* za)
{
    return QString::fromLocal8Bit(Zip()->strerror(za));
}

// Turns the code an open call failed with into text. The zip_error_t is set up from the code and
// released once its message has been copied.
QString ErreurOuverture(int code)
{
    zip_error_t e;
    const TZip* z = Zip();
    z->error_init_with_code(&e, code);
    const QString t = QString::fromLocal8Bit(z->error_strerror(&e));
    z->error_fini(&e);
    return t;
}

// Shared by the two callbacks registered before close. The progress callback sets annule when
// progres returns false, and the cancel callback then answers 1 so libzip stops.
struct Etat {
    const ProgresArchive* progres = nullptr;
    bool annule = false;
};

void RappelProgres(zip_t*, double fraction, void* ud)
{
    auto* e = static_cast<Etat*>(ud);
    if (e->progres && *e->progres && !(*e->progres)(fraction))
        e->annule = true;
}

int RappelAnnulation(zip_t*, void* ud)
{
    return static_cast<Etat*>(ud)->annule ? 1 : 0;
}

// No callback means the operation goes on.
bool Avance(const ProgresArchive& progres, double fraction)
{
    return !progres || progres(fraction);
}

// The entries to write: folders (so that empty ones are kept) and files,
// relative with "/", sorted; links skipped, archives left out.
struct Contenu {
    QStringList dossiers;
    QStringList fichiers;
};

// Files named "*.hvz" or "*.hvz.part", in any case, are left out, so an archive written inside
// racine never holds itself or its temporary file. Links are skipped and not followed. Sorting
// gives the same entry order for the same tree.
Contenu ListeContenu(const QString& racine)
{
    Contenu c;
    const QDir base(racine);
    QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink())
            continue;
        const QString rel = base.relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            c.dossiers.append(rel);
        } else if (fi.isFile()) {
            const QString nom = fi.fileName().toLower();
            if (nom.endsWith(QLatin1String(".hvz")) || nom.endsWith(QLatin1String(".hvz.part")))
                continue;
            c.fichiers.append(rel);
        }
    }
    c.dossiers.sort();
    c.fichiers.sort();
    return c;
}

} // namespace

QString DecodeNomEntree(const QByteArray& brut)
{
    // The decoder is stateless, so hasError reflects only this name. Any byte sequence that is not
    // valid UTF-8 makes the whole name read as Windows-1252 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString nom = utf8.decode(brut);
    if (utf8.hasError())
        return Cp1252::Decode(brut);
    return nom;
}

QString NomEntreeSur(const QString& nom, QString& raison)
{
    QString n = nom;
    // Backslashes become slashes first, so "a\..\b" is caught as leaving the folder, just like
    // "a/../b".
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (QChar c : n) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            raison = QStringLiteral("porte un nom invalide");
            return {};
        }
    }
    if (n.startsWith(QLatin1Char('/'))) {
        raison = QStringLiteral("est un chemin absolu");
        return {};
    }
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter()) {
        raison = QStringLiteral("désigne un lecteur");
        return {};
    }
    QStringList parties;
    // Empty parts and "." are dropped, and ".." anywhere is refused, even in "a/../a". So
    // "./x//y/" gives "x/y", and the trailing slash of a folder entry goes. Each part may take at
    // most 255 bytes in the file system's encoding.
    for (const QString& p : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            raison = QStringLiteral("sort du dossier des données");
            return {};
        }
        if (QFile::encodeName(p).size() > 255) {
            raison = QStringLiteral("porte un nom trop long");
            return {};
        }
        parties.append(p);
    }
    if (parties.isEmpty()) {
        raison = QStringLiteral("porte un nom vide");
        return {};
    }
    return parties.join(QLatin1Char('/'));
}

QString ExamenArchive::Message(const QString& fichier) const
{
    QString t = QStringLiteral("L'archive \"") + Natif(fichier) + QStringLiteral("\" est refusée :\r");
    // With no entry named, as after a cancelled test, the reason alone follows.
    if (refus.isEmpty())
        t += raison + QLatin1Char('.');
    else
        t += QStringLiteral("l'élément \"") + refus + QStringLiteral("\" ") + raison + QLatin1Char('.');
    return t + QStringLiteral("\r\rAucune donnée n'a été modifiée.");
}

bool EcritArchive(const QString& racine, const QString& fichier, QString& erreur, const ProgresArchive& progres)
{
    if (!QFileInfo(racine).isDir()) {
        erreur = QStringLiteral("Le dossier \"") + Natif(racine) + QStringLiteral("\" n'existe pas.");
        return false;
    }
    const Contenu c = ListeContenu(racine);
    if (c.fichiers.isEmpty() && c.dossiers.isEmpty()) {
        erreur = QStringLiteral("Le dossier \"") + Natif(racine) + QStringLiteral("\" est vide.");
        return false;
    }
    const TZip* z = Zip();
    if (!z) {
        erreur = ErreurZipIntrouvable() + QLatin1Char('.');
        return false;
    }
    // Any leftover temporary file is removed first; fichier itself changes only at the final
    // rename.
    const QString temp = fichier + QStringLiteral(".part");
    QFile::remove(temp);
    int code = 0;
    zip_t* za = z->open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        erreur = ErreurOuverture(code);
        return false;
    }
    // Every failure after the open discards the unfinished archive and removes the temporary file.
    auto abandonne = [&](const QString& pourquoi) {
        erreur = pourquoi;
        z->discard(za);
        QFile::remove(temp);
        return false;
    };
    const QDir base(racine);
    for (const QString& d : c.dossiers) {
        const zip_int64_t i = z->dir_add(za, d.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (i < 0)
            return abandonne(ErreurZip(za));
        // Folders get mode 0755 under the Unix folder type, and files get 0644 below, so
        // ExamineArchive sees their types when it reads the archive back.
        z->file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, ((TypeDossier | 0755) << 16) | 0x10);
    }
    for (const QString& f : c.fichiers) {
        zip_source_t* src = z->source_file(za, QFile::encodeName(base.filePath(f)).constData(), 0, -1);
        if (!src)
            return abandonne(Natif(f) + QStringLiteral(" : ") + ErreurZip(za));
        const zip_int64_t i = z->file_add(za, f.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            // A source that file_add did not take must be freed here.
            z->source_free(src);
            return abandonne(Natif(f) + QStringLiteral(" : ") + ErreurZip(za));
        }
        z->set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
        z->file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (TypeFichier | 0644) << 16);
    }
    // Writing takes nine tenths of the progress, reading back the rest.
    const ProgresArchive ecriture = progres ? ProgresArchive([&](double x) { return progres(x * 0.9); }) : ProgresArchive();
    Etat etat{&ecriture, false};
    // Progress is reported in steps of one hundredth; etat lives until close, the only call that
    // uses it.
    z->register_progress_callback_with_state(za, 0.01, RappelProgres, nullptr, &etat);
    z->register_cancel_callback_with_state(za, RappelAnnulation, nullptr, &etat);
    if (z->close(za) < 0) {
        const QString pourquoi = etat.annule ? QStringLiteral("Opération interrompue.") : ErreurZip(za);
        return abandonne(pourquoi);
    }
    // The archive must read back whole before it replaces anything.
    const ProgresArchive relecture = progres ? ProgresArchive([&](double x) { return progres(0.9 + x * 0.1); })
                                             : ProgresArchive();
    // The caps are set to the largest value, so neither the entry count nor the free space can
    // refuse the archive just written. The count read back must still equal one entry per listed
    // folder and file.
    const ExamenArchive ex = ExamineArchive(
        temp, racine, LimitesArchive{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()}, relecture);
    if (!ex.valide || ex.entrees.size() != c.fichiers.size() + c.dossiers.size()) {
        QFile::remove(temp);
        erreur = ex.valide ? QStringLiteral("L'archive écrite est incomplète.") : ex.raison;
        return false;
    }
    // Only this rename changes fichier. If it fails, the temporary file is removed and whatever
    // was at fichier stays.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(fichier).constData()) != 0) {
        QFile::remove(temp);
        erreur = QStringLiteral("Impossible de remplacer \"") + Natif(fichier) + QStringLiteral("\".");
        return false;
    }
    return true;
}

ExamenArchive ExamineArchive(const QString& fichier, const QString& dossier, const LimitesArchive& limites,
                             const ProgresArchive& progres)
{
    ExamenArchive ex;
    const TZip* z = Zip();
    if (!z) {
        ex.raison = ErreurZipIntrouvable();
        return ex;
    }
    int code = 0;
    // ZIP_CHECKCONS makes open check the archive's directory for consistency.
    zip_t* za = z->open(QFile::encodeName(fichier).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        ex.raison = QStringLiteral("ce n'est pas une archive lisible (") + ErreurOuverture(code) + QLatin1Char(')');
        return ex;
    }
    // Discards the read-only handle on every return path.
    struct Ferme {
        zip_t* za;
        ~Ferme() { Zip()->discard(za); }
    } ferme{za};

    qint64 plafond = limites.octets;
    if (plafond < 0) {
        // A folder not yet created is measured through its parent. Unknown free space gives 0,
        // which refuses any entry that holds data.
        QStorageInfo disque(QFileInfo(dossier).exists() ? dossier : QFileInfo(dossier).absolutePath());
        plafond = disque.isValid() ? disque.bytesAvailable() : 0;
    }
    const zip_int64_t n = z->get_num_entries(za, 0);
    auto nomBrut = [&](zip_uint64_t i) {
        const char* brut = z->get_name(za, i, ZIP_FL_ENC_RAW);
        return brut ? DecodeNomEntree(QByteArray(brut)) : QString();
    };
    if (n <= 0) {
        ex.raison = QStringLiteral("elle ne contient aucune donnée");
        return ex;
    }
    if (n > limites.entrees) {
        // The entry named is the first beyond the cap; with entrees 100000 it is the one at index
        // 100000.
        ex.refus = nomBrut(zip_uint64_t(limites.entrees));
        ex.raison = QStringLiteral("dépasse le nombre d'éléments permis (") + QString::number(limites.entrees)
            + QLatin1Char(')');
        return ex;
    }
    // Returns ex with its list emptied, so a refused test never hands entries to ExtraitArchive.
    auto refuse = [&](const QString& nom, const QString& raison) {
        ex.refus = nom;
        ex.raison = raison;
        ex.entrees.clear();
        return ex;
    };

    // Sizes first (nothing is read when the total does not fit), then data.
    QSet<QString> vus;
    QSet<QString> fichiers;
    for (zip_int64_t k = 0; k < n; ++k) {
        const zip_uint64_t i = zip_uint64_t(k);
        const QString nom = nomBrut(i);
        zip_stat_t st;
        z->stat_init(&st);
        if (z->stat_index(za, i, ZIP_FL_ENC_RAW, &st) < 0)
            return refuse(nom, QStringLiteral("est illisible"));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return refuse(nom, QStringLiteral("est chiffré"));
        zip_uint8_t os = 0;
        zip_uint32_t attributs = 0;
        z->file_get_external_attributes(za, i, 0, &os, &attributs);
        // Only Unix-made entries carry a type. Others give 0 and count as files unless their name
        // ends with a separator.
        const zip_uint32_t type = os == ZIP_OPSYS_UNIX ? (attributs >> 16) & TypeMasque : 0;
        if (type == TypeLien)
            return refuse(nom, QStringLiteral("est un lien symbolique"));
        if (type != 0 && type != TypeFichier && type != TypeDossier)
            return refuse(nom, QStringLiteral("n'est pas un fichier ordinaire"));
        QString raison;
        const QString sur = NomEntreeSur(nom, raison);
        if (sur.isEmpty())
            return refuse(nom, raison);
        EntreeArchive e;
        e.nom = sur;
        e.index = i;
        e.dossier = nom.endsWith(QLatin1Char('/')) || nom.endsWith(QLatin1Char('\\')) || type == TypeDossier;
        e.taille = e.dossier ? 0 : qint64(st.size);
        if (st.valid & ZIP_STAT_MTIME)
            e.date = QDateTime::fromSecsSinceEpoch(st.mtime);
        if (e.dossier && st.size > 0)
            return refuse(nom, QStringLiteral("est un dossier qui contient des données"));
        // A repeated file is refused, and so is a file and a folder sharing one name, in either
        // order.
        if (vus.contains(sur)) {
            if (!e.dossier || fichiers.contains(sur))
                return refuse(nom, QStringLiteral("figure deux fois"));
            continue;  // the same folder named twice ("a/" and "a\")
        }
        vus.insert(sur);
        if (!e.dossier)
            fichiers.insert(sur);
        // Written as a subtraction so a cap of the largest qint64 cannot overflow. With plafond
        // 1000 and 900 already counted, an entry of 200 is refused, since 200 > 100.
        if (e.taille > plafond - ex.octets)
            return refuse(nom, QStringLiteral("dépasse la place disponible (") + QString::number(plafond)
                              + QStringLiteral(" octets)"));
        ex.octets += e.taille;
        ex.entrees.append(e);
    }
    // A file cannot also be the folder of another entry.
    for (const EntreeArchive& e : std::as_const(ex.entrees)) {
        // Every prefix ending at a slash is checked: "a/b/c" tests "a", then "a/b". p starts above
        // 0 because safe names never begin with '/'.
        int p = e.nom.indexOf(QLatin1Char('/'));
        while (p > 0) {
            if (fichiers.contains(e.nom.left(p)))
                return refuse(e.nom, QStringLiteral("passe par un fichier de l'archive"));
            p = e.nom.indexOf(QLatin1Char('/'), p + 1);
        }
    }
    // Every byte is read: the data must match their checksum and size.
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    qint64 lus = 0;
    for (const EntreeArchive& e : std::as_const(ex.entrees)) {
        if (e.dossier)
            continue;
        zip_file_t* zf = z->fopen_index(za, e.index, 0);
        if (!zf)
            return refuse(e.nom, QStringLiteral("est illisible (") + ErreurZip(za) + QLatin1Char(')'));
        qint64 taille = 0;
        zip_int64_t r;
        // fread returns a negative value when the data fail their checksum. Reading also stops as
        // soon as an entry passes its announced size.
        while ((r = z->fread(zf, tampon.data(), zip_uint64_t(tampon.size()))) > 0) {
            taille += r;
            lus += r;
            if (taille > e.taille) {
                z->fclose(zf);
                return refuse(e.nom, QStringLiteral("est plus grand qu'annoncé"));
            }
            // Progress is the bytes read over the uncompressed total, or 1 when that total is
            // zero.
            if (!Avance(progres, ex.octets ? double(lus) / double(ex.octets) : 1.0)) {
                z->fclose(zf);
                // A cancel leaves refus empty, so Message shows the reason alone.
                return refuse({}, QStringLiteral("Opération interrompue"));
            }
        }
        const QString pourquoi = r < 0 ? QString::fromLocal8Bit(z->file_strerror(zf)) : QString();
        z->fclose(zf);
        if (r < 0)
            return refuse(e.nom, QStringLiteral("est endommagé (") + pourquoi + QLatin1Char(')'));
        if (taille != e.taille)
            return refuse(e.nom, QStringLiteral("est incomplet"));
    }
    ex.valide = true;
    return ex;
}

bool ExtraitArchive(const QString& fichier, const ExamenArchive& examen, const QString& dossier, QString& erreur,
                    const ProgresArchive& progres)
{
    const TZip* z = Zip();
    if (!z) {
        erreur = ErreurZipIntrouvable() + QLatin1Char('.');
        return false;
    }
    int code = 0;
    // Nothing is tested again here: examen must come from ExamineArchive on this same file, since
    // entries are opened by their index and bounded by its sizes.
    zip_t* za = z->open(QFile::encodeName(fichier).constData(), ZIP_RDONLY, &code);
    if (!za) {
        erreur = ErreurOuverture(code);
        return false;
    }
    struct Ferme {
        zip_t* za;
        ~Ferme() { Zip()->discard(za); }
    } ferme{za};
    const QDir base(dossier);
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    qint64 ecrits = 0;
    for (const EntreeArchive& e : examen.entrees) {
        const QString cible = base.filePath(e.nom);
        if (e.dossier) {
            // Folders are created even when empty, and mkpath also succeeds when the folder
            // already exists.
            if (!base.mkpath(e.nom)) {
                erreur = Natif(cible) + QStringLiteral(" : dossier impossible à créer");
                return false;
            }
            continue;
        }
        if (!base.mkpath(QFileInfo(e.nom).path())) {
            erreur = Natif(cible) + QStringLiteral(" : dossier impossible à créer");
            return false;
        }
        QFile out(cible);
        // NewOnly makes the open fail on a file already there, so extraction never overwrites
        // anything.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            erreur = Natif(cible) + QStringLiteral(" : ") + out.errorString();
            return false;
        }
        zip_file_t* zf = z->fopen_index(za, e.index, 0);
        if (!zf) {
            erreur = e.nom + QStringLiteral(" : ") + ErreurZip(za);
            return false;
        }
        zip_int64_t r;
        qint64 taille = 0;
        bool ok = true;
        while ((r = z->fread(zf, tampon.data(), zip_uint64_t(tampon.size()))) > 0) {
            taille += r;
            ecrits += r;
            // A short write, data beyond the tested size or a cancel all end with the same
            // "écriture impossible" error.
            if (taille > e.taille || out.write(tampon.constData(), r) != r) {
                ok = false;
                break;
            }
            if (!Avance(progres, examen.octets ? double(ecrits) / double(examen.octets) : 1.0)) {
                ok = false;
                break;
            }
        }
        z->fclose(zf);
        if (!ok || r < 0 || taille != e.taille || !out.flush()) {
            erreur = Natif(cible) + QStringLiteral(" : écriture impossible");
            return false;
        }
        // The date is set after the flush, so the writes above do not move the modification time
        // again.
        if (e.date.isValid())
            out.setFileTime(e.date, QFileDevice::FileModificationTime);
        out.close();
    }
    return true;
}
