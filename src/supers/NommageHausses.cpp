/*
 * Writes the history lines of supers placed or removed at a visit and keeps the stock in step.
 * NommeHausses turns the visit's supers entry into a Mouvement and names each placed super through
 * NommeNouvelleHausse, which writes a "+" line and takes the name out of the stock. For removals
 * it builds a TRetraitHausses over the readable history and hands it to the picking window. There
 * Pique marks picked lines and queues stored "-" lines, Valider writes them into the hive and
 * gives the names back as not put away, and Quitter guards picks that were not validated.
 */
#include "supers/NommageHausses.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "supers/StockHausses.h"

#include <QRegularExpression>

namespace {

const QString Saut = QStringLiteral("\r\n");

// Ordinal suffix for the title: 1 gives " 1ère" and 3 gives " 3ème".
QString Ordinal(int rang)
{
    return rang == 1 ? QStringLiteral(" 1ère") : QLatin1Char(' ') + QString::number(rang) + QStringLiteral("ème");
}

// Makes sure the history ends with a line break before the new line is added, so two entries never
// share a line.
void AjouteLigne(TFigure& ruche, const QString& ligne)
{
    if (!ruche.Hausses.isEmpty() && !ruche.Hausses.endsWith(QLatin1Char('\n'))
        && !ruche.Hausses.endsWith(QLatin1Char('\r')))
        ruche.Hausses += Saut;
    ruche.Hausses += ligne + Saut;
}

// Supers placed, removed (-1: every super on the hive) and replaced by the
// supers entry of a visit.
struct Mouvement {
    int poses = 0;
    int retraits = 0;
    bool remplace = false;
};

// Codes 0, 6 and 7 place 1, 2 and 3 supers; codes 1 to 4 remove that many; 5 removes all of them;
// 8 places one and removes one as a replacement; any other code moves nothing.
Mouvement MouvementDe(int entree)
{
    switch (entree) {
    case 0: return {1, 0, false};
    case 1: case 2: case 3: case 4: return {0, entree, false};
    case 5: return {0, -1, false};
    case 6: return {2, 0, false};
    case 7: return {3, 0, false};
    case 8: return {1, 1, true};
    default: return {};
    }
}

} // namespace

TRetraitHausses::TRetraitHausses(TFigure& ruche, TJourDate date, const QString& consigne)
    : Ruche(ruche), Date(date), Consigne(consigne)
{
    // For a replacement, RempHausse is never empty (a single blank when nothing follows " par "),
    // because Pique and Valider test it to put removals before the replacing super's line. That
    // line is the last one, and it is braced so that Prenable refuses it.
    const QString h = ruche.DeCodeHausse();
    Lignes = h.isEmpty() ? QStringList() : h.split(Saut);
    if (consigne.contains(QStringLiteral("remplacée"))) {
        const qsizetype p = consigne.indexOf(QStringLiteral(" par "));
        RempHausse = p >= 0 ? consigne.mid(p + 5) : QString();
        if (RempHausse.isEmpty())
            RempHausse = QStringLiteral(" ");
        if (!Lignes.isEmpty())
            Lignes.last() = QLatin1Char('{') + Lignes.last() + QLatin1Char('}');
    }
}

// Picked lines start with a blank and the braced replacing line starts with '{', so neither can be
// taken.
bool TRetraitHausses::Prenable(int ligne) const
{
    const QString l = Lignes.value(ligne);
    return !l.isEmpty() && !l.startsWith(QLatin1Char(' ')) && !l.startsWith(QLatin1Char('{'))
        && (l.contains(QStringLiteral(" pose hausse ")) || l.contains(QStringLiteral(" pose haussette ")));
}

bool TRetraitHausses::Pique(int ligne)
{
    if (!Prenable(ligne))
        return false;
    QString& l = Lignes[ligne];
    const bool haussette = l.contains(QStringLiteral(" pose haussette "));
    // The name is everything from the first quote onwards, with the quotes removed. A line without
    // quotes gives an empty name, which is stored as SansNom and not given back to the stock.
    const qsizetype q = l.indexOf(QLatin1Char('"'));
    QString nom = q >= 0 ? l.mid(q) : QString();
    nom.remove(QLatin1Char('"'));
    nom = nom.trimmed();
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    // posee is the text before the placing keyword with its blanks collapsed, repeated after
    // "posée" in both the shown line and the stored line.
    const QString posee =
        l.left(l.indexOf(haussette ? QStringLiteral(" pose haussette ") : QStringLiteral(" pose hausse ")))
            .simplified()
            .replace(blancs, QStringLiteral(" "));
    // A leading blank marks the line as picked.
    l.prepend(QLatin1Char(' '));
    // After the first pick, the braces come off the replacing line.
    if (!Lignes.isEmpty() && Lignes.last().startsWith(QLatin1Char('{')) && Lignes.last().endsWith(QLatin1Char('}')))
        Lignes.last() = Lignes.last().mid(1, Lignes.last().size() - 2);
    const QString jour = JourEtDate(Date, 0);
    QString vue = jour + (haussette ? QStringLiteral(" dépose haussette ") : QStringLiteral(" dépose hausse "));
    if (!nom.isEmpty())
        vue += QLatin1Char('"') + nom + QLatin1Char('"');
    vue += QStringLiteral(" posée ") + posee;
    const QString stockee = jour + QLatin1Char('\t') + (haussette ? QStringLiteral("-*") : QStringLiteral("-"))
        + (nom.isEmpty() ? Hausses::SansNom : nom) + QStringLiteral(" posée ") + posee;
    // With a replacement, the shown removal goes above the replacing line, matching where Valider
    // puts the stored one.
    if (!RempHausse.isEmpty() && !Lignes.isEmpty())
        Lignes.insert(Lignes.size() - 1, vue);
    else
        Lignes.append(vue);
    m_retraits.append(stockee);
    if (!nom.isEmpty() && nom != Hausses::SansNom)
        ToPile.append(nom);
    // nAjPile counts every pick, named or not, while ToPile holds only the named ones.
    ++nAjPile;
    return true;
}

