/*
 * Builds the tabular reports (register, queens state, exploitation sheet, actions summary) as HTML
 * through the writer swb, and at the same time as plain-text sections (TSectionTableau) that Json
 * returns. Construire checks the preconditions, then Entete, Commence, the mode's builder and
 * Termine run in that order. Each table goes DebutTable, Cellule per cell, FinLigne per row, then
 * FinTable, which keeps m_section, m_ligne and Sections in step with the HTML. TitreSection adds
 * the contents lines that Cible later turns into anchors. The data comes from each year's apiary
 * files read as TOBox, and the helpers at the top decode visits from their byte and word fields.
 */
#include "reports/Tableaux.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "core/Textes.h"
#include "model/Figure.h"
#include "model/NourStack.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "model/Vocabulaires.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const QString ProgrammeTitre = QStringLiteral("Tavorin");
const QString Mu = QStringLiteral("\u00B5");

// Packs red into the low byte, green into the next and blue into bits 16-23: rgb(0, 0, 128) is
// 0x800000 and rgb(255, 0, 0) is 0xFF.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }
// Noir is 1, not rgb(0, 0, 0), which would be 0, the value the calls below pass as fc when they
// give no background.
constexpr quint32 Noir = 1;
constexpr quint32 Blanc = rgb(255, 255, 255);
constexpr quint32 Bleu = rgb(0, 0, 255);
constexpr quint32 Vert = rgb(0, 128, 0);
constexpr quint32 Rouge = rgb(255, 0, 0);
constexpr quint32 Marine = rgb(0, 0, 128);
constexpr quint32 GrisClair = rgb(221, 221, 221);
constexpr quint32 Gris = rgb(192, 192, 192);

// The first year whose folders the register trusts.
constexpr int PremiereAnneeGeree = 2014;
// The supers movements are kept from this year on.
constexpr int PremiereAnneeHausses = 2016;

