/*
 * Models one hive: its kind and map symbol, queen block, property and frame bytes, super history
 * and visits. It also builds the French texts shown for them and reads and writes its binary
 * record. The symbol is a list of x,y byte pairs in Dessin: SetDessin fills it from fixed
 * templates, Tourner rotates it, and Points reads it back up to the first x of 0. Several property
 * bytes hold two 4-bit counts, previous and current. The super history is kept in Hausses as short
 * codes, converted to and from readable lines. LoadFromStream reads every stored format version,
 * while SaveToStream writes only the newest layout.
 */
#include "model/Figure.h"

#include "core/Dialogue.h"
#include "model/DateStack.h"
#include "model/Proprietaire.h"
#include "core/Decimal16.h"
#include "core/Textes.h"
#include "model/Vocabulaires.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

using Gabarit = std::initializer_list<std::pair<int, int>>;

// Outline templates, their points joined in order. R and T trace a rectangle and then a line
// across it, T being narrower (x 23 to 47 against 14 to 55).
const Gabarit GabaritR = {{14, 60}, {14, 11}, {55, 11}, {55, 60}, {14, 60}, {14, 55}, {55, 55}};
const Gabarit GabaritT = {{23, 60}, {23, 11}, {47, 11}, {47, 60}, {23, 60}, {23, 55}, {47, 55}};
// N has cut corners and a notch in its y 53 edge.
const Gabarit GabaritN = {{24, 53}, {22, 51}, {22, 20}, {24, 18}, {46, 18}, {48, 20}, {48, 51},
                          {46, 53}, {38, 53}, {38, 50}, {32, 50}, {32, 53}, {24, 53}, {22, 51}};

// The template of a kind and the shift of its x; false for an unknown kind.
bool GabaritDe(QChar kind, const Gabarit*& g, int& dx)
{
    // G and D reuse the T template moved sideways: T's x of 23 becomes 49 for G and 2 for D. g is
    // left unchanged when false is returned.
    dx = 0;
    switch (kind.unicode()) {
    case 'R': g = &GabaritR; return true;
    case 'T': g = &GabaritT; return true;
    case 'G': g = &GabaritT; dx = 26; return true;
    case 'D': g = &GabaritT; dx = -21; return true;
    case 'N': g = &GabaritN; return true;
    default: return false;
    }
}

quint8 Octet(double v)
{
    // Rounds to the nearest integer and clamps to 0..255, so a rotated point outside the byte
    // range lands on the border.
    return quint8(qBound(0L, std::lround(v), 255L));
}

// Name of a super in a history line: after the action, up to a blank.
QString NomHausse(const QString& ligne, QChar action)
{
    // The name is the text after the first action sign, cut at the next blank: "12/05 +H3 x" gives
    // "H3".
    const qsizetype p = ligne.indexOf(action);
    if (p < 0)
        return {};
    QString nom = ligne.mid(p + 1);
    static const QRegularExpression blanc(QStringLiteral("[ \t]"));
    const qsizetype f = nom.indexOf(blanc);
    if (f >= 0)
        nom.truncate(f);
    // Lines edited by hand quote the name.
    return nom.remove(QLatin1Char('"'));
}

QStringList LignesHistorique(const QString& h)
{
    // Accepts CRLF, CR or LF endings and drops empty lines.
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    return h.split(saut, Qt::SkipEmptyParts);
}

const QString& Saut2()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}

// Feeder code for PropRuche[PrNourrisseur] values 1 to 4; 0 and any other value give none.
QString CodeNourrisseur(int n)
{
    switch (n) {
    case 1: return QStringLiteral("N.C");
    case 2: return QStringLiteral("NCC");
    case 3: return QStringLiteral("N.E");
    case 4: return QStringLiteral("NGG");
    default: return {};
    }
}

