/*
 * Prepares a hive before the visit editor opens a session on it. A dead mark, a hive with no body
 * and an unknown frame count are each settled here, asking the user through Ui() when needed.
 */
#include "visits/OuvertureVisite.h"

#include "core/Dialogue.h"
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Validation.h"

bool VisiteRucheMorte(TOBox* box, TFigure& ruche)
{
    if (ruche.PropRuche[PrMorte] != 1)
        return true;
    // Only the answer RepNon revives the colony. Any other answer refuses the visit and keeps the
    // dead mark.
    if (Ui().Message(MsgQuestion, QStringLiteral("Impossible de visiter une ruche morte !\r\r"
                                                 "Cette colonie est-elle vraiment morte ?"))
        != RepNon)
        return false;
    // The undo step is taken before the mark is cleared, so undoing brings the dead mark back. A
    // null box clears the mark without any undo step.
    if (box)
        EtapeAnnulation(*box);
    ruche.PropRuche[PrMorte] = 0;
    return true;
}

std::array<int, 3> ComptesAvantSession(TFigure& ruche, const TVisData* stocke)
{
    if (ruche.getP4(PrCorps) == 0)
        ruche.setP4(PrCorps, 1);
    // The body count is fixed first, so both counting paths see at least one body.
    return stocke ? DefOldProps(ruche, *stocke) : CompteActuel(ruche);
}

bool TailleRuchePourZoom(TOBox& box, TFigure& ruche)
{
    const int cadres = ruche.PropRuche[PrCadresCorps];
    if (cadres >= 1 && cadres <= 12)
        return true;
    // The table is indexed by the chosen position among the "|"-separated captions: 0 gives 2
    // frames and 5 gives 12. Annuler (6) or a negative result is refused below.
    static const int tailles[] = {2, 3, 5, 6, 10, 12};
    const int c = Ui().Choisir(QStringLiteral("Taille de cette ruche ?"), QStringLiteral("2|3|5|6|10|12|Annuler|"),
                               QString());
    if (c < 0 || c > 5) {
        Ui().Message(MsgAvertissement, QStringLiteral("La fenêtre de visite agrandie ne peut être ouverte\r"
                                                      "que si la taille de la ruche(tte) est connue"));
        return false;
    }
    ruche.PropRuche[PrCadresCorps] = quint8(tailles[c]);
    box.Modified = true;
    return true;
}