// Callers that put the quoted name into HTML escape it afterwards, quotes included.
QString Guillemets(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Encodes each width as one character with that code, the string form passed to swb.BeginTable:
// {6, 32, 47, 15} becomes a four-character string. Most calls here give widths that add up to 100.
QString Largeurs(std::initializer_list<int> parts)
{
    QString s;
    for (int p : parts)
        s += QChar(p);
    return s;
}

// A cell's text as a reader sees it: no markup, line breaks as "\n".
QString Brut(QString s)
{
    // Undoes the markup this file writes into cells: <br> and character 0xA3 become line breaks,
    // and the µ0, µ1 and µ2 openers and the µ closer that Surligne uses are dropped.
    s.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    s.replace(QChar(0xA3), QLatin1Char('\n'));
    for (const char* m : {"\u00B50", "\u00B51", "\u00B52"})
        s.remove(QString::fromUtf8(m));
    s.remove(Mu);
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // &amp; is replaced last, so a cell holding "&amp;lt;" becomes "&lt;" and is not decoded a
    // second time into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// The file that holds an apiary at the end of a year: its year-end
// archive, else its "Actuel".
QString FichierFinAnnee(const QString& rucher, int annee)
{
    // An apiary without a folder that year gives an empty path, which Lit turns into null.
    const QString dossier = CheminRucher(rucher, annee);
    if (dossier.isEmpty())
        return {};
    // The first archive whose name contains "au 31-12" wins, in the order ListeArchives returns
    // them.
    for (const QString& a : ListeArchives(rucher, annee))
        if (a.contains(QLatin1String("au 31-12")))
            return QDir(dossier).filePath(a);
    const QString actuel = CheminFixe(dossier, NomActuel);
    // Empty when there is neither archive nor "Actuel", so callers skip the apiary for that year.
    return QFileInfo::exists(actuel) ? actuel : QString();
}

std::unique_ptr<TOBox> Lit(const QString& chemin)
{
    // An empty or missing path gives null without calling LitBrouillon; every caller tests the
    // result before using it.
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return nullptr;
    return LitBrouillon(chemin, RacineDonnees());
}

// The apiaries of a year, without the dead colonies' folder.
QStringList RuchersDe(int annee)
{
    QStringList l;
    for (const QString& r : ListeRuchers(annee))
        if (r.compare(NomMortes, Qt::CaseInsensitive) != 0)
            l << r;
    return l;
}

// The documents of an apiary that hold the visits of a year: its file of
// the year's end, then its "Mortes" (colonies that left, with their visits).
QList<std::shared_ptr<TOBox>> DocumentsVisites(const QString& rucher, int annee)
{
    QList<std::shared_ptr<TOBox>> l;
    // The year-end file comes first, so the hive-and-day deduplication in the sections keeps its
    // visit when the Mortes file holds the same hive and day; shared_ptr lets the list be copied
    // and iterated by value.
    if (std::unique_ptr<TOBox> d = Lit(FichierFinAnnee(rucher, annee)))
        l << std::shared_ptr<TOBox>(std::move(d));
    const QString dossier = CheminRucher(rucher, annee);
    if (!dossier.isEmpty())
        if (std::unique_ptr<TOBox> m = Lit(CheminFixe(dossier, NomMortes)))
            l << std::shared_ptr<TOBox>(std::move(m));
    return l;
}

// A hive colour of 0 counts as unset and shows as Noir.
quint32 CouleurRuche(const TFigure* F) { return F->ColRuche ? F->ColRuche : Noir; }

QString CelluleRuche(const QString& nom) { return EchappeHtml(nom); }

// Wraps s in the µ2 opener and µ closer that Brut strips; SectionCaracteristiques writes the same
// pair by hand.
QString Surligne(const QString& s) { return QStringLiteral("\u00B52") + s + Mu; }

// A decimal value as written, "" when none.
QString Dose(quint16 v) { return v ? DecimalTexte(v) : QString(); }

int Medicament(const TVisData& v)
{
    // db[13] holds the medicine: 255 is none, and the low seven bits index ListeMedicaments, so
    // 0x83 gives 3. An index past the list's end also gives -1, which lets callers use at()
    // without another range check.
    if (v.db[13] == 255)
        return -1;
    const int i = v.db[13] & 0x7F;
    return i < ListeMedicaments().size() ? i : -1;
}

int Maladie(const TVisData& v)
{
    // Same coding as Medicament, on db[14]; the high bit is read separately by Arret, so 0x85 is
    // disease 5 with the stop flag.
    if (v.db[14] == 255)
        return -1;
    const int i = v.db[14] & 0x7F;
    return i < ListeMaladies().size() ? i : -1;
}

bool Arret(const TVisData& v) { return v.db[14] != 255 && (v.db[14] & 0x80); }

int Nourriture(const TVisData& v)
{
    // A feed counts only when db[12] is not 255 and the quantity in dw[9] is not zero; the low
    // seven bits of db[12] index ListeNourritures.
    if (v.db[12] == 255 || v.dw[9] == 0)
        return -1;
    const int i = v.db[12] & 0x7F;
    return i < ListeNourritures().size() ? i : -1;
}

// The food label without its unit: "sirop léger", "candi".
QString Aliment(int sorte)
{
    const QString s = ListeNourritures().value(sorte);
    return Mots(3, 4, s).trimmed().isEmpty() ? Mot(3, s, 2).trimmed() : Mots(3, 4, s).trimmed();
}

// The label's first word is the unit; CodesActions treats a unit of exactly "l" as liquid.
QString Unite(int sorte) { return Mot(1, ListeNourritures().value(sorte)); }

TJourDate DateReine(quint16 w)
{
    // The high bit is cleared, so 0x8123 gives 0x0123. 0xFFFF means no date and gives 0, which
    // callers test as false.
    const TJourDate d = w & 0x7FFF;
    return w == 0xFFFF ? 0 : d;
}

QString NumeroHeredite(const TFigure& F)
{
    // 0 and 0xFFFF show as "?": ancestor 12, strain 0xFFFF and number 5 give "12-?-5".
    auto texte = [](quint16 v) { return v == 0 || v == 0xFFFF ? QStringLiteral("?") : QString::number(v); };
    QString s = texte(F.BlocReine[RnAncetre]) + QLatin1Char('-') + texte(F.BlocReine[RnSouche]) + QLatin1Char('-') +
                texte(F.BlocReine[RnNumero]);
    const int lettre = F.BlocReine[RnLettreSouche];
    const int numero = F.BlocReine[RnNumeroSouche];
    // The strain tag is added only for a capital letter and a number from 1 to 999: 'B' and 7
    // append " (B7)".
    if (lettre >= 'A' && lettre <= 'Z' && numero >= 1 && numero <= 999)
        s += QStringLiteral(" (") + QChar(lettre) + QString::number(numero) + QLatin1Char(')');
    return s;
}

QString Ecotype(const TFigure& F)
{
    const int race = F.BlocReine[RnRace];
    // A race index of 0 or 0xFFFF, or one whose list entry is blank, falls back to the text in
    // RaceReine.
    QString t = race >= 1 && race != 0xFFFF ? Entree(ListeRaces(), race) : QString();
    if (t.trimmed().isEmpty())
        t = F.RaceReine;
    // Only the first word is kept, and a lone "?" becomes empty.
    t = Mot(1, t.trimmed());
    return t == QLatin1String("?") ? QString() : t;
}

// A hive holds a queen the register lists: alive and laying (0-4, or 10
// when her birth date is unknown) or a queen cell (5).
bool AvecReine(const TFigure& F)
{
    const int e = F.EtatReine();
    return e <= 5 || e == 10;
}

} // namespace

// ---- Modes ------------------------------------------------------------------

QStringList TTableaux::Rubriques(int mode)
{
    // The position of each name is its index in Coches, its rubrique number in Registre and Json,
    // and for the actions its column number in CodesActions; the queens state and exploitation
    // modes get an empty list and so no check list.
    if (mode == TableauRegistre)
        return {QStringLiteral("Propriétés de l'exploitation"), QStringLiteral("Modifications des ruchers"),
                QStringLiteral("Maladies et soins"), QStringLiteral("Compléments alimentaires"),
                QStringLiteral("Etat actuel des reines"), QStringLiteral("Mouvement des hausses")};
    if (mode == TableauActions)
        return {QStringLiteral("Manipulation de cadres"), QStringLiteral("Apport aliment solide"),
                QStringLiteral("Apport aliment liquide"), QStringLiteral("Traitement médicamenteux"),
                QStringLiteral("Modification ruche"), QStringLiteral("Evênements royal")};
    return {};
}

QString TTableaux::NomRubrique(int mode)
{
    // The word for one entry of the check list; empty for the modes without one.
    return mode == TableauRegistre ? QStringLiteral("rubrique") : mode == TableauActions ? QStringLiteral("colonne") : QString();
}

QString TTableaux::TitreFenetre(int mode)
{
    // Any mode other than the three named, the register included, gets the register's title.
    switch (mode) {
    case TableauReines: return QStringLiteral("Etat des reines");
    case TableauExploitation: return QStringLiteral("Exploitation");
    case TableauActions: return QStringLiteral("Résumé des actions");
    default: return QStringLiteral("Rapport d'élevage");
    }
}

QString TTableaux::SuffixeTitre(int mode)
{
    // The actions summary gets a short suffix; every other mode repeats its window title, as in "
    // - Exploitation".
    return mode == TableauActions ? QStringLiteral(" - Actions") : QStringLiteral(" - ") + TitreFenetre(mode);
}

QStringList TTableaux::ChoixPeriode()
{
    // Entry t covers the years from an + t - 4 to an, the same as Periode(t): with current year Y,
    // entry 0 reads "Y-4 à Y", entry 3 "Y-1 à Y" and entry 4 just "Y".
    const int an = AnneeCourante();
    QStringList l;
    for (int t = 0; t < 5; ++t) {
        const int premier = an + t - 4;
        l << (premier == an ? QStringLiteral("%1").arg(an) : QStringLiteral("%1 à %2").arg(premier).arg(an));
    }
    return l;
}

void TTableaux::Init(int mode, const QString& rucher)
{
    Mode = mode;
    Rucher = rucher;
    // Every entry starts checked; for the modes without a list, Coches is empty.
    Coches = QList<bool>(Rubriques(mode).size(), true);
    // The period starts at its widest, the five years ending with the current one; a lastYear
    // other than 0 is also how Construire knows that Init ran.
    lastYear = AnneeCourante();
    FirstYear = lastYear - 4;
}

void TTableaux::Periode(int t)
{
    // t outside 0-4 is clamped, so Periode(9) is the same as Periode(4), the current year alone.
    t = qBound(0, t, 4);
    lastYear = AnneeCourante();
    FirstYear = lastYear + t - 4;
}

QString TTableaux::NomCouleurMarquage(int index)
{
    // Five names indexed by the result of IndexMarquage; any other index gives an empty name.
    static const char* noms[5] = {"bleu", "blanc", "jaune", "rouge", "vert"};
    return index >= 0 && index < 5 ? QString::fromLatin1(noms[index]) : QString();
}

QString TTableaux::SigleMedicament(int m)
{
    // Maps a medicine index to the code written in the actions summary, each code being explained
    // in Legende. Any index not listed gets DL, the legend's entry for a product that is not
    // listed.
    switch (m) {
    case 0:
    case 1: return QStringLiteral("mlAF");
    case 2:
    case 3: return QStringLiteral("gAO");
    case 4: return QStringLiteral("LNA");
    case 5: return QStringLiteral("BT");
    case 12: return QStringLiteral("mlHE");
    case 13: return QStringLiteral("gHE");
    case 16: return QStringLiteral("LF");
    case 17: return QStringLiteral("LAO");
    case 18: return QStringLiteral("TAO");
    case 19: return QStringLiteral("mlVd");
    default: return QStringLiteral("DL");
    }
}

// ---- Document ---------------------------------------------------------------

void TTableaux::Entete()
{
    QString titre;
    // The actions summary is titled with today's date, the first line of the beekeeper's block and
    // the apiary; the other modes use the program name and the mode's suffix.
    if (Mode == TableauActions) {
        titre = DateTexte(Aujourdhui()) + QStringLiteral(",  ") + TS().Apiculteur.section(QLatin1Char('\n'), 0, 0).trimmed() +
                QStringLiteral(", rucher ") + Guillemets(Rucher);
    } else {
        titre = ProgrammeTitre + SuffixeTitre(Mode);
    }
    swb.Create(titre);
    // Pages is copied into the writer after Create and before any content is written.
    swb.Pages = Pages;
}

void TTableaux::Commence()
{
    Sommaire.clear();
    // The contents begin with a header line and a blank line, and Cible returns empty for both
    // since they lack the three-space indent. Sections and Annees are emptied so a rebuild starts
    // from nothing.
    Sommaire << QStringLiteral(":Sommaire du rapport") << QString();
    Sections.clear();
    Annees.clear();
}

void TTableaux::Termine()
{
    // Called last, after the mode's body has written every page.
    swb.SetPagesNum();
}

void TTableaux::TitreSection(const QString& titre)
{
    swb.TitreTab = titre;
    swb.PlaceTarget(titre);
    swb.AdLine(EchappeHtml(titre), Marine, 0, QStringLiteral("gc+1"));
    // The contents line is indented by three spaces, the mark Cible looks for; with paging it
    // starts with the current page and a tab, as in "3\t   Maladies et soins en Y".
    QString l = QStringLiteral("   ") + titre;
    if (Pages)
        l = QString::number(swb.nPage) + QLatin1Char('\t') + l;
    Sommaire << l;
    // The title goes into the section that the next DebutTable opens.
    m_section.Titre = titre;
}

QString TTableaux::Cible(const QString& ligne, int colonne) const
{
    QString titre = ligne;
    QString page;
    // A tab separates the page number from the title when paging was on.
    const qsizetype tab = ligne.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        page = ligne.left(tab).trimmed();
        titre = ligne.mid(tab + 1);
    }
    // Lines without the three-space indent, such as the header, lead nowhere.
    if (!titre.startsWith(QStringLiteral("   ")))
        return {};
    titre = titre.trimmed();
    if (titre.isEmpty())
        return {};
    // A column past 4, or a line without a page, leads to the anchor built from the title;
    // otherwise the page: "3\t   Maladies et soins en Y" clicked at column 2 gives "Pge3".
    if (colonne > 4 || page.isEmpty())
        return TslHtml::Symbolise(titre);
    return QStringLiteral("Pge") + page;
}

