// A visit message pasted from the phone ("tavorin message", the message
// import window): the first byte chooses the answers to the questions and
// whether another apiary can be opened, the rest is the text (UTF-8, as a
// file or the clipboard gives it). No crash; what is stored leaves an
// apiary that is written and read back the same.
#include "FuzzCommun.h"

#include "exchange/MessageVisite.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TOBox> Rucher(const QString& nom)
{
    auto box = std::make_unique<TOBox>();
    box->Nom = nom;
    for (const char* r : {"R1", "AR1", "R12", "T3", "R2"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(r);
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

void Relit(const TOBox& box)
{
    QByteArray image;
    if (!box.Pack(image))
        return;
    TOBox relu;
    QByteArray encore;
    if (!relu.UnPack(image) || !relu.Pack(encore) || encore != image)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > size_t(MaxMessage) * 4)
        return 0;
    Fuzz::Reponses(data[0] & 1);
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    VerifieMessage(texte);
    std::unique_ptr<TOBox> box = Rucher(QStringLiteral("Rucher du bois"));
    std::unique_ptr<TOBox> autre = Rucher(QStringLiteral("Les Prés"));
    const bool ouvrir = data[0] & 2;
    bool rrDif = data[0] & 4;
    TMessageVisite m = LitMessage(
        texte, box.get(), [&](const QString&) { return ouvrir ? autre.get() : nullptr; }, &rrDif);
    DateMessage(texte);
    if (!m.ok)
        return 0;
    StockeMessage(m);
    Relit(*box);
    Relit(*autre);
    return 0;
}
