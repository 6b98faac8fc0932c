/*
 * Builds the wintering report. The winter period comes from the configured start and end month-day
 * codes and today's date. For each apiary the code reads the current file, the dead-colonies file
 * and, during a winter that spans two years, last year's files. Each hive's visits inside the
 * period become one row. Rows and per-apiary totals go both into the HTML document sWb, through
 * tables built as BeginTable, FixRow, one SetCel per column, adRow and EndTable, and into Ruchers,
 * from which Json writes the same figures. The gt totals add up across apiaries and are reset by
 * each Go.
 */
#include "reports/Hivernage.h"

#include "core/Couleurs.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "documents/Classeur.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "model/Vocabulaires.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

namespace {

const QString ProgrammeTitre = QStringLiteral("Tavorin");

// Red goes in the low byte: rgb(255, 0, 0) is 0x0000FF and rgb(0, 0, 255) is 0xFF0000.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }
constexpr quint32 Noir = 1; // black, as a colour that is given
constexpr quint32 Bleu = rgb(0, 0, 255);
constexpr quint32 Vert = rgb(0, 128, 0);
constexpr quint32 Violet = rgb(128, 0, 128);
constexpr quint32 Marine = rgb(0, 0, 128);
constexpr quint32 Rouge = rgb(255, 0, 0);
constexpr quint32 GrisClair = rgb(238, 238, 238);
constexpr quint32 Gris = rgb(204, 204, 204);

// A code packs the month times 32 plus the day: 11*32+1 = 353 and 3*32+15 = 111.
constexpr quint16 DebutUsine = 353; // 1 November
constexpr quint16 FinUsine = 111;   // 15 March

// The column string of a table: one character a column, its code the
// column's share in percent.
QString Colonnes(std::initializer_list<int> parts)
{
    QString s;
    for (int p : parts)
        s += QChar(p);
    return s;
}

QString Guillemets(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// A month-day code that names a day of the calendar.
bool CodeValide(quint16 code)
{
    // The month and day are each checked only against their ranges, not against each other, so a
    // day is never checked against the month's length.
    const int mois = code >> 5 & 0xF;
    const int jour = code & 0x1F;
    return code <= 0x1FF && mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31;
}

TJourDate Jour(int annee, quint16 code)
{
    // The year offset from 2000 sits above the 9-bit code. For year 2024 and code 353, this gives
    // (24 << 9) | 353 = 12641. Because the year bits are higher, comparing two such values orders
    // them by date.
    return TJourDate((annee - 2000) << 9 | (code & 0x1FF));
}

// A quantity as the report writes it: a decimal comma, no trailing zeros.
QString Quantite(double v)
{
    // The value is rounded to three decimals before trailing zeros are trimmed. For example, 1.5
    // gives "1.500", then "1.5", then "1,5"; 2.0 gives "2." and then "2".
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Visit slots read by the report.
int SorteNourriture(const TVisData& v) { return v.db[12]; }             // 255: none
// A zero slot means no quantity; any other value is decoded by DecimalVersReel.
double QuantiteNourriture(const TVisData& v) { return v.dw[9] ? DecimalVersReel(v.dw[9]) : 0; }
// The top bit of the slot is masked off, leaving a count from 0 to 32767.
int Varroas(const TVisData& v) { return v.dw[3] & 0x7FFF; }             // 0: none
// The cause is the high four bits, so 0x30 gives 3; 255 means no cause and gives 0.
int CauseMort(const TVisData& v) { return v.db[30] == 255 ? 0 : v.db[30] >> 4; }
// The medicine entry of a treatment, -1 when the visit names none.
int Medicament(const TVisData& v)
{
    // The entry is the low seven bits; an index outside the medicine list counts as no treatment.
    if (v.db[13] == 255)
        return -1;
    const int i = v.db[13] & 0x7F;
    return i < ListeMedicaments().size() ? i : -1;
}
// The stop flag is the top bit of a slot that is not 255.
bool ArretTraitement(const TVisData& v) { return v.db[14] != 255 && (v.db[14] & 0x80); }

QString DateCellule(TJourDate d) { return QStringLiteral("\u00B52") + DateTexte(d) + QStringLiteral("\u00B5"); }

QString TexteComptage(const TComptageHiver& c)
{
    // A count with no start day (Du is 0) reads "le" with one date; otherwise it reads "du" …
    // "au".
    QString s = c.Du ? QStringLiteral("du ") + DateCellule(c.Du) + QStringLiteral(" au ") + DateCellule(c.Au)
                     : QStringLiteral("le ") + DateCellule(c.Au);
    return s + QStringLiteral(" : \u00B50") + QString::number(c.Varroas) + QStringLiteral("\u00B5");
}

QString TexteTraitement(const TTraitementHiver& t)
{
    return (t.Arret ? QStringLiteral("\u00B51") : QStringLiteral("\u00B52")) + DateTexte(t.Date) + QStringLiteral("\u00B5");
}

QString NomOrigine(int o)
{
    switch (o) {
    case OrigineMortes: return QStringLiteral("Mortes");
    case OrigineAnPrecedent: return QStringLiteral("annee precedente");
    default: return QStringLiteral("rucher");
    }
}

} // namespace

// ---- Period -----------------------------------------------------------------

QString TPeriodeHiver::Annees() const
{
    // For example, "2023 - 2024" for a winter over two years, or a single year otherwise.
    return DeuxAns ? QString::number(AnDebut) + QStringLiteral(" - ") + QString::number(AnFin) : QString::number(AnDebut);
}

// Invalid codes fall back to 1 November and 15 March. A start code after the end code means the
// winter spans New Year. For example, today 10 March (code 106) is before 353, so the winter
// started the year before and ends this 15 March. On 5 December (code 389) the winter starts this
// year and ends next March.
TPeriodeHiver PeriodeHiver(quint16 debut, quint16 fin, TJourDate aujourdhui)
{
    if (!CodeValide(debut))
        debut = DebutUsine;
    if (!CodeValide(fin))
        fin = FinUsine;
    TPeriodeHiver p;
    const int an = 2000 + (aujourdhui >> 9);
    const quint16 code = aujourdhui & 0x1FF;
    p.DeuxAns = debut > fin;
    if (p.DeuxAns) {
        p.AnDebut = code >= debut ? an : an - 1;
        p.AnFin = p.AnDebut + 1;
    } else {
        p.AnDebut = p.AnFin = an;
    }
    p.Debut = Jour(p.AnDebut, debut);
    p.Fin = Jour(p.AnFin, fin);
    // The report stays provisional up to and including the last day of the period.
    p.Provisoire = aujourdhui <= p.Fin;
    return p;
}

// ---- Texts ------------------------------------------------------------------

QString TLigneHiver::TexteMort() const
{
    if (!DateMort)
        return {};
    return DateTexte(DateMort) + QStringLiteral(" (") + Constat + QLatin1Char(')');
}

bool TRucherHiver::AvecTotaux() const
{
    // The totals row appears only when some death, treatment, stop or food was recorded; varroa
    // counts alone do not bring it up.
    return Morts > 0 || Traitements > 0 || Arrets > 0 || Kg > 0 || Leger > 0 || Lourd > 0;
}

QString THivernage::Mortalite(int n, int nn)
{
    // An apiary with no colonies shows "-" rather than dividing by zero.
    if (nn == 0)
        return QStringLiteral("-");
    QString s = QString::number(n) + QStringLiteral(" morte") + Pluriel(n) + QStringLiteral(" sur ") + QString::number(nn);
    // The percentage uses whole-number division and appears only with at least one death and more
    // than one colony. For example, 1 death among 3 colonies adds "soit 33%".
    if (n > 0 && nn > 1)
        s += QStringLiteral(" soit ") + QString::number(100 * n / nn) + QLatin1Char('%');
    return s;
}

QString THivernage::Nour(double kg, double leger, double lourd, bool tot)
{
    QStringList parts;
    if (kg > 0) {
        // Kilograms get one decimal, so 2.34 becomes "2,3 kg".
        QString t = QString::number(kg, 'f', 1);
        // Less than a twentieth keeps its own decimals rather than "0,0".
        if (t == QLatin1String("0.0"))
            t = Quantite(kg);
        // Text from Quantite already has its comma; the replace only changes the one-decimal form.
        parts << t.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" kg");
    }
    if (leger > 0)
        parts << Quantite(leger) + QStringLiteral(" l sirop léger");
    if (lourd > 0)
        parts << Quantite(lourd) + QStringLiteral(" l sirop lourd");
    // An empty total reads "0 kg , 0 litre", while an empty row cell reads "-".
    if (parts.isEmpty())
        return tot ? QStringLiteral("0 kg , 0 litre") : QStringLiteral("-");
    return parts.join(QStringLiteral(" et "));
}

QString THivernage::Aliments() const
{
    // ",0" of a whole number only: "1,05 l" keeps its decimals.
    static const QRegularExpression zero(QStringLiteral(",0(?![0-9])"));
    // For example, "3,0 kg" becomes "3 kg".
    return Nour(gtNrk, gtNrl, gtNrd, true).remove(zero);
}

// ---- Building -----------------------------------------------------------------

bool THivernage::Go(const QString& Rucher)
{
    // A cancelled save stops the build before anything is cleared, so the last report and its
    // figures stay in place.
    if (SauverAvant && !SauverAvant())
        return false;
    rr = Rucher;
    Tous = Rucher.isEmpty();
    if (Tous) {
        ListeRuchers = ::ListeRuchers(0);
    } else {
        // An unknown apiary is reported to the user, and the previous report is left unchanged.
        const QString actuel = CheminActuel(Rucher);
        if (actuel.isEmpty() || !QFileInfo(CheminRucher(Rucher)).isDir()) {
            Ui().Message(MsgErreur, QStringLiteral("Le rucher ") + Guillemets(Rucher) +
                                        QStringLiteral(" n'existe pas en ") + AnneeTexte() + QLatin1Char('.'));
            return false;
        }
        ListeRuchers = QStringList{Rucher};
    }
    // The period is computed again at each build, from the configuration and today's date.
    Periode = PeriodeHiver(TS().DebutHiver, TS().FinHiver, Aujourdhui());
    Ruchers.clear();
    gtNrk = gtNrl = gtNrd = 0;
    gtTrait = gtMorts = gtRuches = 0;

    // The document starts over, and Pages is copied before the first line is added.
    sWb.Create(ProgrammeTitre + QStringLiteral(" - Bilan hiver"));
    sWb.Pages = Pages;
    sWb.Hivernage = true;
    sWb.AdLine(ProgrammeTitre + QStringLiteral(" - Bilan ") +
                   (Periode.Provisoire ? QStringLiteral("provisoire ") : QString()) +
                   QStringLiteral("d'hivernage construit le ") + DateTexte(Aujourdhui()),
               Bleu, 0, QStringLiteral("c-2"));
    sWb.AdTitre(EchappeHtml(TS().NomExploitation.trimmed()), 0, 0, 0);
    if (Tous) {
        const int n = int(ListeRuchers.size());
        sWb.AdLine(QStringLiteral("Hivernage ") + Periode.Annees(), Bleu, 0, QStringLiteral("c+4"));
        sWb.AdLine(QString::number(n) + QStringLiteral(" rucher") + Pluriel(n), Vert, 0, QStringLiteral("c+1"));
    } else {
        sWb.AdLine(EchappeHtml(Rucher), Vert, 0, QStringLiteral("c+1"));
    }
    sWb.AdLine(QStringLiteral("( du ") + DateTexte(Periode.Debut) + QStringLiteral(" au ") + DateTexte(Periode.Fin) +
                   QStringLiteral(" )"),
               Violet, 0, QStringLiteral("ic"));

    // Each apiary is read through its current file; TabRucher takes the folder from that path.
    for (const QString& r : ListeRuchers)
        TabRucher(CheminActuel(r));

    // The recapitulation appears only for all apiaries, and only when more than one colony was
    // wintered.
    if (Tous && gtRuches > 1) {
        sWb.Nl(1);
        sWb.AdLine(QStringLiteral("Récapitulatif pour ") + QString::number(gtRuches) + QStringLiteral(" colonie") +
                       Pluriel(gtRuches) + QStringLiteral(" hivernée") + Pluriel(gtRuches),
                   Vert, 0, QStringLiteral("lic+1"));
        sWb.BeginTable(QStringLiteral("Récapitulatif"), Colonnes({33, 33, 34}));
        sWb.SetCel(QStringLiteral("Aliments: ") + Aliments(), Noir);
        sWb.SetCel(QString::number(gtTrait) + QStringLiteral(" traitement") + Pluriel(gtTrait), Noir);
        sWb.SetCel(Mortalite(gtMorts, gtRuches), Noir);
        sWb.adRow();
        // Its only row is the recapitulation itself, not a header.
        sWb.RowFound = true;
        sWb.EndTable();
    }
    sWb.SetPagesNum();
    return true;
}

void THivernage::TabRucher(const QString& nf)
{
    // The apiary's name is the name of the folder that holds nf.
    const QString dossier = QFileInfo(nf).absolutePath();
    TRucherHiver r;
    r.Nom = QFileInfo(dossier).fileName();
    QStringList colonies; // the apiary's own hives
    // A missing or unreadable file still gives the apiary its table and header, with no colonies.
    std::unique_ptr<TOBox> doc = QFileInfo::exists(nf) ? LitBrouillon(nf, RacineDonnees()) : nullptr;
    // The dead-colonies apiary counts none of its own hives as colonies and does not read its dead
    // file a second time.
    const bool mortes = r.Nom.compare(NomMortes, Qt::CaseInsensitive) == 0;
    if (doc) {
        // A winter over two years wants last year's visits of the colonies.
        if (Periode.DeuxAns && AnneeCourante() == Periode.AnFin)
            IntegreAnneePrecedente(*doc, r.Nom);
        if (!mortes)
            for (const TFigure* F : doc->Ruches.Items)
                colonies << F->NomR;
    }
    // Colonies starts at the number of hives in the current file; LignesDe adds dead hives that
    // are not among them.
    r.Colonies = int(colonies.size());

    const QString nom = QStringLiteral("Rucher ") + Guillemets(r.Nom);
    if (Tous) {
        // When all apiaries are shown, a one-cell table with the apiary's name comes before its
        // table.
        sWb.BeginTable(QString(), QString(QChar(100)), QStringLiteral("EEEEEE"), QStringLiteral("1"));
        sWb.SetCel(EchappeHtml(nom), Noir, GrisClair, QStringLiteral("g"));
        sWb.adRow();
        sWb.EndTable();
    }
    sWb.BeginTable(nom, Colonnes({10, 30, 30, 30, 30}));
    sWb.FixRow(QStringLiteral("Colonie²Nourriture²Chute de varroas²\u00B51Arrêt\u00B5 traitement²Constat mortalité"),
               Marine, 0, QStringLiteral("g"));

    // vues is shared by every LignesDe call, in this order: current file, dead file, last year's
    // file, last year's dead file. A hive already seen is skipped, so its first file makes its
    // row.
    QStringList vues;
    if (doc)
        LignesDe(r, *doc, OrigineRucher, vues, colonies);
    const QString fichierMortes = CheminFixe(QDir(dossier).path() + QLatin1Char('/'), NomMortes);
    if (!mortes && QFileInfo::exists(fichierMortes))
        if (std::unique_ptr<TOBox> m = LitBrouillon(fichierMortes, RacineDonnees()))
            LignesDe(r, *m, OrigineMortes, vues, colonies);
    if (Periode.DeuxAns && AnneeCourante() == Periode.AnFin && !mortes) {
        // Last year's composition: its year-end archive, or its "Actuel"
        // when it was never saved this year; then its dead colonies, which
        // may have died in the first months of the winter.
        const QString precedent = CheminRucher(r.Nom, AnneeCourante() - 1);
        if (!precedent.isEmpty()) {
            QString fichier;
            // The first archive whose name contains "au 31-12" is used.
            for (const QString& a : ListeArchives(r.Nom, AnneeCourante() - 1))
                if (a.contains(QLatin1String("au 31-12"))) {
                    fichier = QDir(precedent).filePath(a);
                    break;
                }
            if (fichier.isEmpty())
                fichier = CheminFixe(precedent, NomActuel);
            if (QFileInfo::exists(fichier))
                if (std::unique_ptr<TOBox> p = LitBrouillon(fichier, RacineDonnees()))
                    LignesDe(r, *p, OrigineAnPrecedent, vues, colonies);
            const QString mortesPrecedent = CheminFixe(precedent, NomMortes);
            if (QFileInfo::exists(mortesPrecedent))
                if (std::unique_ptr<TOBox> m = LitBrouillon(mortesPrecedent, RacineDonnees()))
                    LignesDe(r, *m, OrigineMortes, vues, colonies);
        }
    }

    // Each row fills the five columns in the header's order.
    for (const TLigneHiver& l : r.Lignes) {
        sWb.SetCel(EchappeHtml(l.Ruche), Contraste(l.Couleur), l.Couleur, QStringLiteral("g"));
        sWb.SetCel(Nour(l.Kg, l.Leger, l.Lourd, false), Noir);
        QStringList comptages;
        for (const TComptageHiver& c : l.Comptages)
            comptages << TexteComptage(c);
        sWb.SetCel(comptages.join(QStringLiteral("<br>")), Noir);
        QStringList traitements;
        for (const TTraitementHiver& t : l.Traitements)
            traitements << TexteTraitement(t);
        sWb.SetCel(TslHtml::scinde(traitements.join(QStringLiteral(", ")), 25), Noir);
        sWb.SetCel(EchappeHtml(l.TexteMort()), Noir);
        sWb.adRow();
    }
    if (r.AvecTotaux()) {
        sWb.SetCel(QStringLiteral("Totaux"), Rouge, Gris, QStringLiteral("g"));
        sWb.SetCel(Nour(r.Kg, r.Leger, r.Lourd, true), Rouge, 0, QStringLiteral("g"));
        sWb.SetCel(QString::number(r.Varroas) + QStringLiteral(" var. en ") + QString::number(r.Tests) +
                       QStringLiteral(" test") + Pluriel(r.Tests),
                   Rouge, 0, QStringLiteral("g"));
        sWb.SetCel(QString::number(r.Arrets) + QStringLiteral(" arrêt") + Pluriel(r.Arrets) + QStringLiteral(" , ") +
                       QString::number(r.Traitements) + QStringLiteral(" trait."),
                   Rouge, 0, QStringLiteral("g"));
        sWb.SetCel(Mortalite(r.Morts, r.Colonies), Rouge, 0, QStringLiteral("g"));
        sWb.adRow();
    }
    sWb.EndTable();
    sWb.Nl(1);

    // This apiary's figures are added to the grand totals only after its table is done.
    gtNrk += r.Kg;
    gtNrl += r.Leger;
    gtNrd += r.Lourd;
    gtTrait += r.Traitements;
    gtMorts += r.Morts;
    gtRuches += r.Colonies;
    Ruchers.append(r);
}

void THivernage::LignesDe(TRucherHiver& r, const TOBox& doc, int origine, QStringList& vues, const QStringList& colonies)
{
    for (const TFigure* F : doc.Ruches.Items) {
        if (vues.contains(F->NomR))
            continue;
        vues << F->NomR;
        TLigneHiver l;
        l.Ruche = F->NomR;
        l.Origine = origine;
        // A zero hive colour is replaced by Noir.
        l.Couleur = F->ColRuche ? F->ColRuche : Noir;
        TJourDate derniere = 0;
        for (const TVisData& v : F->Visites.Items) {
            const TJourDate d = v.dw[0];
            // Visits that Periode.Contient rejects are ignored, including for the last-visit date.
            if (!Periode.Contient(d))
                continue;
            derniere = qMax(derniere, d);
            // A colony dies once: a cause recorded again later is the same death.
            const int cause = CauseMort(v);
            // The cause must be non-zero and inside the cause list. A dead hive that is not one of
            // the current colonies is added to Colonies, so the mortality counts it. For example,
            // 10 hives in the current file plus 2 dead ones elsewhere give "2 mortes sur 12 soit
            // 16%".
            if (cause > 0 && cause < ListeCauseMort().size() && !l.Morte) {
                l.Morte = true;
                l.DateMort = d;
                l.Constat = ListeCauseMort().at(cause);
                ++r.Morts;
                if (!colonies.contains(F->NomR))
                    ++r.Colonies;
            }
            // Sort 0 adds litres of light syrup, sort 6 adds litres of heavy syrup, and sorts 1 to
            // 5 and 7 add kilograms. Any other sort is left out of every total.
            const double q = QuantiteNourriture(v);
            if (q > 0) {
                const int s = SorteNourriture(v);
                if (s == 0) {
                    l.Leger += q;
                    r.Leger += q;
                } else if (s == 6) {
                    l.Lourd += q;
                    r.Lourd += q;
                } else if ((s >= 1 && s <= 5) || s == 7) {
                    l.Kg += q;
                    r.Kg += q;
                }
            }
            const int n = Varroas(v);
            const int jours = JoursVarroa(v.db[28]);
            // Only counts from 1 to 5000 with a day span below 127 are kept. A span above 1 makes
            // a range ending on the visit day: a span of 7 starts the range 7 days before it.
            if (n > 0 && n <= 5000 && jours < 127) {
                TComptageHiver c;
                c.Au = d;
                if (jours > 1) {
                    c.Du = d;
                    AjouteJours(c.Du, -jours);
                }
                c.Varroas = n;
                l.Comptages << c;
                r.Varroas += n;
                ++r.Tests;
            }
            if (Medicament(v) >= 0) {
                const bool arret = ArretTraitement(v);
                l.Traitements << TTraitementHiver{d, arret};
                // Stops and treatments are counted separately, each visit with a medicine adding
                // to one of them.
                ++(arret ? r.Arrets : r.Traitements);
            }
        }
        // A hive in a dead file with no recorded cause but with visits in the period gets its last
        // such visit as its date, marked "Sortie du rucher". It is not counted as dead.
        if (origine == OrigineMortes && !l.Morte && derniere) {
            l.DateMort = derniere;
            l.Constat = QStringLiteral("Sortie du rucher");
        }
        // Deaths read from a dead file are drawn in black, whatever the hive's colour.
        if (origine == OrigineMortes && l.Morte)
            l.Couleur = Noir;
        // A hive with nothing in the period gets no row, but it is still marked as seen.
        if (l.DateMort || l.Kg > 0 || l.Leger > 0 || l.Lourd > 0 || !l.Comptages.isEmpty() || !l.Traitements.isEmpty())
            r.Lignes << l;
    }
}

// ---- JSON -------------------------------------------------------------------

QByteArray THivernage::Json() const
{
    // A zero date becomes JSON null.
    auto date = [](TJourDate d) { return d ? QJsonValue(DateTexte(d)) : QJsonValue(); };
    QJsonObject periode{{QStringLiteral("debut"), date(Periode.Debut)},
                        {QStringLiteral("fin"), date(Periode.Fin)},
                        {QStringLiteral("annees"), Periode.Annees()},
                        {QStringLiteral("deuxAns"), Periode.DeuxAns},
                        {QStringLiteral("provisoire"), Periode.Provisoire}};
    QJsonArray ruchers;
    for (const TRucherHiver& r : Ruchers) {
        QJsonArray lignes;
        for (const TLigneHiver& l : r.Lignes) {
            QJsonArray comptages;
            for (const TComptageHiver& c : l.Comptages)
                comptages.append(QJsonObject{{QStringLiteral("du"), date(c.Du ? c.Du : c.Au)},
                                             {QStringLiteral("au"), date(c.Au)},
                                             {QStringLiteral("varroas"), c.Varroas}});
            QJsonArray traitements;
            for (const TTraitementHiver& t : l.Traitements)
                traitements.append(QJsonObject{{QStringLiteral("date"), date(t.Date)}, {QStringLiteral("arret"), t.Arret}});
            lignes.append(QJsonObject{{QStringLiteral("ruche"), l.Ruche},
                                      {QStringLiteral("origine"), NomOrigine(l.Origine)},
                                      {QStringLiteral("nourriture"), Nour(l.Kg, l.Leger, l.Lourd, false)},
                                      {QStringLiteral("kg"), l.Kg},
                                      {QStringLiteral("siropLeger"), l.Leger},
                                      {QStringLiteral("siropLourd"), l.Lourd},
                                      {QStringLiteral("comptages"), comptages},
                                      {QStringLiteral("traitements"), traitements},
                                      {QStringLiteral("morte"), l.Morte},
                                      {QStringLiteral("constat"), l.TexteMort().isEmpty() ? QJsonValue() : QJsonValue(l.TexteMort())}});
        }
        // The totals are written even when the HTML table leaves out its totals row.
        QJsonObject totaux{{QStringLiteral("nourriture"), Nour(r.Kg, r.Leger, r.Lourd, true)},
                           {QStringLiteral("varroas"), r.Varroas},
                           {QStringLiteral("tests"), r.Tests},
                           {QStringLiteral("traitements"), r.Traitements},
                           {QStringLiteral("arrets"), r.Arrets},
                           {QStringLiteral("morts"), r.Morts},
                           {QStringLiteral("mortalite"), Mortalite(r.Morts, r.Colonies)}};
        ruchers.append(QJsonObject{{QStringLiteral("nom"), r.Nom},
                                   {QStringLiteral("colonies"), r.Colonies},
                                   {QStringLiteral("lignes"), lignes},
                                   {QStringLiteral("totaux"), totaux}});
    }
    QJsonObject recap{{QStringLiteral("colonies"), gtRuches},
                      {QStringLiteral("aliments"), Aliments()},
                      {QStringLiteral("traitements"), gtTrait},
                      {QStringLiteral("morts"), gtMorts},
                      {QStringLiteral("mortalite"), Mortalite(gtMorts, gtRuches)}};
    QJsonObject o{{QStringLiteral("periode"), periode},
                  {QStringLiteral("tous"), Tous},
                  {QStringLiteral("ruchers"), ruchers},
                  {QStringLiteral("recapitulatif"), recap}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}