// Frames seen, as their list shows them: "Aucun", "1" to "12" and, for
// brood, the fractions "1/4" … "3 x 1/2". Empty past the list.
QString CadresVus(int index, bool couvain, const QString& quoi)
{
    static const QStringList fractions{QStringLiteral("1/4"), QStringLiteral("2 x 1/4"), QStringLiteral("1/2"),
                                       QStringLiteral("2 x 1/2"), QStringLiteral("3 x 1/4"), QStringLiteral("3 x 1/2")};
    QString entree;
    bool pluriel = false;
    // Index 0 to 12 means whole frames. Index 13 to 18 means brood fractions, fractions[index -
    // 13], and only when couvain is set; anything else is empty.
    if (index == 0) {
        entree = QStringLiteral("Aucun");
    } else if (index <= 12) {
        entree = QString::number(index);
        pluriel = index >= 2;
    } else if (couvain && index <= 18) {
        entree = fractions.at(index - 13);
        // "2 x 1/4", "2 x 1/2", "3 x 1/4", "3 x 1/2" are several pieces.
        pluriel = index != 13 && index != 15;
    } else {
        return {};
    }
    // quoi takes the same plural s, so index 3 with " de couvain vu" gives "3 cadres de couvain
    // vus".
    const QString s = pluriel ? QStringLiteral("s") : QString();
    return entree + QStringLiteral(" cadre") + s + quoi + s;
}

QString TextePartition(bool gauche, int valeur)
{
    QString s = QStringLiteral("Partition ") + (gauche ? QStringLiteral("gauche ") : QStringLiteral("droite "));
    if (valeur == 0)
        return s + QStringLiteral("enlevée");
    return s + QStringLiteral("placée en position ") + QString::number(valeur);
}

} // namespace

// Accepts both the letter and the digit code of a kind; anything else, '1' included, is 'R'.
QChar TypeRuche(QChar c)
{
    switch (c.unicode()) {
    case '2': case 'T': return QLatin1Char('T');
    case '3': case 'G': return QLatin1Char('G');
    case '4': case 'N': return QLatin1Char('N');
    case '5': case 'D': return QLatin1Char('D');
    default: return QLatin1Char('R');
    }
}

QChar TypeRuche(int numero)
{
    // Only 0 to 9 go through the digit form; any other number is 'R'.
    return numero >= 0 && numero <= 9 ? TypeRuche(QChar(QLatin1Char(char('0' + numero))))
                                      : QLatin1Char('R');
}

// The reverse of the digit form, with 'R' as 1.
int NumeroType(QChar cTyp)
{
    switch (TypeRuche(cTyp).unicode()) {
    case 'T': return 2;
    case 'G': return 3;
    case 'N': return 4;
    case 'D': return 5;
    default: return 1;
    }
}

QString MotType(QChar cTyp, bool pluriel)
{
    switch (TypeRuche(cTyp).unicode()) {
    case 'T': return pluriel ? QStringLiteral("ruchettes") : QStringLiteral("ruchette");
    case 'G':
    // Both half kinds share one word, with no plural.
    case 'D': return QStringLiteral("demie biruche");
    case 'N': return pluriel ? QStringLiteral("nuclei") : QStringLiteral("nucleus");
    default: return pluriel ? QStringLiteral("ruches") : QStringLiteral("ruche");
    }
}

TFigure::TFigure(TProprietaire* owner) : Owner(owner)
{
    // Every bit of q is set: visits are cleared, the model is reset and the symbol is redrawn.
    reSet(255);
}

bool TFigure::Sud() const
{
    // Without an owner the hive counts as northern.
    return Owner && Owner->Latitude() < 0;
}

// q bits: 1 redraws the symbol from cTyp, 2 clears the visits, and 4 also resets the model byte,
// which is otherwise kept across the 255 fill. Everything else returns to its defaults on each
// call.
void TFigure::reSet(int q)
{
    clearReine();
    // This overrides the state 6 set by clearReine, so a reset hive ends with queen state 0xFFFF.
    BlocReine[RnEtat] = 0xFFFF;
    const quint8 modele = PropRuche[PrModele];
    // 255 marks a byte as unset; its two nibbles of 15 read as unset counts in getP4.
    PropRuche.fill(255);
    if (!(q & 4))
        PropRuche[PrModele] = modele;
    // Nibbles 0 previous and 1 current.
    PropRuche[PrCorps] = 1;
    PropRuche[PrCadresCorps] = 10;
    PropRuche[PrHausses] = 0;
    PropRuche[PrGrilles] = 0;
    PropRuche[PrNourrisseur] = 0;
    PropRuche[PrPartitionGauche] = 0;
    PropRuche[PrPartitionDroite] = 0;
    PropRuche[PrCadresHausse] = 9;
    Cadres.fill(0);
    if (q & 2)
        Visites.Clear();
    if (q & 1)
        SetDessin(cTyp);
    OldNames.clear();
    Hausses.clear();
}

