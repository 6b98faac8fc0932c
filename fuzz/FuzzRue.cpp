// A ".Rue" file of the truck or the cellar: the first byte chooses the
// format version the setting VersionCamionCave names, the rest is the file.
// No crash; a hive read is written in the current format and reads back
// the same.
#include "FuzzCommun.h"

#include "core/ByteStream.h"
#include "model/Figure.h"
#include "model/FichiersRue.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <cstdlib>
#include <memory>

namespace {
QString g_chemin;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    g_chemin = CheminCamion() + QStringLiteral("R1.Rue");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    TS().VersionCamionCave = quint8(data[0] % (VersionStructure + 1));
    Fuzz::Ecrit(g_chemin, Fuzz::Octets(data + 1, size - 1));
    TOBox proprietaire;
    std::unique_ptr<TFigure> F = LitRue(g_chemin, proprietaire);
    if (!F)
        return 0;
    ByteWriter w;
    TOBox::PackRuche(w, *F);
    const QByteArray image = w.take();
    ByteReader r(image);
    std::unique_ptr<TFigure> relu(proprietaire.UnPackRuche(r, PourInspection, VersionStructure));
    if (!relu)
        std::abort();
    ByteWriter w2;
    TOBox::PackRuche(w2, *relu);
    if (w2.data() != image)
        std::abort();
    return 0;
}
