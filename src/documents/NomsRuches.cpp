/*
 * Checks hive names against the names of the whole exploitation, and applies changes to hives
 * across its files. NomsExploitation gathers the names per apiary, workshop first, then truck and
 * cellar. ControleNomRuche works on that list and picks by mode between Nommer, Caisse, a plain
 * lookup and Doublons. RemplaceReferences and AllegerHistoriqueHausses both go through
 * ParcourtRuches, which applies one change to each hive and then saves or marks modified whatever
 * it changed.
 */
#include "documents/NomsRuches.h"

#include "settings/Dossiers.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/FichiersRue.h"
#include "model/OBox.h"
#include "model/RrList.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace {

// Returns the first apiary, in list order, whose names contain nom exactly. With sansAtelier the
// workshop entry is passed over, so a name held only there gives nullptr.
const TRucherRuches* Cherche(const QString& nom, const TExploitationNoms& expl, bool sansAtelier)
{
    for (const TRucherRuches& r : expl) {
        if (sansAtelier && r.atelier)
            continue;
        if (r.ruches.contains(nom))
            return &r;
    }
    return nullptr;
}

// Returns 1 when no apiary, workshop included, holds nom, otherwise 0 with a warning. The warning
// depends on whether the holder is rucherCourant. Other apiaries are shown with dashes turned into
// spaces, so "Les-Vignes" reads "Les Vignes".
int Nommer(const QString& nom, const TExploitationNoms& expl, const QString& rucherCourant)
{
    const TRucherRuches* r = Cherche(nom, expl, false);
    if (!r)
        return 1;
    const QString titre = QStringLiteral(": Doublons interdits");
    if (r->rucher == rucherCourant) {
        Ui().Message(MsgAvertissement,
                     QStringLiteral("Le nom ") + nom + QStringLiteral(" est déjà utilisé pour une autre colonie de ce rucher"),
                     titre);
    } else {
        QString affiche = r->rucher;
        affiche.replace(QLatin1Char('-'), QLatin1Char(' '));
        Ui().Message(MsgAvertissement,
                     QStringLiteral("Le nom ") + nom + QStringLiteral(" est aussi utilisé dans :\r") + QLatin1Char('"')
                         + affiche + QStringLiteral("\"\r\r") + QStringLiteral("Pour la traçabilité, il ne faut pas avoir\r")
                         + QStringLiteral("un même nom de ruche à plusieurs endroits."),
                     titre);
    }
    return 0;
}

// Apiaries other than the workshop are checked first, so a name held both there and in the
// workshop is refused without a question. The user is asked only when the workshop alone holds
// nom: Oui gives CaisseDeLAtelier, any other answer gives CaisseRefusee.
int Caisse(const QString& nom, const TExploitationNoms& expl, const QString& rucheCourante)
{
    if (const TRucherRuches* r = Cherche(nom, expl, true)) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible de placer cette colonie dans la caisse ") + nom
                                    + QStringLiteral("\r") + QStringLiteral("car elle existe déjà dans \"") + r->rucher
                                    + QLatin1Char('"'));
        return CaisseRefusee;
    }
    for (const TRucherRuches& r : expl) {
        if (!r.atelier || !r.ruches.contains(nom))
            continue;
        const int rep = Ui().Message(MsgQuestion, QStringLiteral("La caisse \"") + nom
                                                      + QStringLiteral("\" existe à l'atelier.\r\r")
                                                      + QStringLiteral("L'utiliser maintenant\r")
                                                      + QStringLiteral("et y ranger la caisse ") + rucheCourante
                                                      + QStringLiteral(" ?"));
        return rep == RepOui ? CaisseDeLAtelier : CaisseRefusee;
    }
    return CaisseLibre;
}

// Each later occurrence is reported against the apiary where the name was first met. A name in A,
// B and C gives two lines, A with B and then A with C. A name met twice in one apiary shows that
// apiary on both sides.
int Doublons(const TExploitationNoms& expl)
{
    QHash<QString, QString> vus;  // name -> apiary where it was met first
    QString lignes;
    int n = 0;
    for (const TRucherRuches& r : expl)
        for (const QString& ruche : r.ruches) {
            const auto it = vus.constFind(ruche);
            if (it == vus.cend()) {
                vus.insert(ruche, r.rucher);
                continue;
            }
            lignes += ruche + QLatin1Char(' ') + QStringLiteral(" dans \"") + it.value() + QStringLiteral("\" et \"")
                + r.rucher + QStringLiteral("\"") + QLatin1Char('\r');
            ++n;
        }
    if (n > 0)
        Ui().Message(MsgAvertissement, QStringLiteral("Doublons trouvés:\r\r") + lignes);
    else
        Ui().Message(MsgInformation, QStringLiteral("Aucun doublon n'a été trouvé"));
    return n;
}

} // namespace

int ControleNomRuche(ModeNomRuche mode, const QString& nom, const TExploitationNoms& exploitation,
                     const QString& rucherCourant, const QString& rucheCourante, QString* rucher)
{
    switch (mode) {
    case NomRucheNommer:
        return Nommer(nom, exploitation, rucherCourant);
    case NomRucheCaisse:
        return Caisse(nom, exploitation, rucheCourante);
    case NomRucheTrouver:
        if (const TRucherRuches* r = Cherche(nom, exploitation, true)) {
            if (rucher)
                *rucher = r->rucher;
            return 1;
        }
        return 0;
    case NomRucheDoublons:
        return Doublons(exploitation);
    }
    // Reached only for a value outside the four modes.
    return 0;
}

