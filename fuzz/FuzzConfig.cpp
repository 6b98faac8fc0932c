// The configuration file "Tavorin.ini": any bytes are read as the program
// reads it at start. No crash; the settings read are written, and that file
// reads back into the same file.
#include "FuzzCommun.h"

#include "settings/Config.h"
#include "settings/FichierIni.h"

#include <QFile>

#include <cstdlib>

namespace {

QByteArray Contenu(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString chemin = FichierConfig();
    Fuzz::Ecrit(chemin, Fuzz::Octets(data, size));
    ReinitialiseTS();
    if (!ChargeConfig())
        return 0;
    if (!SauveConfig())
        std::abort();
    const QByteArray ecrit = Contenu(chemin);
    ReinitialiseTS();
    if (!ChargeConfig() || !SauveConfig())
        std::abort();
    if (Contenu(chemin) != ecrit)
        std::abort();
    // The reader's own questions on the same text.
    TFichierIni ini;
    ini.LitTexte(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));
    ini.LitEntier(QStringLiteral("Donnees"), QStringLiteral("Grille"), 0);
    TFichierIni::NombreSouple(ini.Lit(QStringLiteral("Donnees"), QStringLiteral("Grille")));
    return 0;
}
