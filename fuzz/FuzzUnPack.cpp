// Any byte string given to the apiary reader: no crash, no unbounded
// allocation, and what it accepts is written back and read back the same.
// The visits it holds are then split into pool and remark as every reader
// of visits does.
#include "FuzzCommun.h"

#include "core/ByteStream.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = Fuzz::Octets(data, size);
    TOBox b;
    if (b.UnPack(octets)) {
        QByteArray image;
        if (b.Pack(image)) {
            TOBox relu;
            QByteArray encore;
            if (!relu.UnPack(image) || !relu.Pack(encore) || encore != image)
                std::abort();
        }
        for (TFigure* F : b.Ruches.Items)
            for (int i = 0; i < F->Visites.Count(); ++i) {
                TVisite v;
                v.LitTexte(F->Visites.Items[i].Texte());
            }
    }
    // The same bytes as a single-hive file, in the version of the first byte.
    if (size > 1) {
        ByteReader r(octets.mid(1));
        std::unique_ptr<TFigure> F(b.UnPackRuche(r, PourInspection, 1 + data[0] % VersionStructure));
    }
    return 0;
}
