/*
 * Builds the texts of the read-only views on an apiary document and its current hive. It shows
 * them either as an information message through Ui() or in the memo window through the MemoInfos
 * callback. Each Voir or Info function checks for a current hive where one is needed and gets its
 * text from the matching Texte function. When there is nothing to show, it does nothing or shows a
 * notice. CorpsInfos, EnteteInfos and RemplitInfos assemble the information window's content block
 * by block, one block per hive, under a single heading line.
 */
#include "hives/Informations.h"

#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "core/Nombres.h"
#include "settings/Config.h"
#include "model/DateStack.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"

#include <QStringList>

namespace {

const QString TitreProgramme = QStringLiteral("Tavorin");

QString Annee(TJourDate d)
{
    // The year is padded to two digits after "20": AnDe giving 4 yields "2004", and 24 yields
    // "2024".
    return QStringLiteral("20") + ZerosDevant(AnDe(d), 2);
}

// The words of a date written in mode 1 ("15 Mars 2024").
QStringList MotsDate(TJourDate d)
{
    return DateTexte(d, 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A legend line without its first word (the colour code).
QString SansCode(const QString& ligne)
{
    // Keeps everything after the first run of non-blanks: "12 Bleu clair" gives "Bleu clair", and
    // a single word gives an empty string.
    const QString t = ligne.trimmed();
    qsizetype i = 0;
    while (i < t.size() && !t.at(i).isSpace())
        ++i;
    return t.mid(i).trimmed();
}

} // namespace

// ---- The apiary ---------------------------------------------------------

QString TexteInfoRucher(const TOBox& doc)
{
    QString s = QStringLiteral("Rucher \"") + doc.Nom + QStringLiteral("\"\r");
    // Each part appears only for a valid date; the creation date keeps its trailing ", ".
    if (DateValide(doc.DCreation))
        s += QStringLiteral(" créé le ") + DateTexte(doc.DCreation, 0) + QStringLiteral(", ");
    // An apiary never restructured has no date to give.
    if (doc.Modif.Count() > 0 && DateValide(doc.Modif.Dates.first()))
        s += QStringLiteral(" restructuré le ") + DateTexte(doc.Modif.Dates.first(), 0);
    s += QStringLiteral(" :\r") + doc.ListeRuches();
    const QList<TJourDate>& dates = doc.DatesVisit.Items;
    if (!dates.isEmpty()) {
        const QString premiere = Annee(dates.first());
        const QString derniere = Annee(dates.last());
        s += QString::number(dates.size()) + QStringLiteral(" visites en ") + premiere;
        // The span shows only when the first and last visits fall in different years, e.g. "12
        // visites en 2023 .. 2024".
        if (AnDe(dates.last()) != AnDe(dates.first()))
            s += QStringLiteral(" .. ") + derniere;
    }
    s += QStringLiteral(".\r----\r");
    // A zero latitude alone counts as an unknown position; the longitude is not checked.
    if (doc.Lat != 0)
        s += QStringLiteral("Lattitude: ") + DecimalesTexte(15, doc.Lat) + QStringLiteral("\r")
            + QStringLiteral("Longitude: ") + DecimalesTexte(15, doc.Long);
    else
        s += QStringLiteral("Position géographique inconnue.");
    return s;
}

void InfoRucher(const TOBox& doc)
{
    Ui().Message(MsgInformation, TexteInfoRucher(doc), QStringLiteral("sur le rucher"));
}

QString TexteDatesRucher(const TOBox& doc)
{
    return QStringLiteral("Liste des dates de visite du rucher \"") + doc.Nom + QStringLiteral("\"\r\r")
        + doc.DatesVisit.ListeDates(QStringLiteral(",  "), 255);
}

void VoirDatesRucher(const TOBox& doc, const MemoInfos& memo)
{
    if (memo)
        memo(TexteDatesRucher(doc), QStringLiteral("Dates de visite"));
}

QString TexteModificationsStructure(const TOBox& doc)
{
    // An empty log gives an empty text, which VoirModificationsStructure turns into its notice.
    if (doc.Modif.Count() == 0)
        return {};
    QString s = QStringLiteral("\tModification de \"") + doc.Nom + QStringLiteral("\"\r\r");
    QString anneePrecedente;
    for (int i = 0; i < doc.Modif.Count(); ++i) {
        const TJourDate d = doc.Modif.Dates.at(i);
        if (!DateValide(d))
            continue;
        const QStringList mots = MotsDate(d);
        // Words 0 and 1 (day and month) start the entry, and word 2, the year, drives the year
        // lines; a date with fewer words is skipped.
        if (mots.size() < 3)
            continue;
        if (mots.at(2) != anneePrecedente) {
            s += QStringLiteral("\r //") + mots.at(2) + QLatin1Char('\r');
            anneePrecedente = mots.at(2);
        }
        const TModif m = doc.Modif.vGet(i);
        s += mots.at(0) + QLatin1Char(' ') + mots.at(1) + QStringLiteral("\t ") + m.Ruche + QLatin1Char('\t') + m.Act
            + QLatin1Char('\r');
    }
    return s;
}

void VoirModificationsStructure(const TOBox& doc, const MemoInfos& memo)
{
    const QString texte = TexteModificationsStructure(doc);
    if (texte.isEmpty()) {
        Ui().Message(MsgInformation, QStringLiteral("Aucune modification n'a été trouvée."));
        return;
    }
    if (memo)
        memo(texte, QStringLiteral("Modifications de structure"));
}

// ---- The current hive ---------------------------------------------------

QString TexteDatesRuche(const TFigure& F)
{
    return QStringLiteral("Dates de visite de ") + F.NomR + QStringLiteral(":\r\r")
        + F.Visites.ListeDates(QStringLiteral("\r"), 1, 1);
}

void VoirDatesRuche(TOBox& doc, const MemoInfos& memo)
{
    // FcourOk(false) asks for a current hive without picking one; without one, nothing is shown.
    if (!doc.FcourOk(false))
        return;
    if (memo)
        memo(TexteDatesRuche(*doc.FCour), QStringLiteral("Dates de visite de ") + doc.FCour->NomR);
}

void InfoDatesRuche(TOBox& doc)
{
    // A key: nothing at all without a current hive.
    if (!doc.FCour || !doc.RucheEnPlace())
        return;
    Ui().Message(MsgInformation, doc.FCour->Visites.ListeDates(QStringLiteral(" "), 6, 2),
                 QStringLiteral("Dates de visite de ") + doc.FCour->NomR);
}

QString TexteParticularites(const TFigure& F)
{
    // The byte holds the set inverted: 255, a byte never set, is none.
    const quint8 bits = quint8(F.PropRuche[PrParticularites] ^ 0xFF);
    QStringList noms;
    // A bit i set after the inversion names entry i of ListeParticularites: a stored 0xFA gives
    // 0x05, so entries 0 and 2.
    for (int i = 0; i < ListeParticularites().size(); ++i)
        if (bits & (1 << i))
            noms << ListeParticularites().at(i);
    return noms.join(QLatin1Char('\r'));
}

void VoirParticularites(TOBox& doc)
{
    if (!doc.FcourOk(false))
        return;
    const TFigure& F = *doc.FCour;
    const QString noms = TexteParticularites(F);
    if (noms.isEmpty())
        Ui().Message(MsgInformation, QStringLiteral("Acune particularité pour ") + F.NomR);
    else
        Ui().Message(MsgInformation, noms, QStringLiteral("Particularités de ") + F.NomR);
}

QString TitreDernier(int quoi)
{
    static const char* const mots[] = {"Traitement", "Nourissement", "Mouvement", "Comptage"};
    if (quoi < DernierTraitement || quoi > DernierComptage)
        return {};
    // quoi 1 to 4 picks words 0 to 3, so DernierComptage gives " dernier Comptage".
    return QStringLiteral(" dernier ") + QLatin1String(mots[quoi - 1]);
}

void VoirDernier(TOBox& doc, int quoi)
{
    // Out-of-range kinds and a missing current hive show nothing at all.
    if (quoi < DernierTraitement || quoi > DernierComptage || !doc.FcourOk(false))
        return;
    const QString texte = doc.FCour->Visites.Last(quoi);
    // An empty text from Visites.Last shows the notice instead.
    Ui().Message(MsgInformation, texte.isEmpty() ? QStringLiteral("Aucun évènement n'a été trouvé..") : texte,
                 TitreDernier(quoi));
}

// ---- The information window ---------------------------------------------

QString EnteteInfos(int quoi)
{
    switch (quoi) {
    case InfosSynthese: return QStringLiteral("\tRuche ");
    case InfosReine: return QStringLiteral("\tReine de ");
    default: return QStringLiteral("Attribut de ");
    }
}

QString CorpsInfos(int quoi, const TFigure& F)
{
    QString corps;
    switch (quoi) {
    case InfosSynthese:
        corps = F.InfoRuche(1, false, QLatin1Char('\r'));
        break;
    case InfosReine: {
        corps = F.InfoReine(QStringLiteral("\r")) + QLatin1Char('\r');
        // The newest visits first.
        TJourDate reineVue = 0, ponteVue = 0;
        // Walks backwards from the last stored visit and stops as soon as both dates are found;
        // visits with invalid dates are passed over.
        for (qsizetype i = F.Visites.Items.size() - 1; i >= 0 && (!reineVue || !ponteVue); --i) {
            const TVisData& v = F.Visites.Items.at(i);
            const TJourDate d = JourDeVisite(v);
            if (!DateValide(d))
                continue;
            // Bit 1 of the queen field marks the queen as seen, and bit 0 of the brood field marks
            // fresh laying.
            if (!reineVue && (LitChamp(v, CvReine, 0) & (1 << 1)))
                reineVue = d;
            if (!ponteVue && (LitChamp(v, CvCouvain, 0) & (1 << 0)))
                ponteVue = d;
        }
        if (reineVue)
            corps += QStringLiteral("\r* Dernier aperçu de ") + QStringLiteral("la reine") + QStringLiteral(" le ")
                + DateTexte(reineVue, 0);
        if (ponteVue)
            corps += QStringLiteral("\r* Dernier aperçu de ") + QStringLiteral("ponte fraiche") + QStringLiteral(" le ")
                + DateTexte(ponteVue, 0);
        break;
    }
    default: {
        // Ids of 0 or less, and ids with no legend line, give an empty part.
        const QString remplissage = F.idRempliss > 0 ? SansCode(TS().LegendeRemplissage.value(F.idRempliss)) : QString();
        const QString contour = F.idContour > 0 ? SansCode(TS().LegendeContour.value(F.idContour)) : QString();
        if (remplissage.isEmpty() && contour.isEmpty())
            return {};
        corps = remplissage + QLatin1Char('\r') + contour;
        break;
    }
    }
    // Together with the three blanks RemplitInfos puts before the body, this makes every body line
    // start three blanks in.
    corps.replace(QLatin1Char('\r'), QStringLiteral("\r   "));
    return corps;
}

QString RemplitInfos(int quoi, const TFigure& F, const QString& rucher, const QString& contenu, bool ajout,
                     bool* change)
{
    if (change)
        *change = false;
    const QString corps = CorpsInfos(quoi, F);
    // An empty attributes body returns the area untouched, with change left false.
    if (quoi == InfosAttributs && corps.isEmpty())
        return contenu;
    const QString reference = F.namR() + QStringLiteral(" : ");
    // The block is matched by the reference built from namR(), so in add mode a second add of the
    // same hive changes nothing.
    if (ajout && contenu.contains(reference))
        return contenu;
    QStringList lignes;
    if (ajout && !contenu.isEmpty())
        lignes << contenu;
    const QString entete = EnteteInfos(quoi);
    // A heading is written only for a fresh area: the header's first word plus "(s)", e.g.
    // "\tTavorin - "X" - Reine(s)", followed by a blank line.
    if (lignes.isEmpty()) {
        const QString mot = entete.trimmed().section(QLatin1Char(' '), 0, 0);
        lignes << QStringLiteral("\t") + TitreProgramme + QStringLiteral(" - \"") + rucher + QStringLiteral("\" - ") + mot
                + QStringLiteral("(s)");
        lignes << QString();
    }
    lignes << entete + reference;
    // The attributes block has no blank line between its header and its body.
    if (quoi != InfosAttributs)
        lignes << QString();
    lignes << QStringLiteral("   ") + corps;
    if (change)
        *change = true;
    return lignes.join(QLatin1Char('\r'));
}

int LignesInfos(const QString& contenu)
{
    // The count is one more than the carriage returns, so an empty content still counts as one
    // line.
    return int(contenu.count(QLatin1Char('\r'))) + 1;
}

QString TitreImpressionInfos(int quoi)
{
    switch (quoi) {
    case InfosSynthese: return TitreProgramme + QStringLiteral(" - Synthèse de ruches");
    case InfosReine: return TitreProgramme + QStringLiteral(" - Reines");
    default: return TitreProgramme;
    }
}