void TFigure::clearReine()
{
    BlocReine.fill(0);
    BlocReine[RnEtat] = 6;
}

// Year offset (date bits 9 to 14, as in AnDe), plus one when anticipated, modulo 5; blanc forces
// 1. Year offset 23 gives 3, or 4 when anticipated.
int IndexMarquage(TJourDate naissance, bool anticipe, bool blanc)
{
    if (blanc)
        return 1;
    const int an = (naissance & 0x7FFF) >> 9;
    return (an + (anticipe ? 1 : 0)) % 5;
}

quint16 TFigure::EtatReinePresente(bool blanc) const
{
    const TJourDate naissance = BlocReine[RnNaissance] & 0x7FFF;
    // 10 is the state that InfoReine shows as a queen of unknown birth date.
    if (!DateValide(naissance))
        return 10;
    return quint16(IndexMarquage(naissance, BlocReine[RnDrapeaux] & RnAnticipe, blanc));
}

void TFigure::ChercheRace()
{
    const int r = BlocReine[RnRace];
    // Race 0 means none; otherwise the name is entry r of the race list.
    RaceReine = r >= 1 ? Entree(ListeRaces(), r) : QString();
}

int TFigure::getCad(int h)
{
    // h 0 is the body and any other value the supers. A count of 0 or over 12 is replaced in the
    // record itself by the default, 10 for the body or 9 for supers.
    const int octet = h == 0 ? PrCadresCorps : PrCadresHausse;
    if (PropRuche[octet] == 0 || PropRuche[octet] > 12)
        PropRuche[octet] = h == 0 ? 10 : 9;
    return PropRuche[octet];
}

// The high nibble holds the previous count and the low nibble the current one. 15 means unset and
// reads as 1 for PrCorps, 0 otherwise. So 0x23 gives 2 with avant and 3 without, and 0xFF gives 0
// for PrHausses.
int TFigure::getP4(int id, bool avant) const
{
    const quint8 o = PropRuche.at(id);
    const int n = avant ? o >> 4 : o & 15;
    if (n == 15)
        return id == PrCorps ? 1 : 0;
    return n;
}

bool TFigure::setP4(int id, int n)
{
    if (n >= 15 || n < 0) {
        QString quoi;
        if (id == PrCorps)
            quoi = QStringLiteral("corps");
        else if (id == PrHausses)
            quoi = QStringLiteral("hausses");
        else if (id == PrGrilles)
            quoi = QStringLiteral("grilles à reine");
        Ui().Message(MsgAvertissement, QStringLiteral("Le nombre de ") + quoi + QStringLiteral("est limité à 8\r\r")
                                           + QStringLiteral("Impossible d'en ajouter.."));
        return false;
    }
    // The current count moves to the high nibble and n becomes current: 0x23 with n 5 gives 0x35.
    // Values of 15 and above are refused, since 15 means unset.
    PropRuche[id] = quint8(((PropRuche[id] & 15) << 4) | n);
    return true;
}

void TFigure::CopyToOld(int id)
{
    // Makes the previous count equal the current one: 0x35 becomes 0x55.
    PropRuche[id] = quint8(((PropRuche[id] & 15) << 4) | (PropRuche[id] & 15));
}

bool TFigure::SetDessin(QChar kind)
{
    const Gabarit* g = nullptr;
    int dx = 0;
    if (!GabaritDe(kind, g, dx))
        return false;
    // In the southern hemisphere the symbol is flipped vertically, y becoming 70 - y, so 60 gives
    // 10.
    const bool sud = Sud();
    // Cleared first, so the zero after the last point ends the outline for Points.
    Dessin.fill(0);
    int i = 0;
    for (const auto& [x, y] : *g) {
        Dessin[i++] = quint8(x + dx);
        Dessin[i++] = quint8(sud ? 70 - y : y);
    }
    return true;
}

