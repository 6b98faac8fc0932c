/*
 * Gives the texts of each simple action and applies one action to an apiary. AppliqueAction first
 * checks the action, date, product and duration. It then parses every value that is not blank,
 * refusing the whole action at the first bad one, before anything changes. Only after that does it
 * record an undo step and rewrite each named hive's visit of that date. Harvest lines also go to
 * the honey log, with undo and redo hooks attached so the log follows the document.
 */
#include "visits/ActionsSimples.h"

#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "settings/Config.h"
#include "supers/NommageHausses.h"
#include "visits/ListesVisite.h"
#include "visits/Validation.h"

#include <QHash>

namespace ActionSimple {

QString Titre(int quoi)
{
    switch (quoi) {
    case Poids: return QStringLiteral("Poids des ruches en kg");
    case Recolte: return QStringLiteral("Récolte de miel en kg");
    case SiropLeger: return QStringLiteral("Ajouter un sirop léger en litres");
    case SiropLourd: return QStringLiteral("Ajouter un sirop lourd en litres");
    case Candi: return QStringLiteral("Ajouter du sucre candi en kg");
    case Traitement: return QStringLiteral("Traiter la varroise");
    case Comptage: return QStringLiteral("Nombre de varrois tombés sur lange");
    case Hausse: return QStringLiteral("Placer des hausses");
    case Charger: return QStringLiteral("Charger sur le camion");
    case Decharger: return QStringLiteral("Décharger du camion");
    default: return {};
    }
}

QString TexteFixe(int quoi)
{
    switch (quoi) {
    case Hausse: return QStringLiteral("+1 hausse");
    case Charger: return QStringLiteral("à charger");
    case Decharger: return QStringLiteral("Décharger");
    default: return {};
    }
}

QString Conseil(int quoi)
{
    const QString selection = QStringLiteral("Sélectionner les ruches ");
    switch (quoi) {
    case Poids: case SiropLeger: case SiropLourd:
        return QStringLiteral("Si même quantité pour plusieurs ruches, les sélectionner et n'entrer qu'une fois la valeur");
    case Recolte:
        return QStringLiteral("Clic droit pour nombre de hausses. ")
            + QStringLiteral("Si même quantité pour plusieurs ruches, les sélectionner et n'entrer qu'une fois la valeur");
    case Candi:
        return selection + QStringLiteral("Si même quantité pour plusieurs ruches, les sélectionner et n'entrer qu'une fois la valeur");
    case Traitement: return selection + QStringLiteral("traitées. Préciser ensuite la méthode");
    case Comptage: return selection + QStringLiteral("testées");
    case Hausse: return selection + QStringLiteral("recevant une hausse");
    case Charger: return selection + QStringLiteral("qui partent");
    case Decharger: return selection + QStringLiteral("déchargées");
    default: return {};
    }
}

} // namespace ActionSimple

using namespace ActionSimple;

namespace {

// Food entries of actions 2, 3, 4.
int Nourriture(int quoi)
{
    // Light syrup gives 0, heavy syrup 6, and any other action 1; the result is stored with the
    // quantity fed.
    return quoi == SiropLeger ? 0 : quoi == SiropLourd ? 6 : 1;
}

} // namespace