void TTableaux::DebutTable(const QString& nom, std::initializer_list<int> largeurs, const QString& colonnes)
{
    // Title, rubrique and year were set by the caller before the table; they are kept while the
    // rest of the section, rows and message included, is reset.
    const QString titre = m_section.Titre;
    const int rubrique = m_section.Rubrique;
    const int annee = m_section.Annee;
    m_section = TSectionTableau();
    m_section.Titre = titre;
    m_section.Rubrique = rubrique;
    m_section.Annee = annee;
    m_section.Table = nom;
    // Header cells are split on ² after Brut, so "Ruches<br>le 1/1" becomes the column "Ruches\nle
    // 1/1".
    m_section.Colonnes = Brut(colonnes).split(QChar(0xB2));
    m_dansSection = true;
    swb.sLen = swb.Longueur();
    swb.BeginTable(nom, Largeurs(largeurs));
    swb.FixRow(colonnes, Marine, GrisClair, QStringLiteral("g"));
}

void TTableaux::Cellule(const QString& html, quint32 pc, quint32 fc, const QString& st)
{
    swb.SetCel(html, pc, fc, st);
    // An empty cell is kept in the plain row as "-", so each plain row has one entry per cell
    // written.
    m_ligne << Brut(html.isEmpty() ? QStringLiteral("-") : html);
}

void TTableaux::FinLigne()
{
    swb.adRow();
    m_section.Lignes << m_ligne;
    m_ligne.clear();
}

void TTableaux::FinTable()
{
    // RowFound is read before EndTable, so the test tells whether this table got any row.
    const bool vide = !swb.RowFound;
    swb.EndTable();
    // A table without rows gets a message made from its name with the first letter lowercased:
    // "Modifications en Y" gives Pas de "modifications en Y". A message set earlier, as in
    // SectionHausses, is kept.
    if (vide && !swb.TabNam.isEmpty()) {
        QString nom = swb.TabNam;
        if (nom.at(0).isUpper())
            nom[0] = nom.at(0).toLower();
        if (m_section.Message.isEmpty())
            m_section.Message = QStringLiteral("Pas de \"") + nom + QLatin1Char('"');
    }
    swb.Nl(1);
    // The section is stored and a fresh one started, so fields meant for the next table must be
    // set after this call.
    Sections << m_section;
    m_section = TSectionTableau();
    m_dansSection = false;
}

// ---- Building ---------------------------------------------------------------

bool TTableaux::Construire()
{
    // A cancelled save stops the build before anything is cleared.
    if (SauverAvant && !SauverAvant())
        return false;
    // lastYear 0 means Init never ran, so it runs now with the current mode and apiary and resets
    // Coches and the period.
    if (lastYear == 0)
        Init(Mode, Rucher);
    // A Coches shorter than the mode's list is padded with checked entries.
    while (Coches.size() < Rubriques(Mode).size())
        Coches << true;
    // The queens state and the actions summary need their apiary's folder to exist.
    if ((Mode == TableauReines || Mode == TableauActions) &&
        (Rucher.isEmpty() || !QFileInfo(CheminRucher(Rucher)).isDir())) {
        Ui().Message(MsgErreur, QStringLiteral("Le rucher ") + Guillemets(Rucher) + QStringLiteral(" n'existe pas en ") +
                                    AnneeTexte() + QLatin1Char('.'));
        return false;
    }
    // m_questionPosee, shared with Intervenants, is set before asking, so the two questions do not
    // both come up in one build.
    if (Mode == TableauRegistre && Questions && !m_questionPosee && !IntervenantsDeclares()) {
        m_questionPosee = true;
        if (Ui().Message(MsgQuestion, QStringLiteral("Les intervenants sur les ruchers doivent\rêtre complètement "
                                                     "déclarés.\r\rLes déclarer maintenant ?")) == RepOui &&
            DeclarerIntervenants)
            DeclarerIntervenants();
    }
    // At least one column is needed, because Actions divides 70 by the number of checked columns.
    if (Mode == TableauActions && !Coches.contains(true)) {
        Ui().Message(MsgInformation, QStringLiteral("Aucune information à afficher\r\rChoisir au moins une colonne"));
        return false;
    }
    // Order matters: Entete creates the document, Commence empties the contents and sections, the
    // body fills them, and Termine numbers the pages.
    Entete();
    Commence();
    switch (Mode) {
    case TableauReines: EtatReines(); break;
    case TableauExploitation: ExploitationSeule(); break;
    case TableauActions: Actions(); break;
    default: Registre(); break;
    }
    Termine();
    return true;
}

bool TTableaux::IntervenantsDeclares() const
{
    // Only the first line of each block is tested, so a name is enough for each of the three
    // people.
    const auto premier = [](const QString& s) { return !s.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty(); };
    return premier(TS().Apiculteur) && premier(TS().Veterinaire) && premier(TS().AgentSanitaire);
}

void TTableaux::Intervenants()
{
    swb.AdLine(QStringLiteral("Intervenants sur l'exploitation"), Vert, 0, QStringLiteral("gc+1"));
    // Here the whole beekeeper block is tested, not just its first line as in
    // IntervenantsDeclares.
    if (TS().Apiculteur.trimmed().isEmpty()) {
        swb.AdLine(QStringLiteral("Les intervenants n'ont pas été déclarés."), Rouge, 0, QStringLiteral("i"));
        // A section with a message and no rows takes the table's place, so Json still reports that
        // the people are missing.
        TSectionTableau s;
        s.Table = QStringLiteral("Intervenants sur l'exploitation");
        s.Message = QStringLiteral("Les intervenants n'ont pas été déclarés.");
        Sections << s;
        if (Questions && !m_questionPosee) {
            m_questionPosee = true;
            if (Ui().Message(MsgQuestion, QStringLiteral("Les intervenants n'ont pas été déclarés.\r\rLes déclarer "
                                                         "maintenant ?")) == RepOui &&
                DeclarerIntervenants)
                DeclarerIntervenants();
        }
        return;
    }
    // With the title cleared and rubrique -1, this table adds no contents line, and Json leaves
    // out titre, rubrique and annee.
    m_section.Titre.clear();
    m_section.Rubrique = -1;
    m_section.Annee = 0;
    DebutTable(QStringLiteral("Intervenants sur l'exploitation"), {16, 28, 28, 28},
               QStringLiteral("Nature des données²Apiculteur²Vétérinaire conseil²Agent sanitaire"));
    // Pads or cuts a block to exactly n lines, so a short block still fills every row label.
    const auto lignes = [](const QString& bloc, int n) {
        QStringList l = bloc.split(QLatin1Char('\n'));
        while (l.size() < n)
            l << QString();
        return l.mid(0, n);
    };
    // The beekeeper has eight lines; the other two have a name, two address
    // lines and a telephone, put against the beekeeper's own.
    const QStringList apiculteur = lignes(TS().Apiculteur, 8);
    const auto quatre = [&](const QString& bloc) {
        const QStringList q = lignes(bloc, 4);
        return QStringList{q.at(0), q.at(1), q.at(2), QString(), q.at(3), QString(), QString(), QString()};
    };
    // Blank lines become &nbsp; so that, after the join with <br>, each entry stays level with its
    // label.
    const auto cellule = [](const QStringList& l) {
        QStringList e;
        for (const QString& x : l)
            e << (x.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : EchappeHtml(x.trimmed()));
        return e.join(QStringLiteral("<br>"));
    };
    // Eight row labels, matched line for line with the beekeeper's eight lines.
    Cellule(QStringLiteral("Nom, prénom<br>Adresse 1 <br>Adresse 2 <br>Adresse 3 <br>Téléphone <br>Courriel <br>DSV "
                           "<br>SIRET/NUMAGRIT"),
            Noir, 0, QStringLiteral("r"));
    Cellule(cellule(apiculteur), Noir, 0, QStringLiteral("l"));
    Cellule(cellule(quatre(TS().Veterinaire)), Noir, 0, QStringLiteral("l"));
    Cellule(cellule(quatre(TS().AgentSanitaire)), Noir, 0, QStringLiteral("l"));
    FinLigne();
    FinTable();
}

