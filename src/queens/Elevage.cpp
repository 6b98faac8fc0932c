/*
 * Holds the rules of a queen-rearing session and its writes into a hive. A plan lives in the
 * hive's queen block: a packed transfer date that DateTransfert decodes, and flags holding the
 * incubator bit and the objective, plus a hive property for a breeder that keeps its queen.
 * GetActuel, Stade, GetPhase and GetAFaire turn that date, today and a slider position into a
 * status, a stage on a 15-step scale and its advice. Calendrier turns a model file into dated,
 * styled lines; ValideElevage, ArreteElevage and IntegreElevage write the plan and its visit
 * token, each marking the apiary modified.
 */
#include "queens/Elevage.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "model/Visite.h"
#include "settings/Dossiers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Day name and date ("mardi 20 Mai") of any real day, whether or not it
// lies within the years the program accepts for its records.
QString JourEtDateCalendrier(const QDate& d)
{
    // dayOfWeek runs from 1 (Monday) to 7, hence the minus one; the first of a month gets "er",
    // e.g. "samedi 1er" followed by the month name.
    static const char* const jours[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    if (!d.isValid())
        return {};
    return QString::fromLatin1(jours[d.dayOfWeek() - 1]) + QLatin1Char(' ') + QString::number(d.day())
           + (d.day() == 1 ? QStringLiteral("er") : QString()) + QLatin1Char(' ') + NomMois(d.month());
}

// A day date of the calendar date (0 when outside the years a day date holds).
TJourDate Jour(const QDate& d)
{
    return d.isValid() ? DateVersJour(d) : 0;
}

} // namespace

QStringList TextesObjectifs()
{
    // The index of each text is the objective number stored in the flags, used as radio button id
    // and by TokenElevage.
    return {QStringLiteral("Agrandir le rucher"), QStringLiteral("Remérer des colonies"),
            QStringLiteral("Agrandir et remérer"), QStringLiteral("A vendre")};
}

TPlanElevage LitPlan(const TFigure& ruche)
{
    TPlanElevage p;
    p.transfert = ruche.BlocReine[RnElevage];
    const quint16 drapeaux = ruche.BlocReine[RnDrapeaux];
    p.couveuse = drapeaux & BitCouveuse;
    // The objective sits in the MasqueObjectif bits, shifted down to give the index into
    // TextesObjectifs.
    p.objectif = (drapeaux & MasqueObjectif) >> DecalageObjectif;
    // Any value other than 1, a never-set property included, reads as false.
    p.gardeReine = ruche.PropRuche[ProprieteGardeReine] == 1;
    return p;
}

QDate DateTransfert(quint16 marque)
{
    if (marque == 0 || marque == MarqueElevageSansDate)
        return {};
    // Day in bits 0-4, month in bits 5-8, year as an offset from 2000 in the bits above; e.g.
    // offset 10, month 4, day 3 packs as 10*512 + 4*32 + 3 = 5251. Impossible fields such as month
    // 13 or day 0 give an invalid date.
    const int jour = marque & 31;
    const int mois = (marque >> 5) & 15;
    const int annee = 2000 + (marque >> 9);
    return QDate::isValid(annee, mois, jour) ? QDate(annee, mois, jour) : QDate();
}

// ---- Status -----------------------------------------------------------------

int GetActuel(quint16 marque, TJourDate aujourdhui)
{
    // 65535 is what a cleared queen block holds: no rearing either.
    if (marque == 0 || marque == 0xFFFF)
        return ElevAucun;
    const QDate debut = DateTransfert(marque);
    // A mark that decodes to no valid day, the no-date mark included, is a rearing still to come.
    if (!debut.isValid())
        return ElevAVenir;
    const qint64 jours = debut.daysTo(JourVersDate(aujourdhui));
    if (jours < 0)
        return ElevAVenir;
    // Days 0 to 16 after the transfer count as in progress; transfer plus 17 days is finished.
    return jours <= 16 ? ElevEnCours : ElevTermine;
}

