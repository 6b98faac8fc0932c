// A data archive (".hvz") given to the restore ("tavorin check-archive",
// "Restaurer les données"): any bytes as the archive file. No crash; an
// archive found sound is extracted into an empty folder, and nothing lands
// outside it. The bytes are also taken as an entry name.
#include "FuzzCommun.h"

#include "exchange/Archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

namespace {
QString g_archive;
QString g_cible;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    g_archive = Fuzz::Brouillon() + QStringLiteral("Tavorin_15062025.hvz");
    g_cible = Fuzz::Brouillon() + QStringLiteral("restauration");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = Fuzz::Octets(data, size);
    QString raison;
    NomEntreeSur(DecodeNomEntree(octets), raison);

    Fuzz::Ecrit(g_archive, octets);
    LimitesArchive limites;
    limites.entrees = 1000;
    limites.octets = 4 << 20;
    const ExamenArchive ex = ExamineArchive(g_archive, g_cible, limites);
    ex.Message(g_archive);
    if (!ex.valide)
        return 0;
    QDir(g_cible).removeRecursively();
    if (!QDir().mkpath(g_cible))
        std::abort();
    QString erreur;
    ExtraitArchive(g_archive, ex, g_cible, erreur);
    // Everything written is under the folder, and nothing beside it.
    const QStringList attendus = {QStringLiteral("restauration"), QStringLiteral("Tavorin_15062025.hvz")};
    if (QDir(Fuzz::Brouillon()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        != attendus)
        std::abort();
    QDir(g_cible).removeRecursively();
    return 0;
}