bool TFigure::Tourner(int angle)
{
    // Works from the template, not the current Dessin, so each call sets an absolute angle and
    // turns never add up. angle is in steps of pi/60, which is 3 degrees: 30 is a quarter turn. N,
    // R and T all have dx 0, so dx0 is not needed.
    if (cTyp != QLatin1Char('N') && cTyp != QLatin1Char('R') && cTyp != QLatin1Char('T'))
        return false;
    const Gabarit* g = nullptr;
    int dx0 = 0;
    GabaritDe(cTyp, g, dx0);
    const double a = angle * M_PI / 60;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = LargeurSymbole / 2.0, cy = (HauteurSymbole - 4) / 2.0;
    Dessin.fill(0);
    int i = 0;
    for (const auto& [x, y] : *g) {
        // y is shifted down by 2 before rotating about (LargeurSymbole/2, (HauteurSymbole-4)/2).
        // At angle 0 a point keeps its x, and its y becomes 2*cy - y - 2.
        const double dx = x - cx, dy = (y + 2) - cy;
        // x stays at least 1: a point of x 0 would end the outline.
        Dessin[i++] = qMax<quint8>(1, Octet(cx + dx * c + dy * s));
        Dessin[i++] = Octet(cy + dx * s - dy * c);
    }
    return true;
}

bool TFigure::Orientable()
{
    // G and D cannot be turned. The user may switch the hive to the T symbol, which can.
    if (cTyp == QLatin1Char('G') || cTyp == QLatin1Char('D')) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Les biruches ne sont pas orientables.\rJuxtaposer 2 symboles de ruchette.\r\rUtiliser le symbole de ruchette ?"))
            == RepOui) {
            cTyp = QLatin1Char('T');
            SetDessin(cTyp);
        }
    }
    return cTyp == QLatin1Char('N') || cTyp == QLatin1Char('R') || cTyp == QLatin1Char('T');
}

QList<QPoint> TFigure::Points() const
{
    QList<QPoint> l;
    // Stops at the first x of 0 or at the end of the array.
    for (int i = 0; i + 1 < int(Dessin.size()) && Dessin[i] != 0; i += 2)
        l.append(QPoint(Dessin[i], Dessin[i + 1]));
    return l;
}

bool TFigure::isDivisible() const
{
    // Only 'R' hives whose model is one of these numbers.
    const int m = PropRuche[PrModele];
    return cTyp == QLatin1Char('R') && (m == 9 || m == 17 || m == 23 || m == 24);
}

bool TFigure::isWarre() const
{
    return cTyp == QLatin1Char('R') && PropRuche[PrModele] == 24;
}

void TFigure::EnregistreVisite(const TVisite& v)
{
    // The visit is stored under its date dw[0]. The owner's visit-date list is passed along when
    // there is an owner, and nullptr otherwise.
    Visites.vSet(v.VisData.dw[0], v, Owner ? Owner->DatesVisites() : nullptr);
}

QString TFigure::listeHausses() const
{
    // Each name appears once, in order of first appearance, whether put on or taken off, joined
    // with CRLF.
    QStringList noms;
    for (const QString& l : LignesHistorique(Hausses)) {
        // A line containing '+' is read as putting on, even if it also contains '-'.
        const QString nom = NomHausse(l, l.contains(QLatin1Char('+')) ? QLatin1Char('+') : QLatin1Char('-'));
        if (!nom.isEmpty() && !noms.contains(nom))
            noms.append(nom);
    }
    return noms.join(Saut2());
}

QStringList TFigure::HaussesPosees() const
{
    // A name taken off on any line is left out, even when another line puts it on.
    QStringList posees, retirees;
    for (const QString& l : LignesHistorique(Hausses)) {
        if (l.contains(QLatin1Char('+')))
            posees.append(NomHausse(l, QLatin1Char('+')));
        else if (l.contains(QLatin1Char('-')))
            retirees.append(NomHausse(l, QLatin1Char('-')));
    }
    // Whole names: taking H1 off says nothing of H10.
    QStringList l;
    for (const QString& n : posees)
        if (!n.isEmpty() && !retirees.contains(n) && !l.contains(n))
            l.append(n);
    return l;
}

void TFigure::CodeHausse(const QString& a)
{
    // Long phrases become the short codes: "+*" and "-*" for haussette, "+" and "-" for hausse. A
    // quote right before a CR is dropped too.
    QString h = a;
    h.replace(QStringLiteral(" pose haussette "), QStringLiteral("+*"));
    h.replace(QStringLiteral(" dépose haussette "), QStringLiteral("-*"));
    h.replace(QStringLiteral(" pose hausse "), QStringLiteral("+"));
    h.replace(QStringLiteral(" dépose hausse "), QStringLiteral("-"));
    h.replace(QStringLiteral("\"\r"), QStringLiteral("\r"));
    Hausses = h;
}