void TRetraitHausses::Valider()
{
    if (m_retraits.isEmpty())
        return;
    // The replacing super's line was written last: the removal goes before it.
    QStringList lignes = Ruche.Hausses.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    const int ou = !RempHausse.isEmpty() && !lignes.isEmpty() ? int(lignes.size()) - 1 : int(lignes.size());
    for (int i = 0; i < m_retraits.size(); ++i)
        lignes.insert(ou + i, m_retraits.at(i));
    Ruche.Hausses = lignes.join(Saut) + Saut;
    m_retraits.clear();
    if (!ToPile.isEmpty())
        Hausses::AjoutePasRangee(ToPile.join(QLatin1Char(',')));
    ToPile.clear();
}

bool TRetraitHausses::Quitter()
{
    // When nothing is queued, or the picks were already validated, the window closes without
    // asking.
    if (nAjPile == 0 || m_retraits.isEmpty())
        return true;
    // Two picks, for example, ask "2 hausses empilées.." and then whether to quit without
    // validating; only Oui closes the window.
    const QString s = nAjPile >= 2 ? QStringLiteral("s") : QString();
    return Ui().Message(MsgQuestion, QString::number(nAjPile) + QStringLiteral(" hausse") + s + QStringLiteral(" empilée")
                                         + s + QStringLiteral("..\r\r") + QStringLiteral("Quitter sans valider ?"))
        == RepOui;
}

QString NommeNouvelleHausse(TFigure& ruche, TJourDate date, int rang, bool haussette, bool* donne)
{
    const QString sorte = haussette ? QStringLiteral("haussette") : QStringLiteral("hausse");
    const QString titre = QStringLiteral("Nommer la") + Ordinal(rang) + QStringLiteral(" nouvelle ") + sorte
        + QStringLiteral(" de ") + ruche.NomR;
    QString nom;
    // Asks again until the name is acceptable; a cancelled entry gives an empty text, which is
    // accepted.
    for (;;) {
        QString texte = Hausses::Liste();
        if (!Ui().Saisie(texte, titre, QString(), 0, QStringLiteral(",")))
            texte.clear();
        nom = texte.trimmed();
        if (Hausses::NomAcceptable(nom))
            break;
        Ui().Message(MsgErreur, QStringLiteral("Un nom de hausse ne contient ni virgule ni saut de ligne."));
    }
    // Picking one of the list's header lines counts as giving no name.
    if (nom == Hausses::EnteteSommets || nom == Hausses::EnteteAutres)
        nom.clear();
    if (donne)
        *donne = !nom.isEmpty();
    if (nom.isEmpty())
        nom = Hausses::SansNom;
    AjouteLigne(ruche, JourEtDate(date, 0) + QLatin1Char('\t') + (haussette ? QStringLiteral("+*") : QStringLiteral("+")) + nom);
    // Only a real name is taken out of the stock, and Enlever removes only its first occurrence.
    if (nom != Hausses::SansNom)
        Hausses::Enlever(nom);
    return nom;
}

QStringList NommeHausses(TFigure& ruche, TJourDate date, int entree, bool haussette, const ChoixRetraits& choisir)
{
    const Mouvement m = MouvementDe(entree);
    QStringList noms;
    // Placed supers are named first, so their lines are written before any picking, and a
    // replacement's instruction can name the first of them.
    for (int i = 1; i <= m.poses; ++i)
        noms.append(NommeNouvelleHausse(ruche, date, i, haussette));
    // Without a picking window, removals are not recorded at all.
    if (m.retraits != 0 && choisir) {
        QString consigne;
        if (m.remplace)
            consigne = QStringLiteral("Cliquer sur la hausse remplacée par ") + noms.value(0);
        else if (m.retraits < 0)
            consigne = QStringLiteral("Cliquer sur les hausses retirées le ") + DateTexte(date, 0);
        else
            consigne = QStringLiteral("Cliquer sur ") + (m.retraits == 1 ? QStringLiteral("la hausse retirée") : QString::number(m.retraits) + QStringLiteral(" hausses retirées"))
                + QStringLiteral(" le ") + DateTexte(date, 0);
        TRetraitHausses r(ruche, date, consigne);
        choisir(r);
    }
    return noms;
}
