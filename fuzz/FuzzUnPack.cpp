// Any byte string given to the apiary reader: no crash, no unbounded
// allocation, and what it accepts is written back and read back the same.
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TOBox b;
    if (b.UnPack(octets)) {
        QByteArray image;
        if (b.Pack(image)) {
            TOBox relu;
            QByteArray encore;
            if (!relu.UnPack(image) || !relu.Pack(encore) || encore != image)
                std::abort();
        }
    }
    // The same bytes as a single-hive file, in the version of the first byte.
    if (size > 1) {
        ByteReader r(octets.mid(1));
        std::unique_ptr<TFigure> F(b.UnPackRuche(r, PourInspection, 1 + data[0] % VersionStructure));
    }
    return 0;
}
