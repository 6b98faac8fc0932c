// The visit texts and their tokens: the input holds visit records as an
// apiary file can hold them (35 byte slots, 10 word slots, then a counted
// Windows-1252 text), laid in the hives of an apiary without any check, as
// a hostile file would have them. Every reader of visits then goes over
// them: the split into pool and remark, the editor's reading and writing
// back, the synthesis in every mode, the hive and apiary histories, the
// frame exchanges, the rearing plan.
#include "FuzzCommun.h"

#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "queens/Elevage.h"
#include "visits/Historiques.h"
#include "visits/PlansCadres.h"
#include "visits/SuiviCadres.h"
#include "visits/Synthese.h"
#include "visits/VisitInput.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Fuzz::Reponses(data[0] & 1);
    TOBox box;
    box.Nom = QStringLiteral("Rucher du bois");
    for (const char* nom : {"R1", "R2", "AR1"}) {
        auto* f = new TFigure(&box);
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        box.Ruches.PlaceEnOrdre(f);
    }
    // The records, given in turn to the three hives; their texts share one
    // copy of the input, as records read from a file share its image.
    const QByteArray image(reinterpret_cast<const char*>(data), qsizetype(size));
    size_t p = 1;
    int n = 0;
    while (p + 35 + 20 + 1 <= size && n < 12) {
        TVisData d;
        for (int i = 0; i < 35; ++i)
            d.db[i] = data[p + i];
        p += 35;
        for (int i = 0; i < 10; ++i)
            d.dw[i] = quint16(data[p + 2 * i] | data[p + 2 * i + 1] << 8);
        p += 20;
        const size_t annonce = size_t(data[p]) * 2;
        ++p;
        const size_t longueur = qMin(annonce, size - p);
        d.PoseTexteOctets(image, image.constData() + p, qsizetype(longueur));
        p += longueur;
        box.Ruches.Items[n % 3]->Visites.Items.append(d);
        ++n;
    }
    TFigure& R1 = *box.Ruches.Items[0];
    for (TFigure* F : box.Ruches.Items) {
        for (int i = 0; i < F->Visites.Count(); ++i) {
            TVisite v;
            v.VisData = F->Visites.Items[i];
            v.LitTexte(v.VisData.Texte());
            bool converti = false;
            const VisitInput in = Fill(v, F, &converti);
            TVisite w = v;
            Encode(in, w, F->NomR);
            static const QChar modes[] = {u'e', u'm', u'c', u'r', u' ', u'e', u'm', u'c'};
            TVisite s = v;
            Decode(s, modes[(data[0] >> 1) & 7], TContexteSynthese::DeRuche(*F));
            const QString plan = v.GetToken(u'P');
            PlanValide(plan);
            ElementsPlan(plan);
            actOldFormat(plan, 2, 10, 9);
            TexteAvecTokenE(v.TexteVisite());
        }
        HistRuche(*F, (data[0] & 16) ? u'r' : u'h');
        LitPlan(*F);
    }
    if (!(data[0] & 32))
        return 0;
    const ChercheRuche cherche = [&box](const QString& nom, QString& rucher) -> TFigure* {
        rucher.clear();
        for (TFigure* F : box.Ruches.Items)
            if (F->NomR == nom)
                return F;
        return nullptr;
    };
    const QString racine = RacineProposee(R1, cherche);
    TexteAssocie(DiagrammeCadres({racine, QStringLiteral("R2")}, true, true, cherche));
    MouvCadres(box, 2025);
    ListeInfos(box);
    if (data[0] & 64)
        HistComplet(box, 2025);
    return 0;
}