void TTableaux::Registre()
{
    swb.AdLine(DateTexte(Aujourdhui(), 1), Vert, 0, QStringLiteral("i"));
    swb.AdTitre(EchappeHtml(TS().NomExploitation.trimmed()), 0, 0, 0);
    // A one-cell banner table outside the sections: it has no name and is not recorded in
    // Sections.
    swb.BeginTable(QString(), QString(QChar(100)), QStringLiteral("EEEEEE"), QStringLiteral("1"));
    swb.SetCel(QStringLiteral("Rapport d'élevage <br>apicole"), Bleu, Blanc, QStringLiteral("gc+4"));
    swb.adRow();
    swb.EndTable();

    // The years of the period, green with data, red without.
    QStringList annees;
    // A year counts as having data when it is at least PremiereAnneeGeree and its folder exists;
    // the same test picks the years each rubrique covers below.
    for (int a = FirstYear; a <= lastYear; ++a) {
        const bool donnees = a >= PremiereAnneeGeree && QFileInfo(CheminRucher({}, a)).isDir();
        Annees.append({a, donnees});
        annees << QStringLiteral("<span style=\"color: ") + (donnees ? QStringLiteral("rgb(0, 128, 0)") : QStringLiteral("rgb(255, 0, 0)")) +
                      QStringLiteral(";\">") + QString::number(a) + QStringLiteral("</span>");
    }
    const int n = int(Annees.size());
    swb.AdBrut(QStringLiteral("<div style=\"text-align: center;\"><b>Année") + Pluriel(n) + QLatin1Char(' ') +
               annees.join(QStringLiteral(", ")) + QStringLiteral("</b></div>"));
    swb.Nl(1);
    swb.AdLine(QStringLiteral("Le registre d'élevage est obligatoire conformément à l'arrêté du 5 juin 2000.<br>Il est à "
                              "conserver 5 ans avec le récépissé de la déclaration annuelle et les ordonnances."),
               Noir, 0, QStringLiteral("li-1"));
    swb.Nl(1);
    swb.AdLine(QStringLiteral("Ce rapport d'élevage contient,"), Noir, 0, QStringLiteral("g"));
    swb.AdLine(QStringLiteral("o Pour ") + (n > 1 ? QStringLiteral("les ") + QString::number(n) : QStringLiteral("la")) +
                   QStringLiteral(" dernière") + Pluriel(n) + QStringLiteral(" année") + Pluriel(n) + QStringLiteral(" :"),
               Noir, 0, {}, 1);
    // Entry 4 is null because the queens are announced by their own line below, outside the list
    // for the period.
    static const char* contenus[] = {"- Les propriétés de l'exploitation et le conditionnement du miel.",
                                     "- Les modifications de structure des ruchers.",
                                     "- Les interventions liées aux maladies.", "- Les apports alimentaires.",
                                     nullptr, "- Les mouvements de hausses."};
    for (int i = 0; i < 6; ++i)
        if (contenus[i] && Coches.value(i))
            swb.AdLine(QString::fromUtf8(contenus[i]), Noir, 0, {}, 2);
    if (Coches.value(4))
        swb.AdLine(QStringLiteral("o L'état actuel des reines."), Noir, 0, {}, 1);
    swb.Nl(1);
    Intervenants();
    swb.NewPage(0);

    // Page breaks come between rubriques only when all six are checked; with fewer, the rubriques
    // follow on from each other.
    const bool toutes = std::all_of(Coches.cbegin(), Coches.cend(), [](bool b) { return b; }) && Coches.size() == 6;
    bool premiere = true;
    for (int rubrique = 0; rubrique < 6; ++rubrique) {
        if (!Coches.value(rubrique))
            continue;
        if (!premiere && toutes)
            swb.NewPage(25);
        premiere = false;
        if (rubrique == 4) {
            // The queens are those of today, once.
            m_section.Rubrique = 4;
            m_section.Annee = 0;
            TitreSection(QStringLiteral("Etat actuel des reines"));
            // The queens come from lastYear's files, and the empty apiary name makes SectionReines
            // list every apiary.
            SectionReines(lastYear, {});
            continue;
        }
        // Every other rubrique gets one section per year with data, oldest first; a year without
        // data gets no section at all.
        for (int a = FirstYear; a <= lastYear; ++a) {
            const bool donnees = a >= PremiereAnneeGeree && QFileInfo(CheminRucher({}, a)).isDir();
            if (!donnees)
                continue;
            m_section.Rubrique = rubrique;
            m_section.Annee = a;
            switch (rubrique) {
            case 0: SectionCaracteristiques(a); break;
            case 1: SectionModifications(a); break;
            case 2: SectionMaladies(a); break;
            case 3: SectionNourrissement(a); break;
            case 5: SectionHausses(a); break;
            default: break;
            }
        }
    }
}

void TTableaux::ExploitationSeule()
{
    // The same header as the register, then the people and the characteristics of the current year
    // only.
    swb.AdLine(DateTexte(Aujourdhui(), 1), Vert, 0, QStringLiteral("i"));
    swb.AdTitre(EchappeHtml(TS().NomExploitation.trimmed()), 0, 0, 0);
    Intervenants();
    m_section.Rubrique = 0;
    m_section.Annee = lastYear;
    SectionCaracteristiques(lastYear);
}

