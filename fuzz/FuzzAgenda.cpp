// The agenda files: the first byte chooses the file, the rest is its bytes.
//  0: an action list ("Construire l'agenda", "tavorin agenda --actions"),
//     then the agenda built is moved and trimmed as the window does;
//  1: an agenda file reopened, then moved by a day and a week;
//  2: a source of the global agenda (RTF or text, "tavorin agenda
//     --global"), built, its offsets moved, its colour read;
//  3: the plant list of the flowerings.
// No crash, no endless loop.
#include "FuzzCommun.h"

#include "agenda/Agenda.h"
#include "agenda/AgendaGlobal.h"
#include "agenda/Flore.h"

#include <QTextDocument>

namespace {
QString g_chemin;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv, true);
    g_chemin = Fuzz::Brouillon() + QStringLiteral("Source.rtf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Fuzz::Reponses(data[0] & 4);
    const QByteArray octets = Fuzz::Octets(data + 1, size - 1);
    switch (data[0] & 3) {
    case 0: {
        TAgenda a;
        a.Actions = LitTexteSouple(octets);
        a.Tronquer = data[0] & 8;
        if (!a.Trace(u'n', 1 + ((data[0] >> 4) & 1)))
            break;
        a.JoursLibres();
        TAgenda b;
        b.PoseTexte(a.Texte());
        if (b.GetMinMax() && b.Decale(7))
            b.Decale(-1);
        b.EnleveLignesInutiles();
        break;
    }
    case 1: {
        TAgenda a;
        a.PoseTexte(LitTexteSouple(octets));
        if (a.GetMinMax() && a.Decale(1))
            a.Decale(-7);
        break;
    }
    case 2: {
        Fuzz::Ecrit(g_chemin, octets);
        QTextDocument doc;
        if (!LitSource(g_chemin, doc))
            break;
        QString source = doc.toPlainText();
        ConstruitAgendaGlobal(source, QStringLiteral("Source"), data[0] & 8, data[0] & 16);
        CouleurAnneeSource(source);
        DecaleOffsets(source, (data[0] >> 5) & 3, (data[0] & 128) ? 1 : -1);
        DocumentColore(doc);
        break;
    }
    case 3:
        LitListePlantes(LitTexteSouple(octets));
        break;
    }
    return 0;
}
