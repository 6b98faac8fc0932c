// The RTF reader (sources of the global agenda, texts pasted from a word
// processor): any bytes. No crash; a text it accepts is written again, and
// that RTF reads back into the same text (control characters aside, which
// are not written).
#include "FuzzCommun.h"

#include "reports/Rtf.h"

#include <QTextDocument>

#include <cstdio>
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
    // The text without its control characters, tab and line end kept.
    auto net = [](QString t) {
        t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
        return t;
    };
    if (net(relu.toPlainText()) != net(doc.toPlainText())) {
        auto hex = [](const QString& t) {
            QString r;
            for (QChar c : t)
                r += QString::number(c.unicode(), 16) + u' ';
            return r;
        };
        fprintf(stderr, "AVANT[%s]\nAPRES[%s]\n", qPrintable(hex(net(doc.toPlainText()))), qPrintable(hex(net(relu.toPlainText()))));
        std::abort();
    }
    return 0;
}