void TTableaux::SectionCaracteristiques(int annee)
{
    const QString an = QString::number(annee);
    TitreSection(QStringLiteral("Caractéristiques de l'exploitation en ") + an);
    // The second count is dated today for the current year, and 31/12 for any other.
    const QString fin = annee == AnneeCourante() ? DateTexte(Aujourdhui(), 4) : QStringLiteral("31/12");
    DebutTable(QStringLiteral("Exploitation en ") + an, {5, 65, 5, 5, 10, 10},
               QStringLiteral("N²Rucher²Ruches<br>le 1/1²Ruches<br>le ") + fin + QStringLiteral("²Latitude²Longitude"));
    int rang = 0;
    // A coordinate of 0 counts as unset and shows as "-"; any other keeps six decimals.
    const auto coordonnee = [](float v) { return v == 0 ? QStringLiteral("-") : QString::number(double(v), 'f', 6); };
    for (const QString& r : RuchersDe(annee)) {
        // Apiaries without a year-end file are skipped, and the numbering counts only the rows
        // written.
        std::unique_ptr<TOBox> doc = Lit(FichierFinAnnee(r, annee));
        if (!doc)
            continue;
        // The count on 1 January comes from the previous year's end, 0 when that file is missing.
        std::unique_ptr<TOBox> debut = Lit(FichierFinAnnee(r, annee - 1));
        Cellule(QString::number(++rang));
        Cellule(EchappeHtml(r), Noir, 0, QStringLiteral("g"));
        Cellule(QString::number(debut ? debut->Ruches.Count() : 0));
        Cellule(QString::number(doc->Ruches.Count()));
        Cellule(coordonnee(doc->Lat));
        Cellule(coordonnee(doc->Long));
        FinLigne();
    }
    FinTable();

    // The honey conditioning of the year, when its file is there.
    QFile f(CheminFixe(CheminRucher({}, annee), NomConditMiel));
    // The honey table exists only when the year's conditioning file opens, its bytes decoded as
    // Windows-1252; otherwise the section ends with the apiaries table.
    if (f.open(QIODevice::ReadOnly)) {
        const QString texte = Cp1252::Decode(f.readAll());
        m_section.Titre.clear();
        m_section.Rubrique = 0;
        m_section.Annee = annee;
        DebutTable(QStringLiteral("Production et conditionnement du miel en ") + an, {10, 90},
                   QStringLiteral("Produit²Conditionnement"));
        // Lines are split on \n and stray \r removed, so either line ending reads the same.
        for (QString l : texte.split(QLatin1Char('\n'))) {
            l.remove(QLatin1Char('\r'));
            if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('*')))
                continue;
            // The first word is the product, shown highlighted; the rest of the trimmed line is
            // its conditioning.
            const QString premier = Mot(1, l.trimmed());
            const QString reste = l.trimmed().mid(premier.size()).trimmed();
            Cellule(QStringLiteral("\u00B52") + EchappeHtml(premier) + Mu);
            Cellule(EchappeHtml(reste));
            FinLigne();
        }
        FinTable();
    }
}

void TTableaux::SectionModifications(int annee)
{
    const QString an = QString::number(annee);
    TitreSection(QStringLiteral("Modifications intervenues en ") + an);
    DebutTable(QStringLiteral("Modifications en ") + an, {6, 32, 47, 15},
               QStringLiteral("Date²Rucher²Ruches²Action effectuée"));
    struct Ligne {
        TJourDate d;
        QString rucher, ruches, action;
    };
    QList<Ligne> lignes;
    for (const QString& r : RuchersDe(annee)) {
        std::unique_ptr<TOBox> doc = Lit(FichierFinAnnee(r, annee));
        if (!doc)
            continue;
        for (int i = 0; i < doc->Modif.Count(); ++i) {
            const TJourDate d = doc->Modif.Dates.at(i);
            // AnDe gives the year less 2000, so only the changes dated in the reported year are
            // listed, even when the file holds others.
            if (AnDe(d) + 2000 != annee)
                continue;
            const TModif m = doc->Modif.vGet(i);
            // Changes without hives or without an action are left out.
            if (m.Ruche.isEmpty() || m.Act.isEmpty())
                continue;
            lignes.append({d, r, m.Ruche, m.Act});
        }
    }
    // stable_sort keeps apiaries in list order, and changes in file order, within the same day.
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.d < b.d; });
    for (const Ligne& l : lignes) {
        Cellule(DateTexte(l.d, 4), Bleu);
        Cellule(EchappeHtml(l.rucher));
        Cellule(TslHtml::scinde(EchappeHtml(l.ruches), 32));
        Cellule(EchappeHtml(l.action));
        FinLigne();
    }
    FinTable();
}

void TTableaux::SectionMaladies(int annee)
{
    const QString an = QString::number(annee);
    TitreSection(QStringLiteral("Maladies et soins en ") + an);
    DebutTable(QStringLiteral("Maladies et soins en ") + an, {6, 24, 8, 20, 42},
               QStringLiteral("Date²Rucher²Ruche²Maladie²Traitement"));
    struct Ligne {
        TJourDate d;
        QString rucher, ruche;
        quint32 couleur;
        QString maladie, traitement;
    };
    QList<Ligne> lignes;
    for (const QString& r : RuchersDe(annee)) {
        // vues holds hive name and day: a hive visited the same day in both the year-end and
        // Mortes documents, or twice in one of them, is listed once, from the first visit found.
        QSet<QString> vues;
        for (const auto& doc : DocumentsVisites(r, annee))
            for (const TFigure* F : doc->Ruches.Items)
                for (const TVisData& v : F->Visites.Items) {
                    const TJourDate d = v.dw[0];
                    const int mal = Maladie(v);
                    if (AnDe(d) + 2000 != annee || mal < 0)
                        continue;
                    const QString cle = F->NomR + QLatin1Char('|') + QString::number(d);
                    if (vues.contains(cle))
                        continue;
                    vues.insert(cle);
                    const int med = Medicament(v);
                    QString produit;
                    if (med >= 0)
                        produit = (Dose(v.dw[7]) + QLatin1Char(' ') + ListeMedicaments().at(med).simplified()).trimmed();
                    QString t = Arret(v) ? QStringLiteral("Arret du traitement") : QString();
                    if (!produit.isEmpty())
                        t = t.isEmpty() ? produit : t + QStringLiteral(" (") + produit + QLatin1Char(')');
                    // at() stays in range because Maladie returned -1 for any index past the list.
                    lignes.append({d, r, F->NomR, CouleurRuche(F), ListeMaladies().at(mal), t});
                }
    }
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.d < b.d; });
    for (const Ligne& l : lignes) {
        Cellule(DateTexte(l.d, 4), Bleu);
        Cellule(EchappeHtml(l.rucher));
        // The hive cell takes the hive's colour as background and Contraste of it as text colour.
        Cellule(CelluleRuche(l.ruche), Contraste(l.couleur), l.couleur, QStringLiteral("g"));
        Cellule(EchappeHtml(l.maladie));
        Cellule(EchappeHtml(l.traitement));
        FinLigne();
    }
    FinTable();
}

void TTableaux::SectionNourrissement(int annee)
{
    const QString an = QString::number(annee);
    TitreSection(QStringLiteral("Nourissement en ") + an);
    DebutTable(QStringLiteral("Nourissement en ") + an, {6, 24, 56, 14}, QStringLiteral("Date²Rucher²Ruches²Aliment"));
    // TNourStack gathers the feeds of all apiaries, each given with its apiary's number nr and a
    // line that starts "date²apiary".
    TNourStack nour(ListeNourritures());
    const QStringList ruchers = RuchersDe(annee);
    for (int nr = 0; nr < ruchers.size(); ++nr) {
        struct Apport {
            TJourDate d;
            QString ruche;
            quint16 n;
            quint8 s;
        };
        QList<Apport> apports;
        QSet<QString> vues;
        for (const auto& doc : DocumentsVisites(ruchers.at(nr), annee))
            for (const TFigure* F : doc->Ruches.Items)
                for (const TVisData& v : F->Visites.Items) {
                    const TJourDate d = v.dw[0];
                    const int s = Nourriture(v);
                    if (AnDe(d) + 2000 != annee || s < 0)
                        continue;
                    const QString cle = F->NomR + QLatin1Char('|') + QString::number(d);
                    if (vues.contains(cle))
                        continue;
                    vues.insert(cle);
                    // The quantity from dw[9] and the food index, at most 0x7F, are kept with the
                    // hive name.
                    apports.append({d, F->NomR, v.dw[9], quint8(s)});
                }
        std::stable_sort(apports.begin(), apports.end(), [](const Apport& a, const Apport& b) { return a.d < b.d; });
        for (const Apport& a : apports)
            nour.AddOrComplete(a.d, quint16(nr), a.n, a.s, DateTexte(a.d, 4) + QChar(0xB2) + ruchers.at(nr), a.ruche);
    }
    // Date order across the apiaries.
    QList<int> ordre;
    for (int i = 0; i < nour.Count(); ++i)
        ordre << i;
    // Each apiary's feeds went in by date; this stable sort on nour.Dats merges the apiaries,
    // keeping their list order on the same day.
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return nour.Dats.at(a) < nour.Dats.at(b); });
    for (int i : ordre) {
        // Each stored line is read back as four ²-separated parts: date, apiary, hives, food.
        const QStringList p = nour.Lignes.at(i).split(QChar(0xB2));
        Cellule(p.value(0), Bleu);
        Cellule(EchappeHtml(p.value(1)));
        Cellule(TslHtml::scinde(EchappeHtml(p.value(2).trimmed()), 60));
        Cellule(EchappeHtml(p.value(3).trimmed()));
        FinLigne();
    }
    FinTable();
}