QString TexteActuel(int actuel)
{
    switch (actuel) {
    case ElevAVenir:
        return QStringLiteral("Elevage à venir");
    case ElevEnCours:
        return QStringLiteral("Elevage en cours");
    case ElevTermine:
        return QStringLiteral("Elevage terminé");
    default:
        return QStringLiteral("Aucun élevage n'est planifié");
    }
}

// ---- Development scale ----------------------------------------------------

int Stade(int position, int incub)
{
    // Scales a slider position to a 15-step scale, truncating: with incub 16, position 8 gives
    // 120/16 = 7 and position 17 gives 15; with incub 14, position 15 gives 16, the emergence. A
    // zero or negative incub gives stage 0.
    return incub > 0 ? position * 15 / incub : 0;
}

QString GetPhase(int position, int incub)
{
    const int s = Stade(position, incub);
    const auto phase = [](const char* p, const char* detail) {
        return QStringLiteral("Stade ") + QString::fromUtf8(p) + QStringLiteral(" : ") + QString::fromUtf8(detail);
    };
    // The tests read upward, so each one only sees stages above the previous threshold; anything
    // past 15 is the emergence.
    if (s <= 1)
        return phase("embryonnaire", "Ponte de l'oeuf");
    if (s <= 3)
        return phase("embryonnaire", "Incubation de l'oeuf");
    if (s <= 8)
        return phase("larvaire", "Nourrissement des larves");
    if (s == 9)
        return phase("de prépupe (nymphose)", "Filage du cocon");
    if (s <= 11)
        return phase("de prépupe (nymphose)", "Repos");
    if (s == 12)
        return phase("nymphal", "Transformation larve -> nymphe");
    if (s <= 15)
        return phase("nymphal", "Nymphe");
    return QStringLiteral("Emergence : Naissance de la reine");
}

QStringList GetAFaire(int position, int incub, bool couveuse)
{
    // Stages without a case (0-2, 5, 6 and past 15) give an empty list.
    switch (Stade(position, incub)) {
    case 3:
        return {QStringLiteral("Insérer barette et cupules pour familiarisation")};
    case 4:
        return {QStringLiteral("Transfert de larves")};
    case 7:
        return {QStringLiteral("Récolte possible de C3J")};
    case 8:
        return {QStringLiteral("Vérifier l'absence d'operculation,"),
                QStringLiteral("garantie d'avoir greffé une larve de moins de 24h")};
    case 9:
        return {QStringLiteral("Vérifier l'operculation"), couveuse ? QStringLiteral("Placer la cellule en couveuse")
                                                                  : QStringLiteral("Poser éventuellement les cages (bigoudis)")};
    case 10:
    case 11:
    case 12:
    case 13:
        return {QStringLiteral("Cellule fragile, éviter tout déplacement")};
    case 14:
    case 15:
        return {QStringLiteral("Les cellules sont mûres: "), QStringLiteral("Récolte C10J ou C11J possible")};
    default:
        return {};
    }
}

QString TexteJour(int position, const QDate& transfert)
{
    // The offset is taken from the transfer position: that position gives "J", three past it
    // "J+3", two before it "J-2"; the date is added only for a valid transfer date.
    const int decalage = position - PositionTransfert;
    QString s = QStringLiteral("J");
    if (decalage > 0)
        s += QLatin1Char('+') + QString::number(decalage);
    else if (decalage < 0)
        s += QString::number(decalage);
    if (transfert.isValid())
        s += QStringLiteral(" : ") + JourEtDateCalendrier(transfert.addDays(decalage));
    return s;
}