// ---- The exploitation's files ----------------------------------------------

namespace {

const QString NomCamion = QStringLiteral("Camion");
const QString NomCave = QStringLiteral("Cave");

// What a walk over hives does to one hive: true when it changed it.
using Traitement = std::function<bool(TFigure&)>;

// Applies t to every hive of the exploitation (the workshop when asked),
// writing back what changed. The names of the hives changed.
QStringList ParcourtRuches(const QList<TOBox*>& ouverts, bool avecAtelier, const Traitement& t)
{
    QStringList changees;
    TrrList w(ouverts);
    // First gets !avecAtelier; RemplaceReferences passes false, and that is how it leaves the
    // workshop out.
    for (TOBox* b = w.First(!avecAtelier); b; b = w.Next()) {
        bool change = false;
        for (TFigure* F : b->Ruches.Items) {
            if (t(*F)) {
                change = true;
                changees << F->NomR;
            }
        }
        if (!change)
            continue;
        // When Lu() holds, the box is saved to w.Fichier() at once. Otherwise it is an open
        // apiary, which is only marked modified.
        if (w.Lu())
            b->SaveToFile(w.Fichier());
        else
            b->Modified = true;
    }
    // Each truck and cellar hive is a file of its own, read through a scratch TOBox. A file LitRue
    // returns null for is skipped, and only files the change touched are rewritten.
    TOBox lecteur;
    for (const QString& dossier : {CheminCamion(), CheminCave()}) {
        for (const QString& f : FichiersRue(dossier)) {
            std::unique_ptr<TFigure> F = LitRue(f, lecteur);
            if (F && t(*F)) {
                changees << F->NomR;
                ReecritRue(f, *F);
            }
        }
    }
    return changees;
}

} // namespace

TExploitationNoms NomsExploitation(const QList<TOBox*>& ouverts)
{
    TExploitationNoms expl;
    TrrList w(ouverts);
    for (TOBox* b = w.First(); b; b = w.Next()) {
        TRucherRuches r;
        // Index 0 of the walk is the workshop, named NomAtelier; every other apiary takes its name
        // from w.sListe at the same index.
        r.atelier = w.iRR == 0;
        r.rucher = r.atelier ? NomAtelier : w.sListe.at(w.iRR);
        for (const TFigure* F : b->Ruches.Items)
            r.ruches << F->NomR;
        expl << r;
    }
    // Truck and cellar get one entry each, never flagged atelier, so Cherche with sansAtelier
    // still finds their names. A folder with no hive file adds nothing.
    for (const QString& dossier : {CheminCamion(), CheminCave()}) {
        TRucherRuches r;
        r.rucher = dossier == CheminCamion() ? NomCamion : NomCave;
        for (const QString& f : FichiersRue(dossier))
            r.ruches << NomRue(f);
        if (!r.ruches.isEmpty())
            expl << r;
    }
    return expl;
}

QStringList RemplaceReferences(const QString& ancien, const QString& nouveau, const QList<TOBox*>& ouverts)
{
    if (ancien.isEmpty() || ancien == nouveau)
        return {};
    // References carry a '~' before the hive name, so renaming R12 to R15 turns "~R12" into
    // "~R15".
    const QString a = QLatin1Char('~') + ancien;
    const QString b = QLatin1Char('~') + nouveau;
    TVisite v;
    return ParcourtRuches(ouverts, false, [&](TFigure& F) { return F.Visites.ReplaceRef(a, b, v); });
}

int AllegeHistorique(QString& hausses)
{
    // Kept lines contain "/" followed by this year or the previous one. If AnCourantComplet()
    // gives 2025, "H3 posée 12/06/2024" stays and "H1 posée 03/05/2023" goes.
    const QString cette = QLatin1Char('/') + QString::number(AnCourantComplet());
    const QString precedente = QLatin1Char('/') + QString::number(AnCourantComplet() - 1);
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    QStringList gardees;
    int n = 0;
    // Blank lines are dropped by SkipEmptyParts and not counted. They only vanish when some dated
    // line goes, since the text is rebuilt only when n > 0.
    for (const QString& l : hausses.split(saut, Qt::SkipEmptyParts)) {
        if (l.contains(cette) || l.contains(precedente))
            gardees << l;
        else
            ++n;
    }
    if (n > 0) {
        // The rebuilt text puts "\r\n" between lines whatever the original breaks were. It ends
        // with one only if the original ended with a break and some line remains.
        const bool finale = hausses.endsWith(QLatin1Char('\n')) || hausses.endsWith(QLatin1Char('\r'));
        hausses = gardees.join(QStringLiteral("\r\n"));
        if (finale && !hausses.isEmpty())
            hausses += QStringLiteral("\r\n");
    }
    return n;
}

int AllegerHistoriqueHausses(const QList<TOBox*>& ouverts)
{
    int n = 0;
    // Here the workshop is included. Each hive's removed count is added to n, and the hive counts
    // as changed only when something was removed.
    ParcourtRuches(ouverts, true, [&n](TFigure& F) {
        const int retirees = AllegeHistorique(F.Hausses);
        n += retirees;
        return retirees > 0;
    });
    return n;
}