void TTableaux::SectionReines(int annee, const QString& rucher)
{
    // With an apiary named, the table drops the apiary column and takes the one-apiary title.
    const bool unRucher = !rucher.isEmpty();
    if (unRucher)
        DebutTable(QStringLiteral("Etat des reines"), {11, 20, 16, 15, 16, 20, 2},
                   QStringLiteral("Ruche²Ecotype²Née le²Marquée le²Numéro (souche)²Age²Marquage"));
    else
        DebutTable(QStringLiteral("Etat actuel des reines"), {24, 8, 13, 13, 13, 13, 13, 5},
                   QStringLiteral("Rucher²Ruche²Ecotype²Née le²Marquée le²Numéro<br>(Origine)²Age²Coul<br>marq"));
    const QStringList ruchers = unRucher ? QStringList{rucher} : RuchersDe(annee);
    for (const QString& r : ruchers) {
        // Queens are read from the year's "Actuel", not from its year-end file.
        std::unique_ptr<TOBox> doc = Lit(CheminFixe(CheminRucher(r, annee), NomActuel));
        if (!doc)
            continue;
        for (const TFigure* F : doc->Ruches.Items) {
            if (!AvecReine(*F))
                continue;
            const TJourDate ne = DateReine(F->Reine());
            const TJourDate marquee = DateReine(F->BlocReine[RnMarquage]);
            if (!unRucher)
                Cellule(EchappeHtml(r));
            Cellule(CelluleRuche(F->NomR), Contraste(CouleurRuche(F)), CouleurRuche(F), QStringLiteral("g"));
            Cellule(EchappeHtml(Ecotype(*F)));
            Cellule(ne ? DateTexte(ne) : QString());
            Cellule(marquee ? DateTexte(marquee) : QString());
            Cellule(EchappeHtml(NumeroHeredite(*F)));
            Cellule(ne ? AgeTexte(ne) : QString());
            // The marking colour needs both dates. It comes from the birth date, the anticipated
            // flag and the white-queens setting, and its name is shown on that colour.
            if (marquee && ne) {
                const int i = IndexMarquage(ne, F->BlocReine[RnDrapeaux] & RnAnticipe, TS().ReinesEnBlanc);
                const quint32 c = CouleurAnnee(i);
                Cellule(NomCouleurMarquage(i), Contraste(c), c);
            } else {
                // Without both dates the cell reads "aucun" on grey.
                Cellule(QStringLiteral("aucun"), Noir, Gris);
            }
            FinLigne();
        }
    }
    FinTable();
}

void TTableaux::EtatReines()
{
    // A banner outside the sections; the queens table follows without TitreSection, so there is no
    // contents line and no anchor.
    swb.BeginTable(QString(), QString(QChar(100)), QStringLiteral("FFFFFF"), QStringLiteral("1"));
    swb.SetCel(QStringLiteral("Etat des reines le ") + DateTexte(Aujourdhui()) + QStringLiteral(" dans <br>") +
                   EchappeHtml(Guillemets(Rucher)),
               Bleu, 0, QStringLiteral("c+2"));
    swb.adRow();
    swb.EndTable();
    m_section.Titre.clear();
    m_section.Rubrique = -1;
    m_section.Annee = 0;
    SectionReines(AnneeCourante(), Rucher);
}

void TTableaux::SectionHausses(int annee)
{
    const QString an = QString::number(annee);
    TitreSection(QStringLiteral("Mouvement des hausses en ") + an);
    DebutTable(QStringLiteral("Mouvement des hausses en ") + an, {24, 66, 10}, QStringLiteral("Rucher²Ruches (dates)²Nb Action"));
    // Before PremiereAnneeHausses a single red row replaces the data; RowFound and the message are
    // set so FinTable records "Données non encore gérées" instead of a "Pas de" message.
    if (annee < PremiereAnneeHausses) {
        swb.SetCel(QStringLiteral("Données non encore gérées"), Rouge, 0, QStringLiteral("i"), 0);
        swb.adRow();
        swb.RowFound = true;
        m_section.Message = QStringLiteral("Données non encore gérées");
        FinTable();
        return;
    }
    // Kinds of movement: 0 supers added, 1 removed, 2 replaced, 3 all
    // removed; + 4 for small supers.
    for (const QString& r : RuchersDe(annee)) {
        // sortes maps each kind to its total count and to its hives in first-seen order with their
        // dates; std::map gives an apiary's rows in kind order, 0 to 7.
        std::map<int, std::pair<int, QList<std::pair<QString, QStringList>>>> sortes;
        QSet<QString> vues;
        for (const auto& doc : DocumentsVisites(r, annee))
            for (const TFigure* F : doc->Ruches.Items)
                for (const TVisData& v : F->Visites.Items) {
                    const TJourDate d = v.dw[0];
                    if (AnDe(d) + 2000 != annee || v.db[16] == 255)
                        continue;
                    // In the low seven bits, 0, 6 and 7 add 1, 2 and 3 supers, 1 to 4 remove that
                    // many, 5 removes all and counts 1, and 8 replaces 1; other values are
                    // ignored.
                    const int e = v.db[16] & 0x7F;
                    int sorte = -1, n = 0;
                    switch (e) {
                    case 0: sorte = 0; n = 1; break;
                    case 6: sorte = 0; n = 2; break;
                    case 7: sorte = 0; n = 3; break;
                    case 1: case 2: case 3: case 4: sorte = 1; n = e; break;
                    case 5: sorte = 3; n = 1; break;
                    case 8: sorte = 2; n = 1; break;
                    default: break;
                    }
                    if (sorte < 0)
                        continue;
                    const QString cle = F->NomR + QLatin1Char('|') + QString::number(d);
                    if (vues.contains(cle))
                        continue;
                    vues.insert(cle);
                    // The high bit marks small supers: 0x86 counts 2 small supers added, kind 4.
                    if (v.db[16] & 0x80)
                        sorte += 4;
                    auto& s = sortes[sorte];
                    s.first += n;
                    // A hive seen again in the same kind gets the new date added to its existing
                    // entry.
                    auto it = std::find_if(s.second.begin(), s.second.end(), [&](const auto& x) { return x.first == F->NomR; });
                    if (it == s.second.end()) {
                        s.second.append({F->NomR, {}});
                        it = s.second.end() - 1;
                    }
                    it->second << DateTexte(d, 4);
                }
        for (const auto& [sorte, s] : sortes) {
            QStringList ruches;
            for (const auto& [ruche, dates] : s.second)
                ruches << ruche + QStringLiteral(" (") + dates.join(QStringLiteral(", ")) + QLatin1Char(')');
            const int n = s.first;
            const QString element = (sorte >= 4 ? QStringLiteral("haussette") : QStringLiteral("hausse"));
            QString action;
            // kind % 4 picks the wording, the same for supers and small supers.
            switch (sorte % 4) {
            case 0: action = QString::number(n) + QLatin1Char(' ') + element + Pluriel(n) + QStringLiteral(" ajoutée") + Pluriel(n); break;
            case 1: action = QString::number(n) + QLatin1Char(' ') + element + Pluriel(n) + QStringLiteral(" retirée") + Pluriel(n); break;
            case 2: action = QString::number(n) + QLatin1Char(' ') + element + Pluriel(n) + QStringLiteral(" remplacée") + Pluriel(n); break;
            default:
                action = QString::number(n) + QStringLiteral(" retrait") + Pluriel(n) + QStringLiteral(" de toutes les ") +
                         element + QLatin1Char('s');
                break;
            }
            Cellule(EchappeHtml(r));
            Cellule(TslHtml::scinde(EchappeHtml(ruches.join(QStringLiteral(", "))), 60));
            Cellule(action);
            FinLigne();
        }
    }
    FinTable();
}

