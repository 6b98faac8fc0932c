// The other text files a user gives the program: the first byte chooses
// the reader and its options, the rest is the file (Windows-1252).
//  0: a division plan ("Divisions", "tavorin divisions");
//  1: a rearing calendar model (the "Modèles" folder);
//  2: a weighing-station file of the graphs.
// No crash, no endless loop.
#include "FuzzCommun.h"

#include "core/Cp1252.h"
#include "graphs/Graphiques.h"
#include "queens/Division.h"
#include "queens/Elevage.h"

#include <QDate>

namespace {
QString g_chemin;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    g_chemin = Fuzz::Brouillon() + QStringLiteral("Balance.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const quint8 o = data[0];
    Fuzz::Reponses(o & 128);
    const QByteArray octets = Fuzz::Octets(data + 1, size - 1);
    switch (o % 3) {
    case 0: {
        TOptionsDivision options;
        options.tout = o & 4;
        options.eloigner = o & 8;
        options.details = o & 16;
        options.cellules = o & 32;
        options.traiter = o & 64;
        options.ageCellules = 2 + (o >> 2) % 5;
        PlanifieDivisions(Cp1252::Decode(octets), options, DateVersJour(QDate(2025, 6, 15)));
        break;
    }
    case 1:
        TexteCalendrier(Calendrier(Cp1252::Decode(octets), QDate(2025, 6, 15), 10 + (o >> 2) % 6));
        break;
    case 2:
        Fuzz::Ecrit(g_chemin, octets);
        RuchesDeSourcePoids(LitSourcePoids(g_chemin));
        break;
    }
    return 0;
}