QString TFigure::DeCodeHausse(int annee) const
{
    QString h = Hausses;
    h.remove(QStringLiteral("--- Sommets de piles ---"));
    h.remove(QStringLiteral("----- Autres hausses -----"));
    // Quotes are removed first, so each name gets exactly one opening quote from the expansions
    // and one closing quote below.
    h.remove(QLatin1Char('"'));
    // "+*" and "-*" must be expanded before "+" and "-". Otherwise they would leave " pose hausse
    // \"*".
    h.replace(QStringLiteral("+*"), QStringLiteral(" pose haussette \""));
    h.replace(QStringLiteral("+"), QStringLiteral(" pose hausse \""));
    h.replace(QStringLiteral("-*"), QStringLiteral(" dépose haussette \""));
    h.replace(QStringLiteral("-"), QStringLiteral(" dépose hausse \""));
    static const QRegularExpression espaces(QStringLiteral(" {2,}"));
    QStringList sortie;
    for (QString l : LignesHistorique(h)) {
        // annee 0 keeps every line. Otherwise a line is kept only when it contains "/" followed by
        // the year, as in "/2024".
        if (annee != 0 && !l.contains(QLatin1Char('/') + QString::number(annee)))
            continue;
        l.replace(espaces, QStringLiteral(" "));
        const QString jour = Mot(1, l, 2);
        QStringList jma = Mot(2, l, 2).split(QLatin1Char('/'));
        // Day and month are padded to two digits, so "3/7/2024" becomes "03/07/2024".
        for (int i = 0; i < 2 && i < jma.size(); ++i)
            jma[i] = jma[i].rightJustified(2, QLatin1Char('0'));
        QString reste = Mot(3, l, 3);
        const qsizetype q = reste.indexOf(QLatin1Char('"'));
        if (q >= 0) {
            static const QRegularExpression finMot(QStringLiteral("[ \t]"));
            // The closing quote goes at the first blank after the opening quote, or at the end of
            // the text.
            qsizetype f = reste.indexOf(finMot, q + 1);
            if (f < 0)
                f = reste.size();
            reste.insert(f, QLatin1Char('"'));
        }
        // The first piece is padded to nine characters so the dates line up.
        l = jour.leftJustified(9, QLatin1Char(' ')) + jma.join(QLatin1Char('/')) + QLatin1Char(' ') + reste;
        l = l.trimmed();
        if (!l.isEmpty())
            sortie.append(l);
    }
    return sortie.join(Saut2());
}