// ---- Actions summary --------------------------------------------------------

namespace {

// The coded actions of one visit for column c of the actions summary.
QStringList CodesActions(const TVisData& v, int c)
{
    QStringList l;
    // A count byte of 255 means nothing; otherwise only the masked bits count, so compte(0x83) is
    // 3.
    const auto compte = [](quint8 b, int masque = 0x7F) { return b == 255 ? 0 : (b & masque); };
    switch (c) {
    case 0: { // frames
        if (const int n = compte(v.db[3]))
            l << QStringLiteral("+%1CC ").arg(n);
        if (const int n = compte(v.db[4]))
            l << QStringLiteral("-%1CC ").arg(n);
        // db[5] from 1 to 12 is written without a sign, as a number of frames seen rather than
        // moved.
        if (v.db[5] != 255 && v.db[5] >= 1 && v.db[5] <= 12)
            l << QStringLiteral("%1CP ").arg(v.db[5]);
        if (const int n = compte(v.db[6]))
            l << QStringLiteral("+%1CP ").arg(n);
        if (const int n = compte(v.db[7]))
            l << QStringLiteral("-%1CP ").arg(n);
        if (const int n = compte(v.db[10]))
            l << QStringLiteral("+%1CB ").arg(n);
        // Only the low four bits of db[9] count, and its high bit adds "(amorce)": 0x82 gives
        // "+2CG (amorce) ".
        if (const int n = compte(v.db[9], 0x0F)) {
            QString s = QStringLiteral("+%1CG ").arg(n);
            if (v.db[9] & 0x80)
                s += QStringLiteral("(amorce) ");
            l << s;
        }
        // A partition byte of 0 means removed and 1 to 15 is a position; above 15 nothing is
        // written.
        if (v.db[0] != 255 && v.db[0] <= 15)
            l << QStringLiteral("Partition ") + (v.db[0] == 0 ? QStringLiteral("gauche enlevée ") : QStringLiteral("gauche %1 ").arg(v.db[0]));
        if (v.db[1] != 255 && v.db[1] <= 15)
            l << QStringLiteral("Partition ") + (v.db[1] == 0 ? QStringLiteral("droite enlevée ") : QStringLiteral("droite %1 ").arg(v.db[1]));
        break;
    }
    case 1:
    case 2: { // solid or liquid feed
        const int s = Nourriture(v);
        if (s < 0)
            break;
        // Columns 1 and 2 share this decoding: a unit of "l" goes to the liquid column 2, any
        // other unit to the solid column 1.
        const bool liquide = Unite(s) == QLatin1String("l");
        if (liquide == (c == 2))
            l << DecimalTexte(v.dw[9]) + Unite(s) + QLatin1Char(' ') + Aliment(s) + QLatin1Char(' ');
        break;
    }
    case 3: { // treatments
        const int m = Medicament(v);
        if (m < 0)
            break;
        const QString dose = Dose(v.dw[7]);
        // The sign tells start from stop: medicine 2 with the stop flag gives "-", then the dose,
        // then "gAO".
        l << (Arret(v) ? QStringLiteral("-") : QStringLiteral("+")) + dose + TTableaux::SigleMedicament(m) + QLatin1Char(' ');
        break;
    }
    case 4: { // the hive's structure
        if (v.db[16] != 255) {
            const int e = v.db[16] & 0x7F;
            // The same supers codes as SectionHausses; the high bit switches the wording to small
            // supers.
            const QString el = (v.db[16] & 0x80) ? QStringLiteral("Haussette") : QStringLiteral("Hausse");
            const auto n = [&](int k, QChar signe) {
                return QString(signe) + QString::number(k) + el + Pluriel(k) + QLatin1Char(' ');
            };
            switch (e) {
            case 0: l << n(1, u'+'); break;
            case 6: l << n(2, u'+'); break;
            case 7: l << n(3, u'+'); break;
            case 1: case 2: case 3: case 4: l << n(e, u'-'); break;
            case 5: l << QStringLiteral("-") + el + QStringLiteral("s (toutes) "); break;
            case 8: l << QStringLiteral("1") + el + QStringLiteral(" remplacée "); break;
            default: break;
            }
        }
        if (v.db[15] != 255) {
            // With the high bit set, the low seven bits are the index; without it a raw 1 becomes
            // 4. Indexes 0 to 3 add 1 to 4 bodies and 4 to 7 remove 1 to 4: 0x81 gives "+2Corps",
            // 1 gives "-1Corps", and 9 gives nothing.
            const int i = (v.db[15] & 0x80) ? (v.db[15] & 0x7F) : (v.db[15] == 1 ? 4 : v.db[15]);
            if (i <= 3)
                l << QStringLiteral("+%1Corps ").arg(i + 1);
            else if (i <= 7)
                l << QStringLiteral("-%1Corps ").arg(i - 3);
        }
        // Values 1, 2 and 3 add one, remove one or remove all; any other writes nothing.
        if (v.db[17] == 1)
            l << QStringLiteral("+1GAR ");
        else if (v.db[17] == 2)
            l << QStringLiteral("-1GAR ");
        else if (v.db[17] == 3)
            l << QStringLiteral("-GAR (toutes) ");
        // Entry 0 of ListeMouvements is never written, and indexes past the list are ignored.
        if (v.db[24] != 255 && v.db[24] >= 1 && v.db[24] < ListeMouvements().size())
            l << ListeMouvements().at(v.db[24]) + QLatin1Char(' ');
        break;
    }
    case 5: { // queen events
        const quint16 r = v.dw[1];
        // The bits of dw[1] are tested in this order, which is the order of the words in the cell;
        // bit 3 also adds the number in dw[2] unless it is 0 or 0xFFFF.
        static const std::pair<int, const char*> evenements[] = {
            {4, "introduite "}, {7, "clippée "}, {5, "enlevée "}, {3, "numérotée "}, {6, "remplacée "}};
        for (const auto& [bit, mot] : evenements)
            if (r & (1 << bit)) {
                QString s = QString::fromUtf8(mot);
                if (bit == 3 && v.dw[2] != 0 && v.dw[2] != 0xFFFF)
                    s += QStringLiteral("n°%1 ").arg(v.dw[2]);
                l << s;
            }
        break;
    }
    default: break;
    }
    return l;
}

} // namespace

