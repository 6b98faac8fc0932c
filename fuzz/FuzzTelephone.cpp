// A reply of the phone application (a line of the link, read as Latin-1):
// the first byte chooses the application, the options of the phone window
// and the answers to the questions, the rest is the line. The list of
// visits is read, each line of the list view written, and each visit
// decoded and stored as the phone window does. No crash; the apiary that
// received the visits is written and read back the same.
#include "FuzzCommun.h"

#include "model/Figure.h"
#include "model/OBox.h"
#include "phone/CodeTelephone.h"
#include "phone/LienTelephone.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > size_t(MaxLigneTelephone))
        return 0;
    const int choix = 1 + (data[0] & 1);
    const int options = (data[0] >> 1) & 7;
    Fuzz::Reponses(data[0] & 16);
    QString reponse = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (SecuVersion(reponse, choix))
        return 0;
    TOBox box;
    box.Nom = QStringLiteral("Rucher du bois");
    for (const char* r : {"R1", "AR1", "R12", "T3", "R2"}) {
        auto* f = new TFigure(&box);
        f->reSet(1);
        f->NomR = QString::fromLatin1(r);
        box.Ruches.PlaceEnOrdre(f);
    }
    const QList<TVisiteListee> liste = LitListeVisites(reponse);
    for (const TVisiteListee& v : liste) {
        LigneVisiteListee(v);
        DateTelephone(v.Date);
        DecodeCodeTelephone(v.Code, box);
    }
    for (int n = 1; n <= liste.size() && n <= 3; ++n)
        TraiteVisite(reponse, n, box, options);
    QByteArray image;
    if (box.Pack(image)) {
        TOBox relu;
        QByteArray encore;
        if (!relu.UnPack(image) || !relu.Pack(encore) || encore != image)
            std::abort();
    }
    return 0;
}