QString TacheElevage(int jour, int incub)
{
    if (incub < IncubationMin || incub > IncubationMax)
        return {};
    // Day 1 maps to the transfer position (offset 0); the incubator variant is not used here, so
    // day 9 advises cages.
    const QStringList a = GetAFaire(jour + PositionTransfert - 1, incub, false);
    if (a.isEmpty())
        return {};
    QStringList lignes;
    for (const QString& l : a)
        lignes << l.trimmed();
    // Lines are trimmed and joined by spaces after " : ", e.g. " : Vérifier l'operculation Poser
    // éventuellement les cages (bigoudis)".
    return QStringLiteral(" : ") + lignes.join(QLatin1Char(' '));
}

// ---- Calendar ---------------------------------------------------------------

int DecalageModele(int n, int incub)
{
    // Models are written for 15 days. Longer incubations keep the offsets, while shorter ones
    // scale offsets 0..incub-1 by incub/15 and shift the others by incub-15. E.g. with incub 14:
    // n=10 gives 140/15 = 9, n=-3 gives -4 and n=20 gives 19.
    if (incub >= 15)
        return n;
    if (n >= 0 && n < incub)
        return n * incub / 15;
    return n + incub - 15;
}

QString NomModele(int objectif, bool couveuse)
{
    // E.g. ObjRemerer gives GRC.txt with the incubator and GR.txt without, ObjAgrandir GA.txt;
    // other objectives give G.txt whatever the incubator.
    QString nom = QStringLiteral("G");
    if (objectif == ObjAgrandir)
        nom += QLatin1Char('A');
    else if (objectif == ObjRemerer)
        nom += couveuse ? QStringLiteral("RC") : QStringLiteral("R");
    return nom + QStringLiteral(".txt");
}

QString CheminModele(const QString& nom)
{
    // A personal copy in the data folder wins over the factory model; empty when neither exists,
    // which LitModele turns into empty text.
    const QString donnees = CheminModeles() + nom;
    if (QFileInfo::exists(donnees))
        return donnees;
    const QString usine = CheminModelesUsine() + nom;
    return QFileInfo::exists(usine) ? usine : QString();
}

QString LitModele(const QString& chemin)
{
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // The bytes are decoded through Cp1252::Decode, not as UTF-8.
    return Cp1252::Decode(f.readAll());
}

QString NomStyle(StyleCalendrier s)
{
    switch (s) {
    case CalTitre:
        return QStringLiteral("titre");
    case CalVide:
        return QStringLiteral("vide");
    default:
        return QStringLiteral("ligne");
    }
}