bool TTableaux::Actions()
{
    int n = 0;
    for (bool b : Coches)
        n += b ? 1 : 0;
    swb.BeginTable(QString(), QString(QChar(100)), QStringLiteral("FFFFFF"), QStringLiteral("1"));
    swb.SetCel(QStringLiteral("Résumé des actions et événements dans <br>") + EchappeHtml(Guillemets(Rucher)), Bleu,
               GrisClair, QStringLiteral("g+3"));
    swb.adRow();
    swb.EndTable();

    const QStringList colonnes = Rubriques(TableauActions);
    QString entete = QStringLiteral("Ruche");
    QString largeurs(QChar(5));
    // Construire ensures n is at least 1; with 3 columns each gets 70 / 3 = 23, beside the 5 of
    // the hive column.
    const int part = 70 / n;
    QList<int> choisies;
    for (int c = 0; c < colonnes.size(); ++c)
        if (Coches.value(c)) {
            choisies << c;
            entete += QChar(0xB2) + colonnes.at(c);
            largeurs += QChar(part);
        }
    // The section is set up by hand instead of through DebutTable because the header depends on
    // the checked columns; its Colonnes are "Ruche" and then those columns.
    m_section = TSectionTableau();
    m_section.Table = QStringLiteral("Actions");
    m_section.Colonnes = Brut(entete).split(QChar(0xB2));
    swb.sLen = swb.Longueur();
    swb.BeginTable(QStringLiteral("Actions"), largeurs);
    swb.FixRow(entete, Marine, GrisClair, QStringLiteral("g"));

    // Hives come from the apiary's "Actuel"; a missing file leaves the table empty and sets the
    // message below.
    std::unique_ptr<TOBox> doc = Lit(CheminFixe(CheminRucher(Rucher), NomActuel));
    if (doc)
        for (const TFigure* F : doc->Ruches.Items) {
            Cellule(CelluleRuche(F->NomR), Contraste(CouleurRuche(F)), CouleurRuche(F), QStringLiteral("g"));
            for (int c : choisies) {
                // Visit after visit; the queen's birth and marking dates
                // take their place among them.
                QList<std::pair<TJourDate, QString>> items;
                // Items keep the visits' stored order; only column 5 is sorted, once the queen's
                // dates are in.
                for (const TVisData& v : F->Visites.Items) {
                    const QStringList codes = CodesActions(v, c);
                    if (!codes.isEmpty())
                        items.append({v.dw[0], EchappeHtml(codes.join(QString()).trimmed())});
                }
                if (c == 5) {
                    // A birth or marking date of 0 or 0xFFFF adds nothing.
                    if (const TJourDate ne = DateReine(F->Reine()))
                        items.append({ne, QStringLiteral(" naissance ")});
                    if (const TJourDate m = DateReine(F->BlocReine[RnMarquage]))
                        items.append({m, QStringLiteral(" marquage ")});
                    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                }
                QStringList textes;
                for (const auto& [d, t] : items)
                    textes << Surligne(DateTexte(d, 5)) + QLatin1Char(' ') + t.trimmed();
                Cellule(textes.join(QStringLiteral("<br>")));
            }
            FinLigne();
        }
    const bool vide = !swb.RowFound;
    swb.EndTable();
    if (vide)
        m_section.Message = QStringLiteral("Pas de \"actions\"");
    Sections << m_section;
    m_section = TSectionTableau();
    // The legend follows on a new page as its own section.
    Legende();
    return true;
}

void TTableaux::Legende()
{
    swb.NewPage(50);
    swb.Nl(1);
    swb.AdLine(QStringLiteral("Légende des sigles utilisés:"), Vert, 0, QStringLiteral("g"));
    m_section.Titre.clear();
    m_section.Rubrique = -1;
    m_section.Annee = 0;
    DebutTable(QStringLiteral("Légende"), {10, 45, 45}, QStringLiteral("Sigles²Définitions²Exemples"));
    // The rows explain the codes that CodesActions and SigleMedicament write, in alphabetical
    // order.
    static const char* lignes[][3] = {
        {"BT", "Barquette de tymol", "."},
        {"CB", "Cadre de cire bàti", "+2CB = Ajouter 2 cadres de cire bàtis"},
        {"CC", "Cadre de couvain", "-2CC = Retirer 2 cadres de couvain"},
        {"CG", "Cadre de cire gaufrée", "+1CC = Ajouter 1 cadre de cire"},
        {"CP", "Cadre de provision", "3CP = 3 cadres de miel/pollen vus"},
        {"DL", "Dose(s) de médicament ou lanières", "si le produit n'est pas répertorié"},
        {"gAO", "g d'acide oxalique", "dégouttement ou évaporation"},
        {"gHE", "gouttes d'huile essentielle", "."},
        {"LAO", "lanière(s) contenant acide oxalique", "+3LAO = placer 3 lanières"},
        {"LF", "lanière(s) contenant flumétrine", ""},
        {"LNA", "lanières d'amitraze", "+2LNA = placer 2 lanières"},
        {"mlAF", "milli-litres d'acide formique", "."},
        {"mlHE", "milli-litres d'huile essentielle", "."},
        {"mlVd", "ml Varromed ou équivalent", ""},
        {"TAO", "tampon contenant acide oxalique", ""},
    };
    for (const auto& l : lignes) {
        Cellule(QString::fromUtf8(l[0]), Noir, 0, QStringLiteral("g"));
        Cellule(EchappeHtml(QString::fromUtf8(l[1])));
        Cellule(EchappeHtml(QString::fromUtf8(l[2])));
        FinLigne();
    }
    FinTable();
}

// ---- JSON -------------------------------------------------------------------

QByteArray TTableaux::Json() const
{
    QJsonArray sections;
    // One object per stored section, with rows as arrays of plain texts; titre, rubrique, annee
    // and message appear only when set: a non-empty title, a rubrique of 0 or more, a non-zero
    // year, a non-empty message.
    for (const TSectionTableau& s : Sections) {
        QJsonArray lignes;
        for (const QStringList& l : s.Lignes)
            lignes.append(QJsonArray::fromStringList(l));
        QJsonObject o{{QStringLiteral("table"), s.Table},
                      {QStringLiteral("colonnes"), QJsonArray::fromStringList(s.Colonnes)},
                      {QStringLiteral("lignes"), lignes}};
        if (!s.Titre.isEmpty())
            o.insert(QStringLiteral("titre"), s.Titre);
        if (s.Rubrique >= 0)
            o.insert(QStringLiteral("rubrique"), s.Rubrique);
        if (s.Annee)
            o.insert(QStringLiteral("annee"), s.Annee);
        if (!s.Message.isEmpty())
            o.insert(QStringLiteral("message"), s.Message);
        sections.append(o);
    }
    QJsonObject o{{QStringLiteral("mode"), Mode},
                  {QStringLiteral("titre"), TitreFenetre(Mode)},
                  {QStringLiteral("document"), swb.Titre},
                  {QStringLiteral("sommaire"), QJsonArray::fromStringList(Sommaire)},
                  {QStringLiteral("sections"), sections}};
    // The check list is exported only for modes that have one, each name with its checked state;
    // entries missing from Coches read as false.
    const QStringList rubriques = Rubriques(Mode);
    if (!rubriques.isEmpty()) {
        QJsonArray r;
        for (int i = 0; i < rubriques.size(); ++i)
            r.append(QJsonObject{{QStringLiteral("nom"), rubriques.at(i)}, {QStringLiteral("cochee"), Coches.value(i)}});
        o.insert(QStringLiteral("rubriques"), r);
    }
    // Only the register adds its period and, for each year, whether it had data.
    if (Mode == TableauRegistre) {
        QJsonArray a;
        for (const auto& [annee, donnees] : Annees)
            a.append(QJsonObject{{QStringLiteral("annee"), annee}, {QStringLiteral("donnees"), donnees}});
        o.insert(QStringLiteral("periode"), QJsonObject{{QStringLiteral("debut"), FirstYear}, {QStringLiteral("fin"), lastYear}});
        o.insert(QStringLiteral("annees"), a);
    }
    if (!Rucher.isEmpty())
        o.insert(QStringLiteral("rucher"), Rucher);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}