QString TFigure::InfoReine(const QString& sep) const
{
    // A separator of "\r" selects the long wording; any other gives the short one.
    const bool long_ = sep == QStringLiteral("\r");
    const QString indent = long_ ? QStringLiteral("   ") : QStringLiteral(" ");
    const int etat = BlocReine[RnEtat];
    // The low three bits of RnDrapeaux index the filiation list.
    const QString filiation = Entree(ListeFiliations(), BlocReine[RnDrapeaux] & 7);
    switch (etat) {
    // States 5 to 10 have fixed texts and states above 10 give nothing; states 0 to 4 go on to
    // describe a present queen.
    case 5:
        if (long_)
            return QStringLiteral("Cellule royale de race ") + RaceReine + QStringLiteral(", de filiation ") + filiation + sep;
        return QStringLiteral("CR ") + RaceReine + QLatin1Char(' ') + QLatin1Char('(') + filiation + QLatin1Char(')') + sep;
    case 6: return QStringLiteral("Ruche orpheline");
    case 7: return QStringLiteral("Ruche bourdonneuse");
    case 8: return QStringLiteral("Elevage royal dans ") + NomR;
    case 9: return QStringLiteral("Ruche orpheline mais oeufs vus");
    case 10: return QStringLiteral("Avec reine. Date de naissance inconnue");
    default: break;
    }
    if (etat > 10)
        return {};
    QString s = QStringLiteral("Reine ");
    if (!RaceReine.isEmpty() && BlocReine[RnRace] >= 1) {
        if (long_)
            s += QStringLiteral("de race ") + RaceReine;
        else
            s += RaceReine.left(RaceReine.indexOf(QLatin1Char('('))).trimmed();
    }
    if ((BlocReine[RnDrapeaux] & 7) != 0 && !filiation.isEmpty())
        s += long_ ? QStringLiteral(", de filiation ") + filiation : QLatin1Char('{') + filiation + QLatin1Char('}');
    const TJourDate naissance = BlocReine[RnNaissance] & 0x7FFF;
    if (naissance != 0) {
        if (long_)
            s += sep;
        s += indent;
        // Flag 8 of RnDrapeaux marks a virgin queen.
        if (BlocReine[RnDrapeaux] & 8)
            s += QStringLiteral("(vierge) ");
        s += QStringLiteral("née le ") + DateTexte(naissance, 1, QLatin1Char('/'));
    }
    const int lettre = BlocReine[RnLettreSouche];
    const int numero = BlocReine[RnNumeroSouche];
    // Printed as letter and number: 'B' and 12 give "issue de B12".
    if (lettre >= 'A' && lettre <= 'Z' && numero >= 1 && numero <= 999)
        s += sep + indent + QStringLiteral("issue de ") + QChar(lettre) + QString::number(numero);
    const QString num = buildNumRn();
    if (!num.isEmpty())
        s += sep + indent + QStringLiteral("numéro, hérédité: ") + num;
    // Only the text before the first backtick is shown; with no backtick, left(-1) gives the whole
    // string.
    const QString attributs = attribRn.left(attribRn.indexOf(QLatin1Char('`')));
    if (!attributs.isEmpty())
        s += sep + sep + attributs;
    return s;
}

QString TFigure::buildNumRn() const
{
    // The result is RnAncetre-RnSouche-RnNumero, with "?" for a word of 0 or 0xFFFF: 0, 12 and 5
    // give "?-12-5". It is empty when RnNumero is outside 1 to 9999.
    const int n = BlocReine[RnNumero];
    if (n < 1 || n > 9999)
        return {};
    auto texte = [](quint16 v) { return v == 0 || v == 0xFFFF ? QStringLiteral("?") : QString::number(v); };
    return texte(BlocReine[RnAncetre]) + QLatin1Char('-') + texte(BlocReine[RnSouche]) + QLatin1Char('-') + QString::number(n);
}