QList<TLigneCalendrier> Calendrier(const QString& modele, const QDate& transfert, int incub)
{
    QString texte = modele;
    // Day markers, first every "J-", then every "J+"; the replacement stops
    // at the first day a day date cannot hold.
    bool arret = !transfert.isValid();
    for (const QChar signe : {QLatin1Char('-'), QLatin1Char('+')}) {
        // One or two digits only: in "J+123" the marker "J+12" is replaced and the "3" stays after
        // the date.
        const QRegularExpression marqueur(QStringLiteral("J\\") + signe + QStringLiteral("(\\d{1,2})"));
        for (int p = 0; !arret;) {
            const QRegularExpressionMatch m = marqueur.match(texte, p);
            if (!m.hasMatch())
                break;
            int n = m.captured(1).toInt();
            if (signe == QLatin1Char('-'))
                n = -n;
            // The model's offset is adjusted to the incubation length before it is added, e.g.
            // "J-3" with incub 14 lands 4 days before the transfer.
            const QDate jour = transfert.addDays(DecalageModele(n, incub));
            if (!Jour(jour)) {
                arret = true;
                // Once set, arret also skips the J+ pass, so every marker from this one on stays
                // as written.
                break;
            }
            const QString remplace = JourEtDateCalendrier(jour);
            texte.replace(m.capturedStart(), m.capturedLength(), remplace);
            // The search resumes after the inserted text, so a replacement is never scanned again.
            p = int(m.capturedStart() + remplace.size());
        }
    }
    // Abbreviations, whole words only ("C10J" stays as it is).
    static const QList<std::pair<QString, QString>> abreviations = {
        {QStringLiteral("RV"), QStringLiteral("reines vierges")},
        {QStringLiteral("5C"), QStringLiteral("5 cadres")},
        {QStringLiteral("C1"), QStringLiteral("cadre(s) de couvain")},
        {QStringLiteral("GR"), QStringLiteral("gelée royale")},
        {QStringLiteral("GAR"), QStringLiteral("grille à reine")},
        {QStringLiteral("CRs"), QStringLiteral("cellules royales")},
        {QStringLiteral("EAs"), QStringLiteral("essaims artificiels")},
        {QStringLiteral("RP"), QStringLiteral("reine en ponte")},
    };
    for (const auto& [court, long_] : abreviations) {
        // The lookarounds require no word character on either side: "C1" in "C10J" is followed by
        // "0" and is left alone; the Unicode option makes accented letters count as word
        // characters.
        const QRegularExpression mot(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(court)
                                         + QStringLiteral("(?!\\w)"),
                                     QRegularExpression::UseUnicodePropertiesOption);
        texte.replace(mot, long_);
    }

    QList<TLigneCalendrier> lignes;
    static const QRegularExpression sauts(QStringLiteral("\r\n|\r|\n"));
    // CRLF is tried before a lone CR, so Windows line ends give one break, not two.
    QStringList brutes = texte.split(sauts);
    // The line break ending the file opens no line of its own.
    if (!brutes.isEmpty() && brutes.last().isEmpty())
        brutes.removeLast();
    // Empty lines become CalVide, lines starting with "*" are dropped, lines starting with a space
    // or tab become titles with their whitespace trimmed, and any other line is kept whole as
    // CalLigne.
    for (const QString& l : brutes) {
        if (l.isEmpty())
            lignes.append(TLigneCalendrier{CalVide, {}});
        else if (l.startsWith(QLatin1Char('*')))
            continue;
        else if (l.startsWith(QLatin1Char(' ')) || l.startsWith(QLatin1Char('\t')))
            lignes.append(TLigneCalendrier{CalTitre, l.trimmed()});
        else
            lignes.append(TLigneCalendrier{CalLigne, l});
    }
    return lignes;
}

QString TexteCalendrier(const QList<TLigneCalendrier>& lignes)
{
    QStringList t;
    for (const TLigneCalendrier& l : lignes)
        t << (l.style == CalTitre ? QStringLiteral("\t\t\t") + l.texte : l.texte);
    return t.join(QLatin1Char('\n'));
}

// ---- Changes to the hive --------------------------------------------------

bool ControleOuverture(const TFigure* ruche, int incub)
{
    if (!ruche) {
        Ui().Message(MsgErreur,
                     QStringLiteral("Aucune ruche n'est sélectionnée pour l'élevage\rImpossible de continuer"));
        return false;
    }
    // Both refusals are reported to the user here, so callers only need to return.
    if (incub < IncubationMin || incub > IncubationMax) {
        Ui().Message(MsgErreur, QStringLiteral("La durée d'incubation est incorrecte: ") + QString::number(incub)
                                    + QStringLiteral(" jour") + Pluriel(incub)
                                    + QStringLiteral("\rRevoir les préférences\rImpossible de continuer"));
        return false;
    }
    return true;
}

bool ValideElevage(TOBox& box, TFigure& ruche, const TPlanElevage& plan)
{
    // Nothing is written and false is returned for an invalid date or an objective outside
    // 0..ObjVendre.
    if (!DateValide(plan.transfert) || plan.objectif < 0 || plan.objectif > ObjVendre)
        return false;
    box.Do();
    ruche.BlocReine[RnElevage] = plan.transfert;
    quint16& drapeaux = ruche.BlocReine[RnDrapeaux];
    // A queen block never filled holds 65535: no queen flag is set there.
    if (drapeaux == 0xFFFF)
        drapeaux = 0;
    // Only the MasqueOptionsElevage bits are rewritten; every other queen flag keeps its value.
    drapeaux = quint16((drapeaux & ~MasqueOptionsElevage) | (plan.couveuse ? BitCouveuse : 0)
                       | (plan.objectif << DecalageObjectif));
    ruche.PropRuche[ProprieteGardeReine] = plan.gardeReine ? 1 : 0;
    // The queen state is left untouched only when the breeder keeps its queen; otherwise it
    // becomes 6.
    if (!plan.gardeReine)
        ruche.BlocReine[RnEtat] = 6;
    box.Modified = true;
    if (box.Redessiner)
        box.Redessiner();
    return true;
}