TResultatAction AppliqueAction(TOBox& box, const TActionSimple& a)
{
    TResultatAction r;
    // Records the reason, shows it as an error and returns r with no hive affected.
    auto refuse = [&r](const QString& t) {
        r.Refus = t;
        Ui().Message(MsgErreur, t);
        return r;
    };
    if (a.Quoi < Poids || a.Quoi > Hausse)
        return refuse(QStringLiteral("Action inconnue"));
    if (!DateValide(a.Date))
        return refuse(QStringLiteral("Date invalide"));
    if (a.Quoi == Traitement && (a.Produit < 0 || a.Produit >= ListeMedicaments().size()))
        return refuse(QStringLiteral("Choisir le produit de traitement"));
    if (a.Quoi == Comptage && (a.Jours < 1 || a.Jours > 99))
        return refuse(QStringLiteral("Durée du test : 1 à 99 jours"));

    // The values, read before anything changes: one bad value refuses all.
    QHash<QString, TValeurAction> valeurs;
    QHash<QString, int> nombres;
    for (const TValeurAction& v : a.Valeurs) {
        const QString t = v.Valeur.trimmed();
        if (t.isEmpty())
            continue;
        // Actions up to the treatment read a decimal, and any value that reads as 0 is refused.
        // Counting needs a whole number from 0 to 5000. Supers take any non-blank text. When a
        // hive name appears twice, the later value replaces the earlier one.
        if (a.Quoi <= Traitement) {
            const TDecimal16 d = TexteVersDecimal(t);
            if (d == 0)
                return refuse(QStringLiteral("Valeur invalide pour ") + v.Ruche + QStringLiteral(" : ") + t);
            nombres.insert(v.Ruche, d);
        } else if (a.Quoi == Comptage) {
            bool ok = false;
            const int n = t.toInt(&ok);
            if (!ok || n < 0 || n > 5000)
                return refuse(QStringLiteral("Nombre de varroas invalide pour ") + v.Ruche + QStringLiteral(" : ") + t);
            nombres.insert(v.Ruche, n);
        }
        valeurs.insert(v.Ruche, v);
    }
    QList<TFigure*> ruches;
    // Hives are taken in the apiary's order. Null entries are skipped, and names that match no
    // hive are ignored.
    for (TFigure* f : box.Ruches.Items)
        if (f && valeurs.contains(f->NomR))
            ruches.append(f);
    // Nothing has changed yet, so no undo step is recorded for this refusal.
    if (ruches.isEmpty()) {
        r.Refus = QStringLiteral("Aucune ruche n'est affectée !");
        Ui().Message(MsgAvertissement, r.Refus);
        return r;
    }

    // The undo step is recorded before the first change to any hive.
    box.Do();
    box.Modified = true;
    QStringList miel;        // honey-log lines written
    QStringList sansHausses; // hives whose supers entry was kept or impossible
    // Stays true until the naming of supers reports that no name was given; after that, the later
    // hives get empty names.
    bool nommage = true;
    for (TFigure* f : ruches) {
        const TValeurAction& val = valeurs[f->NomR];
        TVisite v;
        f->Visites.vGet(a.Date, v);
        v.VisData.dw[0] = a.Date;
        // Any value other than 255 in this byte counts as a supers entry already present for the
        // day.
        const bool haussesDuJour = v.VisData.db[16] != 255;
        const int n = nombres.value(f->NomR);
        switch (a.Quoi) {
        case Poids: v.VisData.dw[6] = quint16(n); break;
        case Recolte: {
            v.VisData.dw[8] = quint16(n);
            const int sorte = a.Produit >= 0 ? a.Produit : 0;
            v.VisData.db[11] = quint8(sorte);
            // The supers removed are clamped to 0 to 3.
            const int h = qBound(0, val.HaussesRetirees, 3);
            if (h > 0) {
                // The supers entry of the day stays; a hive cannot lose
                // supers it does not carry.
                if (haussesDuJour || f->getP4(PrHausses) < h) {
                    sansHausses << f->NomR;
                } else {
                    v.VisData.db[16] = quint8(h);
                    f->setP4(PrHausses, f->getP4(PrHausses) - h);
                }
            }
            // The log line is date, hive, weight and honey kind. It is written at once and kept
            // for the undo hooks below.
            const QString ligne = DateTexte(a.Date, 0) + QLatin1Char(' ') + f->NomR + QStringLiteral(": ")
                + DecimalTexte(TDecimal16(n)) + QStringLiteral(" kg ") + ListeMiels().value(sorte);
            EcritHistoMiel(ligne, true);
            miel << ligne;
            break;
        }
        case SiropLeger: case SiropLourd: case Candi:
            v.VisData.dw[9] = quint16(n);
            v.VisData.db[12] = quint8(Nourriture(a.Quoi));
            break;
        case Traitement:
            v.VisData.db[14] = 5;
            v.VisData.dw[7] = quint16(n);
            v.VisData.db[13] = quint8(a.Produit | 0x80);
            break;
        case Comptage:
            v.VisData.dw[3] = quint16(n);
            v.VisData.db[28] = quint8(a.Jours | 128);
            break;
        case Hausse:
            // A hive that already has a supers entry that day is listed and skipped: no visit is
            // written and it is not counted.
            if (haussesDuJour) {
                sansHausses << f->NomR;
                continue;
            }
            // When setP4 refuses the new count, the hive is skipped without being listed.
            if (!f->setP4(PrHausses, f->getP4(PrHausses) + 1))
                continue; // at the limit: nothing written
            v.VisData.db[16] = 0;
            break;
        }
        // The visit is stored, its date is placed in order among the apiary's visit dates, and the
        // hive counts as affected.
        f->Visites.vSet(a.Date, v, nullptr);
        box.DatesVisit.PlaceEnOrdre(a.Date);
        ++r.Affectees;
        // Supers give one name per affected hive, in the order the hives were taken. The name is
        // empty when supers management is off or naming has stopped.
        if (a.Quoi == Hausse) {
            QString nom;
            if (nommage && TS().GestionHausses) {
                bool donne = false;
                nom = NommeNouvelleHausse(*f, a.Date, 1, false, &donne);
                nommage = donne;
            }
            r.Noms << nom;
        }
    }
    if (!miel.isEmpty()) {
        // Undo takes the harvest lines out of the honey log, redo writes them again.
        box.AttacheHorsDocument(
            [miel] {
                for (const QString& ligne : miel)
                    RetireHistoMiel(ligne.left(ligne.indexOf(QStringLiteral(": "))));
            },
            [miel] {
                for (const QString& ligne : miel)
                    EcritHistoMiel(ligne, true);
            });
    }
    // One warning lists every hive whose supers entry was skipped, worded for placing supers or
    // for the harvest.
    if (!sansHausses.isEmpty())
        Ui().Message(MsgAvertissement,
                     (a.Quoi == Hausse ? QStringLiteral("Hausses déjà notées ce jour, ruches laissées : ")
                                       : QStringLiteral("Récolte notée sans retrait de hausses pour : "))
                         + sansHausses.join(QStringLiteral(", ")));
    // Reached when every named hive was skipped; the same warning is shown as when none was named.
    if (r.Affectees == 0) {
        r.Refus = QStringLiteral("Aucune ruche n'est affectée !");
        Ui().Message(MsgAvertissement, r.Refus);
    }
    return r;
}