QString TFigure::InfoRuche(int ageOp, bool rne, QChar nl) const
{
    // Lines are joined with nl. The equipment summary appears only for 'R' hives with a model of 1
    // to 30. ageOp 0 prints no dates, 2 prints absolute dates, and any other value gives ages
    // counted back from today. rne adds the short queen text.
    QString s;
    const int modele = PropRuche[PrModele];
    if (cTyp == QLatin1Char('R') && modele >= 1 && modele <= 30) {
        const QStringList modeles = Owner ? Owner->Modeles() : ModelesRuches();
        s += QStringLiteral("Ruche ") + Entree(modeles, modele);
        const int corps = getP4(PrCorps);
        if (corps >= 1 && corps <= 8)
            s += QStringLiteral(", ") + QString::number(corps) + QStringLiteral(" corps");
        // Defaults the same way as getCad, without writing back.
        int cadres = PropRuche[PrCadresCorps];
        if (cadres == 0 || cadres > 12)
            cadres = 10;
        s += QStringLiteral(", ") + QString::number(cadres) + QStringLiteral(" cadre") + Pluriel(cadres) + QLatin1Char(' ');
        QStringList partitions;
        // Partition bytes of 0 (removed) and 255 (unset) are not listed.
        for (int p : {PrPartitionGauche, PrPartitionDroite})
            if (PropRuche[p] != 0 && PropRuche[p] != 255)
                partitions << QString::number(PropRuche[p]);
        if (!partitions.isEmpty())
            s += QStringLiteral(", partition en position ") + partitions.join(QStringLiteral(" et "));
        const int hausses = getP4(PrHausses);
        if (hausses >= 1 && hausses <= 14) {
            s += QStringLiteral(", ") + QString::number(hausses) + QStringLiteral(" hausse") + Pluriel(hausses) + QLatin1Char(' ');
            const QStringList posees = HaussesPosees();
            if (!Hausses.isEmpty() && !posees.isEmpty())
                s += QStringLiteral(": \"") + posees.join(QLatin1Char(',')) + QLatin1Char('"');
        }
        const int grilles = getP4(PrGrilles);
        const QString nourrisseur = CodeNourrisseur(PropRuche[PrNourrisseur]);
        if (grilles > 0) {
            s += QStringLiteral(" avec ") + QString::number(grilles) + QStringLiteral(" GAR");
            if (!nourrisseur.isEmpty())
                s += QStringLiteral(" et ") + nourrisseur;
        } else if (!nourrisseur.isEmpty()) {
            s += QStringLiteral(" avec ") + nourrisseur;
        }
        if (rne)
            s += nl + InfoReine(QStringLiteral(","));
        s += nl;
    }

    // The newest value of each slot, with how long ago it was seen.
    std::array<bool, 9> octetVu{};
    std::array<bool, 10> motVu{};
    const TJourDate aujourdhui = Aujourdhui();
    // Visits are walked from last to first. A slot whose byte is 255, or whose word is 0 or
    // 0xFFFF, counts as not recorded, so an older visit can still fill it. When ageOp is nonzero,
    // a date line is written for each visit with a valid date.
    for (qsizetype i = Visites.Items.size() - 1; i >= 0; --i) {
        const TVisData& v = Visites.Items.at(i);
        const TJourDate d = v.dw[0];
        if (ageOp != 0 && DateValide(d)) {
            if (ageOp == 2)
                s += QStringLiteral(" le ") + DateTexte(d, 4, QLatin1Char('/')) + nl;
            else if (d == aujourdhui)
                s += QStringLiteral(" aujourd'hui") + nl;
            else
                s += QStringLiteral(" il y a ") + DureeTexte(false, JourVersDate(d)) + nl;
        }
        for (int k = 0; k <= 8; ++k) {
            if (octetVu[k] || v.db[k] >= 255)
                continue;
            octetVu[k] = true;
            const int n = v.db[k];
            QString t;
            switch (k) {
            case 0:
            case 1:
                // Partition values above 15 are not shown.
                if (n <= 15)
                    t = TextePartition(k == 0, n);
                break;
            case 2:
            case 5:
                t = CadresVus(n, k == 2, k == 2 ? QStringLiteral(" de couvain vu") : QStringLiteral(" de provisions vu"));
                if (!t.isEmpty())
                    t += QLatin1Char(' ');
                break;
            case 8:
                // Occupied frames are shown only up to 25.
                if (n <= 25)
                    t = QString::number(n) + QStringLiteral(" cadre") + Pluriel(n) + QStringLiteral(" occupé") + Pluriel(n);
                break;
            default: break;
            }
            if (!t.isEmpty())
                s += t + nl;
        }
        for (int k = 6; k <= 8; ++k) {
            if (motVu[k] || v.dw[k] == 0 || v.dw[k] == 0xFFFF)
                continue;
            motVu[k] = true;
            if (k == 6)
                s += QStringLiteral("Pesée") + QStringLiteral(": ") + DecimalTexte(v.dw[k]) + QStringLiteral(" kg") + nl;
            else if (k == 8)
                s += DecimalTexte(v.dw[k]) + QStringLiteral(" kg de miel récolté") + nl;
        }
    }
    const TJourDate elevage = BlocReine[RnElevage];
    if (DateValide(elevage))
        s += QStringLiteral("Elevage de reines (transfert de larves) à patir du ") + DateTexte(elevage, 0, QLatin1Char('/')) + nl;
    // The text for a hive with nothing to show; its trailing space falls to the chop below.
    if (s.isEmpty() && !rne)
        s = QStringLiteral(";Aucune donnée ");
    // Removes the last nl, or that trailing space; on an empty s chop does nothing.
    s.chop(1);
    return s;
}

// ---- Stored record ------------------------------------------------------

namespace {

// Copies at most N of the n bytes. When n is larger than N, only N bytes are taken from the
// stream.
template <std::size_t N>
void LitOctets(ByteReader& ms, std::array<quint8, N>& dest, int n)
{
    const int k = qMin<int>(n, int(N));
    if (const char* p = ms.lit(k)) // in place, nothing copied
        std::memcpy(dest.data(), p, size_t(k));
}

} // namespace

