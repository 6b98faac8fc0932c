/*
 * Loads the archive library once, on first need, and resolves each function of the TZip table by
 * name. Charges keeps one Chargement in a function-local static, so the load runs at most once per
 * process. Zip and ErreurZipIntrouvable both read that one result. A failed load, or any missing
 * function, leaves ok false: Zip then returns null and ErreurZipIntrouvable gives the first reason
 * found.
 */
#include "exchange/BibliothequeZip.h"

#include <QLibrary>

namespace {

// The library's major version: the one the header belongs to.
constexpr int VersionZip = 4;

// The outcome of the single load: the table, whether all of its functions were found, and the
// first failure text. The table starts value-initialised, so any member left unresolved is null.
struct Chargement {
    TZip table{};
    bool ok = false;
    QString erreur;
};

// Resolves one symbol into f, casting QLibrary's untyped pointer to the member's own
// function-pointer type. Only the first missing name is recorded, so the message names a single
// function.
template <typename F>
bool Resous(QLibrary& bib, F& f, const char* nom, QString& erreur)
{
    f = reinterpret_cast<F>(bib.resolve(nom));
    if (!f && erreur.isEmpty())
        erreur = QStringLiteral("fonction %1 absente").arg(QLatin1String(nom));
    return f != nullptr;
}

Chargement Charge()
{
    Chargement c;
    // Never unloaded: the process keeps it once it has needed it.
    QLibrary bib(QStringLiteral("zip"), VersionZip);
    if (!bib.load()) {
        c.erreur = bib.errorString();
        return c;
    }
    TZip& z = c.table;
    QString& e = c.erreur;
    // Bitwise & rather than && makes every Resous run even after a failure. The table is filled as
    // far as it can be, and erreur keeps the first missing name.
    c.ok = Resous(bib, z.open, "zip_open", e) & Resous(bib, z.close, "zip_close", e)
        & Resous(bib, z.discard, "zip_discard", e) & Resous(bib, z.strerror, "zip_strerror", e)
        & Resous(bib, z.error_init_with_code, "zip_error_init_with_code", e)
        & Resous(bib, z.error_strerror, "zip_error_strerror", e) & Resous(bib, z.error_fini, "zip_error_fini", e)
        & Resous(bib, z.dir_add, "zip_dir_add", e) & Resous(bib, z.file_add, "zip_file_add", e)
        & Resous(bib, z.source_file, "zip_source_file", e) & Resous(bib, z.source_free, "zip_source_free", e)
        & Resous(bib, z.set_file_compression, "zip_set_file_compression", e)
        & Resous(bib, z.file_set_external_attributes, "zip_file_set_external_attributes", e)
        & Resous(bib, z.file_get_external_attributes, "zip_file_get_external_attributes", e)
        & Resous(bib, z.register_progress_callback_with_state, "zip_register_progress_callback_with_state", e)
        & Resous(bib, z.register_cancel_callback_with_state, "zip_register_cancel_callback_with_state", e)
        & Resous(bib, z.get_num_entries, "zip_get_num_entries", e) & Resous(bib, z.get_name, "zip_get_name", e)
        & Resous(bib, z.stat_init, "zip_stat_init", e) & Resous(bib, z.stat_index, "zip_stat_index", e)
        & Resous(bib, z.fopen_index, "zip_fopen_index", e) & Resous(bib, z.fread, "zip_fread", e)
        & Resous(bib, z.fclose, "zip_fclose", e) & Resous(bib, z.file_strerror, "zip_file_strerror", e);
    return c;
}

const Chargement& Charges()
{
    static const Chargement c = Charge();
    return c;
}

} // namespace

const TZip* Zip()
{
    const Chargement& c = Charges();
    return c.ok ? &c.table : nullptr;
}

QString ErreurZipIntrouvable()
{
    const Chargement& c = Charges();
    if (c.ok)
        return {};
    // Empty when loading succeeded; otherwise the load error or the missing function follows the
    // colon, with no full stop added.
    return QStringLiteral("La bibliothèque des archives (libzip %1) est introuvable : ").arg(VersionZip) + c.erreur;
}