void ArreteElevage(TOBox& box, TFigure& ruche)
{
    box.Do();
    ruche.BlocReine[RnElevage] = 0;
    // A cleared block (65535) is left as is, so stopping never turns it into a set of flags.
    if (ruche.BlocReine[RnDrapeaux] != 0xFFFF)
        ruche.BlocReine[RnDrapeaux] &= quint16(~MasqueOptionsElevage);
    // Mirrors ValideElevage: a queen-keeping breeder only loses that property, while any other
    // hive gets state 6.
    if (ruche.PropRuche[ProprieteGardeReine] == 1)
        ruche.PropRuche[ProprieteGardeReine] = 0;
    else
        ruche.BlocReine[RnEtat] = 6;
    box.Modified = true;
    if (box.Redessiner)
        box.Redessiner();
}

QString TokenElevage(int session, const TPlanElevage& plan)
{
    // Fields are separated by spaces: "0", the session, the transfer mark, three "_", then "X" or
    // "_" for the incubator, then the objective text, which may hold spaces itself; an
    // out-of-range objective gives empty text. E.g. session 3, mark 5251, incubator, objective 1
    // gives "0 3 5251 _ _ _ X Remérer des colonies".
    return QStringLiteral("0 ") + QString::number(session) + QLatin1Char(' ') + QString::number(plan.transfert)
           + QStringLiteral(" _ _ _ ") + (plan.couveuse ? QStringLiteral("X ") : QStringLiteral("_ "))
           + TextesObjectifs().value(plan.objectif);
}

bool TexteAvecTokenE(const QString& texteVisite)
{
    TVisite v;
    v.LitTexte(texteVisite);
    return PositionToken(v.Pool, QLatin1Char('E')) >= 0;
}

bool IntegreElevage(TOBox& box, TFigure& ruche, const TPlanElevage& plan)
{
    TVisite v;
    // A missing visit is started cleared, with the transfer day as its date.
    const bool existe = ruche.Visites.vGet(plan.transfert, v) != AucunIndex;
    if (!existe) {
        v.Clear(true);
        v.VisData.dw[0] = plan.transfert;
    }
    // The session number is one past what getNumElev returns for that day.
    QString token = TokenElevage(box.getNumElev(plan.transfert) + 1, plan);
    if (PositionToken(v.Pool, QLatin1Char('E')) >= 0) {
        // A session already recorded that day keeps what the visit editor
        // wrote: number, strain, cups, accepted cells, destinations.
        QStringList ancien = v.GetToken(QLatin1Char('E')).split(QLatin1Char(' '));
        // Padding to 8 fields lets a short token take the overwritten fields; the session in field
        // 1, fields 3-5 and field 7 onward keep the editor's values.
        while (ancien.size() < 8)
            ancien << QStringLiteral("_");
        ancien[0] = QStringLiteral("0");
        ancien[2] = QString::number(plan.transfert);
        ancien[6] = plan.couveuse ? QStringLiteral("X") : QStringLiteral("_");
        token = ancien.join(QLatin1Char(' '));
    }
    v.SetToken(QLatin1Char('E'), token);
    // The visit is stored, then the apiary's dates are updated from the hive and the document is
    // marked modified; the result tells whether the visit already existed.
    ruche.EnregistreVisite(v);
    box.AddDates(ruche);
    box.Modified = true;
    return existe;
}
