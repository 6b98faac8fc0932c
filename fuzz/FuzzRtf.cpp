// The RTF reader (sources of the global agenda, texts pasted from a word
// processor): any bytes. No crash; a text it accepts is written again and
// that RTF is read without fault.
#include "FuzzCommun.h"

#include "reports/Rtf.h"

#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument doc;
    if (!LitRtf(Fuzz::Octets(data, size), doc))
        return 0;
    const QByteArray ecrit = EcritRtf(doc);
    QTextDocument relu;
    if (!LitRtf(ecrit, relu))
        std::abort();
    return 0;
}