bool TFigure::LoadFromStream(ByteReader& ms, int v, int versionVisites)
{
    // v is the record's format version and versionVisites that of its visit list. reSet(2 | 4)
    // clears the visits and the model but leaves the symbol alone, since Dessin is read below.
    reSet(2 | 4);
    Pos.setX(ms.i16());
    Pos.setY(ms.i16());
    cTyp = TypeRuche(QChar(ms.u8()));
    // Before v13 the name is a short string of length 4.
    NomR = v >= 13 ? ms.chaine() : ms.chaineCourte(4);
    Dessin.fill(0);
    LitOctets(ms, Dessin, v >= 3 ? 32 : 17);
    BlocReine.fill(0);
    // Queen words per version: 4 in v1, 8 in v2 to v4, 11 in v5 and 12 from v6; any words not read
    // stay 0.
    const int motsReine = v == 1 ? 4 : v <= 4 ? 8 : v == 5 ? 11 : 12;
    for (int i = 0; i < motsReine; ++i)
        BlocReine[i] = ms.u16();
    ColRuche = ms.u32();
    // idRempliss and idContour are present only from v6. Earlier records hold 1 or 2 bytes here,
    // which are skipped.
    if (v <= 3) {
        ms.skip(1);
    } else if (v <= 5) {
        ms.skip(2);
    } else {
        idRempliss = ms.u8();
        idContour = ms.u8();
    }
    // Records up to v10 have two more bytes here, which are skipped.
    if (v <= 10)
        ms.skip(2);
    // Property bytes: 11 up to v5, 12 up to v10, 15 after that. Any bytes not read keep reSet's
    // defaults.
    LitOctets(ms, PropRuche, v <= 5 ? 11 : v <= 10 ? 12 : 15);
    if (v >= 12)
        LitOctets(ms, Cadres, 60);
    if (v >= 13)
        OldNames = ms.chaine();
    else if (v >= 6)
        OldNames = ms.chaineCourte(64);
    if (v >= 9)
        Hausses = ms.chaine();
    // Records from v11 to v13 hold one more string, read and dropped to keep the stream aligned.
    if (v >= 11 && v <= 13)
        ms.chaine();
    Visites.LoadFromStream(ms, versionVisites);
    if (v >= 15)
        attribRn = ms.chaine();
    ChercheRace();
    // Records before v15 get their unset partitions filled in from the visits.
    if (v <= 14)
        CompletePartitions();
    // Fails on a stream error or an empty hive name.
    return ms.ok() && !NomR.isEmpty();
}

void TFigure::SaveToStream(ByteWriter& ms) const
{
    // Writes only the newest layout: long-form name, whole arrays, both ids and no skipped bytes.
    // The order follows LoadFromStream's reading for versions 15 and up.
    ms.i16(qint16(Pos.x()));
    ms.i16(qint16(Pos.y()));
    ms.u8(quint8(cTyp.toLatin1()));
    ms.chaine(NomR);
    for (quint8 b : Dessin)
        ms.u8(b);
    for (quint16 w : BlocReine)
        ms.u16(w);
    ms.u32(ColRuche);
    ms.u8(idRempliss);
    ms.u8(idContour);
    for (quint8 b : PropRuche)
        ms.u8(b);
    for (quint8 b : Cadres)
        ms.u8(b);
    ms.chaine(OldNames);
    ms.chaine(Hausses);
    Visites.SaveToStream(ms);
    ms.chaine(attribRn);
}

void TFigure::CompletePartitions()
{
    // For each side still at 255 (0 left, 1 right), takes the latest visit value of 15 or less,
    // walking from the end. When there is none, the side gets 0 (removed).
    for (int cote = 0; cote < 2; ++cote) {
        quint8& p = PropRuche[PrPartitionGauche + cote];
        if (p != 255)
            continue;
        p = 0;
        for (qsizetype i = Visites.Items.size() - 1; i >= 0; --i) {
            if (Visites.Items.at(i).db[cote] <= 15) {
                p = Visites.Items.at(i).db[cote];
                break;
            }
        }
    }
}

void TFigure::BorneAttributs(int nb)
{
    // Ids above nb fall back to 0; nb itself stays valid.
    if (idRempliss > nb)
        idRempliss = 0;
    if (idContour > nb)
        idContour = 0;
}
