/*
 * Builds the apiary reports: lists of apiaries, hives, supers and queens, super history and
 * search, a year's harvest, the equipment file, and HTML harvest syntheses. Construire picks the
 * report by q and walks each apiary folder of a year through the local parcourt. That walk reads
 * the files Compositions chooses with Lit and hands each document to the case of the report.
 * Harvest kinds count visits through CompteRecolte into one Recolte per apiary and one total, then
 * turn them into text lines and pie series. Lines are gathered in a list and joined with '\r';
 * inside list strings "£" marks a break that Lignes turns into '\r'.
 */
#include "reports/Bilans.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const QString ProgrammeTitre = QStringLiteral("Tavorin");

// Packs red in the low byte and blue in the third: rgb(255, 0, 0) is 0x0000FF and rgb(0, 0, 255)
// is 0xFF0000.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

QString Guillemets(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// A text padded on the left to w characters (not bytes).
QString Droite(const QString& s, int w) { return s.rightJustified(w, QLatin1Char(' ')); }

// "%-3d"
QString Gauche3(qint64 n) { return QString::number(n).leftJustified(3, QLatin1Char(' ')); }

// The "£" of the lists as line breaks of the text view.
QString Lignes(const QString& s) { return QString(s).replace(QChar(0xA3), QLatin1Char('\r')); }

// The composition files of an apiary folder: "Actuel" and the year-end
// archives first, then the others from the newest to the oldest; only the
// first of the former without recolt. "Mortes" never.
QStringList Compositions(const QString& dossier, bool recolt)
{
    // premiers gets "Actuel" and the year-end archives, autres every other composition.
    QStringList premiers, autres;
    // QDir::Time lists the most recently modified first, so both lists keep a newest-to-oldest
    // order; hidden files are included.
    QFileInfoList infos = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& fi : infos) {
        const QString n = fi.fileName();
        // Only names without a dot count as compositions; "Mortes" is matched without case, while
        // "Actuel" below must match exactly.
        if (n.contains(QLatin1Char('.')) || n.compare(NomMortes, Qt::CaseInsensitive) == 0)
            continue;
        if (n == NomActuel || n.contains(QLatin1String("au 31-12")))
            premiers.append(n);
        else
            autres.append(n);
    }
    // "Actuel" before the year-end files.
    std::stable_sort(premiers.begin(), premiers.end(),
                     [](const QString& a, const QString& b) { return a == NomActuel && b != NomActuel; });
    // Without recolt only one file is read: "Actuel" if present, else the newest year-end archive;
    // an empty list when neither exists.
    if (!recolt)
        return premiers.mid(0, 1);
    // With recolt every composition is read; the seen-keys of CompteRecolte keep a visit found in
    // several archives from counting twice.
    return premiers + autres;
}

// A scratch document read from a file: none when it cannot be read.
std::unique_ptr<TOBox> Lit(const QString& chemin)
{
    return LitBrouillon(chemin, RacineDonnees());
}

// What an apiary (or the exploitation) harvested in a year.
struct Recolte {
    // Example: 12.5 kg is held as 12500.
    qint64 miel = 0; // thousandths of a kilogram
    qint64 pollen = 0, propolis = 0, gelee = 0; // grams
    // Keyed by the kind index into the honey names; the map's order makes Sortes and the total pie
    // list kinds by ascending index.
    std::map<int, qint64> parSorte;
    // "{hive:amount,...}" texts with "£" breaks, filled only for an apiary's Recolte, never for
    // the total.
    QString lMiel, lPollen, lPropolis, lGelee;
    // Kept sorted and without duplicates by AjouteDate.
    QList<TJourDate> dates;
    // Honey per hive name and the hive colour, filled only per apiary, for its pie.
    QMap<QString, qint64> parRuche;
    QMap<QString, quint32> couleurRuche;
    // An apiary whose visits brought nothing is left out of the harvest text and the synthesis.
    bool vide() const { return miel == 0 && pollen == 0 && propolis == 0 && gelee == 0; }
};

// Adds "name:amount," to a list, breaking its line before 100 characters.
void AjouteListe(QString& l, const QString& item)
{
    // An empty list opens with "{"; FermeListe later turns the trailing comma into "}".
    if (l.isEmpty())
        l = QStringLiteral("{");
    // Start of the current line: one past the last "£", or 0 when there is none (-1 + 1).
    const int debut = int(l.lastIndexOf(QChar(0xA3))) + 1;
    // Example: a current line of 90 characters and an item of 12 make 102, so "£" is added before
    // the item; an item is never split.
    if (int(l.size()) - debut + int(item.size()) >= 100)
        l += QChar(0xA3);
    l += item;
}

// Replaces the comma AjouteListe leaves last: "{A:3,B:2," becomes "{A:3,B:2}"; an empty list stays
// empty, with no braces.
QString FermeListe(QString l)
{
    if (!l.isEmpty())
        l.back() = QLatin1Char('}');
    return l;
}

void AjouteDate(QList<TJourDate>& l, TJourDate d)
{
    // Sorting again after each new date keeps the list ordered; a date already there is ignored.
    if (!l.contains(d)) {
        l.append(d);
        std::sort(l.begin(), l.end());
    }
}

// Each date goes through DateTexte with argument 4, joined by ", "; an empty list gives an empty
// text.
QString TexteDates(const QList<TJourDate>& l)
{
    QStringList t;
    for (TJourDate d : l)
        t.append(DateTexte(d, 4));
    return t.join(QStringLiteral(", "));
}

// Counts the visits of year an of the hives of doc once per key.
void CompteRecolte(const TOBox& doc, int an, QSet<QString>& vues, QSet<QString>& vuesTout, Recolte& r,
                   Recolte& total, const QStringList& miels)
{
    for (const TFigure* F : doc.Ruches.Items) {
        for (const TVisData& v : F->Visites.Items) {
            // The date of the visit: its bits from 9 up are compared with an, and its low 9 bits
            // go into the key.
            const TJourDate d = v.dw[0];
            if ((d >> 9) != an)
                continue;
            // Key of day and hive name: two visits of a same-named hive on the same day count
            // once.
            const QString cle = QString::number(d & 0x1FF) + QLatin1Char('_') + F->NomR + QLatin1Char(' ');
            // vues belongs to one apiary and is shared by all of its composition files, so a visit
            // stored in "Actuel" and in an archive counts once.
            if (vues.contains(cle))
                continue;
            vues.insert(cle);
            // The exploitation counts a visit once whatever the apiary.
            const bool auTotal = !vuesTout.contains(cle);
            vuesTout.insert(cle);
            // The decimal-coded honey becomes thousandths of a kilogram, rounded: 2.35 gives 2350;
            // zero skips the conversion.
            const qint64 kg = v.dw[8] ? qRound64(DecimalVersReel(v.dw[8]) * 1000) : 0;
            const qint64 pollen = v.dw[4];
            const qint64 propolis = v.dw[5];
            // 255 in this byte counts as no royal jelly.
            const qint64 gelee = v.db[18] == 255 ? 0 : v.db[18];
            // An empty visit is still marked seen but adds nothing, not even its date.
            if (kg == 0 && pollen == 0 && propolis == 0 && gelee == 0)
                continue;
            // A kind index beyond the honey names falls back to kind 0.
            int sorte = v.db[11];
            if (sorte >= miels.size())
                sorte = 0;
            // The same amounts and date go to the apiary and, unless counted elsewhere already, to
            // the total.
            for (Recolte* x : {&r, &total}) {
                if (x == &total && !auTotal)
                    continue;
                x->miel += kg;
                if (kg)
                    x->parSorte[sorte] += kg;
                x->pollen += pollen;
                x->propolis += propolis;
                x->gelee += gelee;
                AjouteDate(x->dates, d);
            }
            // The lists, per-hive honey and colours go to the apiary only; the colour of a hive's
            // last counted visit stays.
            if (kg) {
                AjouteListe(r.lMiel, F->NomR + QLatin1Char(':') + TexteKg(kg) + QLatin1Char(','));
                r.parRuche[F->NomR] += kg;
                r.couleurRuche[F->NomR] = F->ColRuche;
            }
            if (pollen)
                AjouteListe(r.lPollen, F->NomR + QLatin1Char(':') + QString::number(pollen) + QLatin1Char(','));
            if (propolis)
                AjouteListe(r.lPropolis, F->NomR + QLatin1Char(':') + QString::number(propolis) + QLatin1Char(','));
            if (gelee)
                AjouteListe(r.lGelee, F->NomR + QLatin1Char(':') + QString::number(gelee) + QLatin1Char(','));
        }
    }
}

// "(acacia:12 lavande:3)" of the kinds with an amount.
QString Sortes(const Recolte& r, const QStringList& miels)
{
    // Example: kinds {0: 12000, 2: 3500} with names acacia, ?, lavande give "(acacia:12
    // lavande:3,5)"; no amount gives an empty text.
    QString s;
    for (const auto& [sorte, kg] : r.parSorte) {
        if (kg == 0)
            continue;
        s += s.isEmpty() ? QStringLiteral("(") : QStringLiteral(" ");
        s += miels.value(sorte) + QLatin1Char(':') + TexteKg(kg);
    }
    if (!s.isEmpty())
        s += QLatin1Char(')');
    return s;
}

} // namespace

// Whole kilograms, then the thousandths after a comma without trailing zeros: 12500 gives "12,5",
// 3050 gives "3,05", 2000 gives "2".
QString TexteKg(qint64 milliemes)
{
    QString s = QString::number(milliemes / 1000);
    const qint64 reste = milliemes % 1000;
    if (reste) {
        // Padding to three digits keeps the place value: a remainder of 5 gives "005", so 12005
        // reads "12,005".
        QString dec = QStringLiteral("%1").arg(reste, 3, 10, QLatin1Char('0'));
        while (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        s += QLatin1Char(',') + dec;
    }
    return s;
}

// The scope added to report titles: the exploitation's name in quotes or a generic wording when it
// is blank, then the year of queAn when set, else the system date.
QString TBilans::Portee() const
{
    const QString nom = TS().NomExploitation.trimmed();
    QString s = nom.isEmpty() ? QStringLiteral(" de l'exploitation") : QStringLiteral(" de ") + Guillemets(nom);
    if (queAn > 0)
        s += QStringLiteral(" pour //") + QString::number(queAn);
    else
        s += QStringLiteral(" au  ") + DateSysteme();
    return s;
}

// Walks back from the current two-digit year while each year folder exists and returns the oldest
// year of that unbroken run. Example: current 24 with folders for 19 to 24 and none for 18 gives
// 19. A current year of 8 or less is returned as is, 9 is the floor, and a missing current folder
// gives y + 1.
int TBilans::FirstYear()
{
    const int y = AnCourant();
    if (y <= 8)
        return y;
    for (int a = y; a >= 9; --a)
        if (!QFileInfo(CheminRucher({}, 2000 + a)).isDir())
            return a + 1;
    return 9;
}

QString TBilans::CheminMateriel()
{
    return CheminFixe(CheminAtelier(), NomMateriel);
}

// Reads the equipment file as CP1252 into texte with '\r' breaks; reset sets the quantity field to
// 0 from the third line on. On a missing file it shows an error, leaves texte as it was and
// returns false.
bool TBilans::LitMateriel(QString& texte, bool reset)
{
    const QString chemin = CheminMateriel();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        Ui().Message(MsgErreur, QStringLiteral("Le fichier \" ") + QDir::toNativeSeparators(chemin) +
                                    QStringLiteral(" \" n'a pas été trouvé."));
        return false;
    }
    QStringList l = Cp1252::Decode(f.readAll()).split(QStringLiteral("\r\n"));
    // One piece after splitting on CRLF means the file has none, so it is split on LF instead.
    if (l.size() == 1)
        l = l.first().split(QLatin1Char('\n'));
    // Drops the empty piece after the last line break.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    if (reset) {
        // The first two lines are never reset.
        for (int i = 2; i < l.size(); ++i) {
            QStringList champs = l.at(i).split(QLatin1Char('\t'));
            bool nombre = false;
            if (champs.size() >= 2)
                champs.at(1).trimmed().toDouble(&nombre);
            if (nombre) {
                champs[1] = QStringLiteral("0");
                l[i] = champs.join(QLatin1Char('\t'));
            }
        }
    }
    texte = l.join(QLatin1Char('\r'));
    return true;
}

// Normalises every break to '\r', strips the trailing ones, then writes CRLF lines ending with
// exactly one CRLF: "a\nb\r\n\r\n" is saved as "a\r\nb\r\n". QSaveFile replaces the file only on
// commit, and any failure to open or commit returns false.
bool TBilans::SauveMateriel(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // The view's last empty line is no line of the file.
    while (t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    t.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    if (!t.endsWith(QStringLiteral("\r\n")))
        t += QStringLiteral("\r\n");
    // The workshop folder is created first when missing.
    QDir().mkpath(CheminAtelier());
    QSaveFile f(CheminMateriel());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Cp1252::Encode(t));
    return f.commit();
}

// The file name comes from the title after its first "-", without quotes: "Farm - Bilan 1/2" gives
// "Bilan 1-2.rtf".
QString TBilans::NomExport(const QString& titre)
{
    const int i = int(titre.indexOf(QLatin1Char('-')));
    QString n = (i >= 0 ? titre.mid(i + 1) : titre);
    n.remove(QLatin1Char('"'));
    // What a file name cannot hold ("dd/mm/yyyy" of the title) becomes "-".
    for (QChar& c : n)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'<' || c == u'>' || c == u'|' ||
            c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    // A title naming many apiaries would make a name longer than a disk
    // allows: it is shortened.
    while (QFile::encodeName(n).size() > LongueurMaxNomFichier - 4)
        n.chop(1);
    // Four bytes are kept for ".rtf"; trimming after the cut drops spaces the cut left at the end.
    n = n.trimmed();
    // A name that is empty, "." or ".." would not name a file, so "Bilan" is used.
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        n = QStringLiteral("Bilan");
    return n + QStringLiteral(".rtf");
}

// Returns the report with Quoi and Annee set even when it stops early; Ok stays false when the set
// SauverAvant refuses or the equipment file cannot be read.
TBilan TBilans::Construire(int q, int annee)
{
    TBilan b;
    b.Quoi = q;
    // annee of 0 or less means the current year; yy is two digits, so 5 gives "05".
    const int an = annee > 0 ? annee : AnCourant();
    b.Annee = an;
    const QString yy = QStringLiteral("%1").arg(an, 2, 10, QLatin1Char('0'));
    if (SauverAvant && !SauverAvant())
        return b;

    // The equipment report only reads the file; "Reset" in sHnC zeroes its quantities.
    if (q == BilanMateriel) {
        b.Titre = QStringLiteral("Matériels");
        b.Ok = LitMateriel(b.Texte, sHnC == QLatin1String("Reset"));
        return b;
    }

    // q of 3 or of 7 and above reads every composition of each apiary and counts harvests.
    const bool recolt = q == 3 || q >= 7;
    const bool synthese = q == BilanSynthese || q == BilanSyntheses;
    const QString nomEx = TS().NomExploitation.trimmed();
    QStringList t; // the text lines

    // A synthesis is built as HTML without pages; its title names the first year for the many-year
    // kind.
    if (synthese) {
        b.Html = true;
        b.Document.Create(ProgrammeTitre + QStringLiteral(" - Synthèse récolte"));
        b.Document.Pages = false;
        const int premier = q == BilanSyntheses ? FirstYear() : an;
        b.Titre = q == BilanSyntheses
                      ? QStringLiteral("Synthèse récolte") + QStringLiteral("s depuis 20") +
                            QStringLiteral("%1").arg(premier, 2, 10, QLatin1Char('0'))
                      : QStringLiteral("Synthèse récolte") + QStringLiteral(" en 20") + yy;
    } else {
        // The scope is computed once for all the text kinds.
        const QString portee = Portee();
        switch (q) {
        case BilanRuchers:
            b.Titre = QStringLiteral("Bilan des ruchers") + portee;
            t << QStringLiteral("\tListe des ruchers") + portee + QLatin1Char(' ');
            break;
        case BilanLocalisation:
            b.Titre = QStringLiteral("Bilan des ruches") + portee;
            t << QStringLiteral("\tRépartition des ruches") + portee + QLatin1Char(' ');
            break;
        case BilanHausses:
            b.Titre = QStringLiteral("Bilan des hausses") + portee;
            t << QStringLiteral("\tRépartition des hausses") + portee + QLatin1Char(' ');
            break;
        case BilanReines:
            b.Titre = QStringLiteral("Bilan des Reines") + portee;
            t << QStringLiteral("\tReines") + portee + QLatin1Char(' ');
            t << QString() << QString(6, QLatin1Char(' ')) + QStringLiteral("Colonie\t   \"Pedigree\"\t") +
                                  QString(15, QLatin1Char(' ')) + QStringLiteral("Date de naissance (Commentaires)");
            break;
        case BilanHistorique:
            b.Titre = QStringLiteral("Historique des hausses") + portee;
            t << QStringLiteral("\tHistorique des hausses ");
            break;
        case BilanRecherche:
            b.Titre = QStringLiteral("Recherche hausse ") + sHnC;
            break;
        default:
            // The harvest title starts with the exploitation's name only when it is not blank; its
            // first line is marked ':' as the other title lines.
            b.Titre = (nomEx.isEmpty() ? QString() : nomEx + QStringLiteral(" - ")) + QStringLiteral("Récolte en 20") + yy;
            t << QLatin1Char(':') + b.Titre;
            Ui().Status(QStringLiteral("Ce bilan ne peut tenir compte des ruches disparues que si toutes les "
                                       "anciennes compositions ont été archivées"));
            break;
        }
    }

    // ---- Walk of the apiaries of one year ---------------------------------
    int numero = 0;
    // anciens names apiaries saved with an older structure; R, T, N and B add up the hive kinds
    // over all apiaries.
    QStringList anciens;
    int R = 0, T = 0, N = 0, B = 0;
    int totalHausses = 0;
    bool histoTrouve = false;
    // total and vuesTout span every apiary of a walk; the synthesis clears them before each year.
    Recolte total;
    QSet<QString> vuesTout;
    QList<std::pair<QString, Recolte>> parRucher;
    int nRuchers = 0;

    // Walks the apiary folders of year anLu, writing by reference into the lines, counters and
    // harvest lists above: once for a text report, once per year for a synthesis.
    const auto parcourt = [&](int anLu) {
        const QString dossierAn = CheminRucher({}, 2000 + anLu);
        for (const QString& rucher : ListeSousDossiers(dossierAn)) {
            if (rucher.compare(NomMortes, Qt::CaseInsensitive) == 0)
                continue;
            // Counts every apiary folder but "Mortes", empty ones included; the synthesis shows it
            // as "sur N".
            ++nRuchers;
            const QString dossier = dossierAn + rucher + QLatin1Char('/');
            const QStringList fichiers = Compositions(dossier, recolt);
            QSet<QString> vues;
            Recolte r;
            bool lu = false;
            for (const QString& f : fichiers) {
                // An unreadable file is skipped; lu stays false when none of the apiary's files
                // could be read.
                std::unique_ptr<TOBox> doc = Lit(dossier + f);
                if (!doc)
                    continue;
                lu = true;
                const QString nom = rucher;
                switch (q) {
                case BilanRuchers: {
                    ++numero;
                    QString l = QStringLiteral("  %1. Rucher  ").arg(numero, 2, 10, QLatin1Char('0')) + Guillemets(nom);
                    // A name holding ':' gets no creation and modification details.
                    if (!nom.contains(QLatin1Char(':'))) {
                        l += QStringLiteral("\t( ");
                        if (DateValide(doc->DCreation))
                            l += QStringLiteral("création le ") + DateTexte(doc->DCreation) + QStringLiteral(", ");
                        // The latest of the modification dates; 0 means none, shown as "aucune
                        // modification".
                        TJourDate derniere = 0;
                        for (TJourDate d : doc->Modif.Dates)
                            derniere = qMax(derniere, d);
                        l += derniere ? QStringLiteral("dernière modification le ") + DateTexte(derniere)
                                      : QStringLiteral("aucune modification");
                        l += QStringLiteral(" )");
                    }
                    t << l;
                    if (doc->Version < VersionStructure)
                        anciens << Guillemets(nom);
                    break;
                }
                case BilanLocalisation: {
                    int r1 = 0, t1 = 0, n1 = 0, b1 = 0;
                    // Liste returns the apiary's lines joined by "£" and sets the count of each
                    // hive kind.
                    const QString liste = doc->Ruches.Liste(r1, t1, n1, b1);
                    const int n = doc->Ruches.Count();
                    t << QStringLiteral(",Rucher ") + Guillemets(nom) + QStringLiteral(" : ") + QString::number(n) +
                             QStringLiteral(" colonie") + Pluriel(n);
                    for (const QString& x : liste.split(QChar(0xA3), Qt::SkipEmptyParts))
                        t << QStringLiteral("  ") + x;
                    R += r1; T += t1; N += n1; B += b1;
                    TSerie s;
                    s.titre = nom + QStringLiteral(" : ") + QString::number(n) + QStringLiteral(" colonie") + Pluriel(n);
                    s.rucher = nom;
                    s.couleurAn = CouleurAnnee(anLu);
                    // The counts, words and colours are in the same order; only non-zero kinds
                    // make a slice.
                    const int k[4] = {r1, t1, b1, n1};
                    const char* mots[4] = {"ruches", "ruchettes", "bi-ruches", "nuclei"};
                    const quint32 coul[4] = {rgb(0, 160, 0), rgb(240, 220, 0), rgb(0, 0, 255), rgb(255, 0, 0)};
                    for (int i = 0; i < 4; ++i)
                        if (k[i])
                            s.parts.append({QString::number(k[i]) + QLatin1Char(' ') + QLatin1String(mots[i]), double(k[i]), coul[i]});
                    b.Series.append(s);
                    break;
                }
                case BilanHausses: {
                    int nh = 0;
                    const QString sur = doc->Ruches.CountHausses(int(nom.size()) + 10, nh);
                    if (nh > 0) {
                        const QString l = QStringLiteral(",Rucher ") + Guillemets(nom) + QStringLiteral(": ") +
                                          QString::number(nh) + QStringLiteral(" hausse") + Pluriel(nh) + sur;
                        for (const QString& x : Lignes(l).split(QLatin1Char('\r')))
                            t << x;
                    }
                    // The supers of every apiary add up for the closing total.
                    totalHausses += nh;
                    break;
                }
                case BilanReines: {
                    t << QStringLiteral(", Rucher ") + Guillemets(nom) + QLatin1Char(' ');
                    for (const TFigure* F : doc->Ruches.Items) {
                        QString l = QLatin1Char('\t') + F->NomR + QStringLiteral(" \t");
                        const QString code = F->buildNumRn();
                        l += code.isEmpty() ? QStringLiteral(" \t") : Guillemets(code) + QLatin1Char('\t');
                        // The low 15 bits of Reine() hold the birth date; 0 prints sixteen dashes.
                        const TJourDate ne = F->Reine() & 0x7FFF;
                        l += ne ? DateTexte(ne) : QString(16, QLatin1Char('-'));
                        QString com = F->attribRn;
                        // "²" and line breaks become spaces so each queen's comment stays on its
                        // line.
                        com.replace(QChar(0xB2), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
                            .replace(QLatin1Char('\n'), QLatin1Char(' '));
                        if (!com.trimmed().isEmpty())
                            l += QStringLiteral(" (") + com.trimmed() + QLatin1Char(')');
                        t << l;
                    }
                    break;
                }
                case BilanHistorique:
                case BilanRecherche: {
                    // The search passes the super sought in sHnC, the history passes the year of
                    // queAn; each gets an empty or 0 value for the other argument.
                    const QString h = doc->Ruches.HistoHausses(q == BilanRecherche ? sHnC : QString(),
                                                               q == BilanHistorique ? queAn : 0);
                    if (!h.isEmpty()) {
                        histoTrouve = true;
                        t << QString(16, QLatin1Char('-')) + QStringLiteral(" Rucher ") + Guillemets(nom) +
                                 QLatin1Char(' ') + QString(16, QLatin1Char('-'));
                        QStringList l = h.split(QLatin1Char('\r'));
                        // The text ends with '\r', which leaves an empty last piece.
                        if (l.last().isEmpty())
                            l.removeLast();
                        t << l;
                    }
                    break;
                }
                default:
                    // Harvest kinds: this apiary's visits of year anLu are counted into r and
                    // total.
                    CompteRecolte(*doc, anLu, vues, vuesTout, r, total, Miels);
                    break;
                }
                // Reports other than harvests stop after the first readable composition.
                if (!recolt)
                    break;
            }
            // A folder with no readable composition is listed as empty in the apiary list.
            if (!lu && q == BilanRuchers)
                t << Guillemets(rucher) +
                         QStringLiteral(" : Dossier vide. (Pour le supprimer: menu Outils/Avancés/supprimer rucher)");
            // Only apiaries with some harvest are kept for the text and the synthesis.
            if (recolt && !r.vide())
                parRucher.append({rucher, r});
        }
    };

    // A synthesis walks its years later, one per table.
    if (!synthese) {
        parcourt(an);
        // The workshop for the first three kinds.
        if (q <= BilanHausses) {
            // The workshop composition is read only when its file exists.
            const QString contenu = CheminContenuAtelier();
            if (std::unique_ptr<TOBox> doc = QFileInfo::exists(contenu) ? Lit(contenu) : nullptr) {
                const int n = doc->Ruches.Count();
                if (q == BilanRuchers) {
                    t << QStringLiteral("Atelier: ") + QString::number(n) + QStringLiteral(" colonie") + Pluriel(n);
                } else if (q == BilanLocalisation) {
                    int r1 = 0, t1 = 0, n1 = 0, b1 = 0;
                    const QString liste = doc->Ruches.Liste(r1, t1, n1, b1);
                    // The workshop holds boxes, not colonies.
                    t << QStringLiteral("Atelier: ") + QString::number(n) + QStringLiteral(" caisse") + Pluriel(n);
                    for (const QString& x : liste.split(QChar(0xA3), Qt::SkipEmptyParts))
                        t << QStringLiteral("  ") + x;
                    R += r1; T += t1; N += n1; B += b1;
                } else {
                    int nh = 0;
                    const QString sur = doc->Ruches.CountHausses(17, nh);
                    if (nh > 0)
                        for (const QString& x :
                             Lignes(QStringLiteral("Atelier: ") + QString::number(nh) + QStringLiteral(" hausse") + Pluriel(nh) + sur)
                                 .split(QLatin1Char('\r')))
                            t << x;
                    totalHausses += nh;
                }
            }
        }
    }

    // ---- Closing lines ------------------------------------------------------
    switch (q) {
    case BilanRuchers:
        if (!anciens.isEmpty()) {
            const int n = int(anciens.size());
            t << QString();
            // Noun, verb and participle follow n: "2 ruchers ont été sauvegardés".
            t << QString::number(n) + QStringLiteral(" rucher") + Pluriel(n) + QLatin1Char(' ') +
                     (n > 1 ? QStringLiteral("ont") : QStringLiteral("a")) + QStringLiteral(" été sauvegardé") + Pluriel(n) +
                     QStringLiteral(" avec une ancienne version de ") + ProgrammeTitre + QStringLiteral(" :");
            t << anciens.join(QStringLiteral(", "));
            t << QStringLiteral("(Pour mettre à jour un rucher, le charger puis le sauvegarder)");
        }
        break;
    case BilanLocalisation: {
        t << QString() << QStringLiteral(":Bilan total:");
        // A kind with no hive prints no line; counts are padded to two characters.
        const auto ligne = [&](int n, const QString& mot) {
            if (n)
                t << QStringLiteral("  %1 ").arg(n, 2) + mot;
        };
        ligne(R, QStringLiteral("ruche") + Pluriel(R));
        ligne(T, QStringLiteral("ruchette") + Pluriel(T));
        ligne(B, QStringLiteral("demie") + Pluriel(B) + QStringLiteral(" bi-ruche") + Pluriel(B));
        ligne(N, QStringLiteral("nucle") + (N > 1 ? QStringLiteral("i") : QStringLiteral("us")));
        TSerie s;
        // The total pie is added even when every count is 0, with no slice.
        s.titre = QString::number(R + T + B + N) + QStringLiteral(" colonies");
        const int k[4] = {R, T, B, N};
        const char* mots[4] = {"ruches", "ruchettes", "bi-ruches", "nuclei"};
        const quint32 coul[4] = {rgb(0, 160, 0), rgb(240, 220, 0), rgb(0, 0, 255), rgb(255, 0, 0)};
        for (int i = 0; i < 4; ++i)
            if (k[i])
                s.parts.append({QString::number(k[i]) + QLatin1Char(' ') + QLatin1String(mots[i]), double(k[i]), coul[i]});
        b.Series.append(s);
        break;
    }
    case BilanHausses: {
        t << QString();
        // The supers in the store: the piles and those not put away.
        QStringList remise;
        // Each pile is a comma list of super names; blank names are dropped and each other counts
        // one super in the total.
        for (const QString& pile : TS().Piles)
            for (const QString& n : pile.split(QLatin1Char(',')))
                if (!n.trimmed().isEmpty())
                    remise << n.trimmed();
        if (!remise.isEmpty()) {
            const int n = int(remise.size());
            t << QStringLiteral("Remise: ") + QString::number(n) + QStringLiteral(" hausse") + Pluriel(n) +
                     QStringLiteral(" (") + remise.join(QLatin1Char(',')) + QLatin1Char(')');
            totalHausses += n;
        }
        if (totalHausses > 0)
            t << QStringLiteral(":Total: ") + QString::number(totalHausses) + QStringLiteral(" hausse") + Pluriel(totalHausses);
        else
            t << QStringLiteral("  Aucune hausse n'a été trouvée..");
        break;
    }
    case BilanHistorique:
    case BilanRecherche:
        if (!histoTrouve)
            t << QStringLiteral("  Aucune date de pose ou retrait n'a été trouvée..");
        break;
    default:
        break;
    }

    // ---- Harvest of a year (text) -------------------------------------------
    if (recolt && !synthese) {
        for (const auto& [rucher, r] : parRucher) {
            t << QString();
            t << QStringLiteral("Rucher ") + rucher + QStringLiteral(": ") + TexteDates(r.dates);
            if (r.miel) {
                QString quantites = TexteKg(r.miel) + QStringLiteral(" kg ");
                const QString sortes = Sortes(r, Miels);
                if (!sortes.isEmpty())
                    quantites += sortes + QStringLiteral("\r \t\t      ");
                const QString l = Droite(QStringLiteral("Miel:"), 24) + QLatin1Char(' ') + quantites + QStringLiteral("  ") +
                                  FermeListe(r.lMiel);
                // Lignes turns the list's "£" into '\r' too, so one entry may give several lines.
                t << Lignes(l).split(QLatin1Char('\r'));
            }
            if (r.pollen)
                t << Lignes(Droite(QStringLiteral("Pollen:"), 23) + QLatin1Char(' ') + Gauche3(r.pollen) +
                            QStringLiteral(" g  ") + FermeListe(r.lPollen))
                         .split(QLatin1Char('\r'));
            if (r.gelee)
                t << Lignes(Droite(QStringLiteral("Gelée royale:"), 22) + QLatin1Char(' ') + Gauche3(r.gelee) +
                            QStringLiteral(" g  ") + FermeListe(r.lGelee))
                         .split(QLatin1Char('\r'));
            if (r.propolis)
                t << Lignes(Droite(QStringLiteral("Propolis:"), 19) + QLatin1Char(' ') + Gauche3(r.propolis) +
                            QStringLiteral(" g  ") + FermeListe(r.lPropolis))
                         .split(QLatin1Char('\r'));
            // The apiary's pie: the hives that brought more than 0.1 kg.
            TSerie s;
            s.rucher = rucher;
            s.couleurAn = CouleurAnnee(an);
            s.titre = rucher + QStringLiteral(" (") + TexteKg(r.miel) + QStringLiteral("kg)");
            for (auto it = r.parRuche.cbegin(); it != r.parRuche.cend(); ++it)
                if (it.value() > 100)
                    s.parts.append({it.key() + QStringLiteral(" (") + TexteKg(it.value()) + QStringLiteral("kg)"),
                                    double(it.value()) / 1000, r.couleurRuche.value(it.key())});
            // An apiary with no hive above 0.1 kg gets no pie.
            if (!s.parts.isEmpty())
                b.Series.append(s);
        }
        t << QString();
        if (total.vide()) {
            t << QString() << QStringLiteral("Aucune récolte trouvée");
        } else {
            t << QStringLiteral(":Récolte totale:");
            t << QStringLiteral("Miel : \t") + TexteKg(total.miel) + QStringLiteral(" kg ") + Sortes(total, Miels);
            t << QStringLiteral("Pollen : \t") + QString::number(total.pollen) + QStringLiteral(" g");
            t << QStringLiteral("Propolis : \t") + QString::number(total.propolis) + QStringLiteral(" g");
            t << QStringLiteral("Gelée royale : \t") + QString::number(total.gelee) + QStringLiteral(" g");
            TSerie s;
            s.titre = QStringLiteral("Miel total en 20") + yy + QStringLiteral(" (") + TexteKg(total.miel) + QStringLiteral("kg)");
            // Kind slices take the year colours in turn from index 0.
            int i = 0;
            for (const auto& [sorte, kg] : total.parSorte)
                if (kg)
                    s.parts.append({Miels.value(sorte) + QStringLiteral(" (") + TexteKg(kg) + QStringLiteral("kg)"),
                                    double(kg) / 1000, CouleurAnnee(i++)});
            b.Series.append(s);
        }
        // The year's honey history file, if it can be read: its first line without its first
        // character becomes a ':' title, and the other lines follow as they are.
        QFile histo(CheminFixe(CheminRucher({}, 2000 + an), NomHistoMiel));
        if (histo.open(QIODevice::ReadOnly)) {
            QStringList l = Cp1252::Decode(histo.readAll()).split(QStringLiteral("\r\n"));
            if (!l.isEmpty() && l.last().isEmpty())
                l.removeLast();
            if (!l.isEmpty()) {
                t << QString() << QLatin1Char(':') + l.first().mid(1);
                t << l.mid(1);
            }
        }
    }

    // ---- Synthesis (HTML) ---------------------------------------------------
    if (synthese) {
        TslHtml& h = b.Document;
        const int premier = q == BilanSyntheses ? FirstYear() : an;
        int nLignes = 0;
        // Years run from an down to premier; a premier above an draws no table.
        for (int a = an; a >= premier && a >= 0; --a) {
            if (a != an)
                h.Nl(1);
            // Each year's table starts from empty totals, apiary list and folder count.
            total = Recolte();
            vuesTout.clear();
            parRucher.clear();
            nRuchers = 0;
            parcourt(a);
            const quint32 coul = CouleurAnnee(a);
            const QString aa = QStringLiteral("%1").arg(a, 2, 10, QLatin1Char('0'));
            h.BeginTable(QString(), QString(QChar(100)), QStringLiteral("FDF0BB"), QStringLiteral("2"));
            // "-/" is a placeholder, replaced once the apiaries with harvest are known; "sur"
            // shows every folder walked.
            h.SetCel(QStringLiteral("Synthèse de la récolte en 20") + aa + QStringLiteral(" pour -/ sur ") +
                         QString::number(nRuchers),
                     Contraste(coul), coul);
            h.adRow();
            h.EndTable();
            h.BeginTable(QStringLiteral("Récolte 20") + aa,
                         QString(QChar(25)) + QString(5, QChar(10)),
                         QStringLiteral("FFFFFF"), QStringLiteral("1"));
            // "²" separates the header cells.
            h.FixRow(QStringLiteral("Rucher²Miel²Pollen²Gelée R²Propolis²Dates miels"), rgb(0, 128, 0), rgb(221, 221, 221));
            for (const auto& [rucher, r] : parRucher) {
                h.SetCel(EchappeHtml(rucher), 1);
                h.SetCel(TexteKg(r.miel) + QStringLiteral(" kg"), 1);
                h.SetCel(QString::number(r.pollen) + QStringLiteral(" g"), 1);
                h.SetCel(QString::number(r.gelee) + QStringLiteral(" g"), 1);
                h.SetCel(QString::number(r.propolis) + QStringLiteral(" g"), 1);
                h.SetCel(TslHtml::scinde(TexteDates(r.dates), 25), 1);
                h.adRow();
            }
            const int n = int(parRucher.size());
            // Example: 3 apiaries with harvest out of 5 folders read "pour 3 ruchers sur 5".
            h.RemplaceDernier(QStringLiteral("-/"), QString::number(n) + QStringLiteral(" rucher") + Pluriel(n));
            h.SetCel(QStringLiteral("Totaux"), rgb(255, 0, 0), rgb(221, 221, 221));
            h.SetCel(TexteKg(total.miel) + QStringLiteral(" kg"), rgb(255, 0, 0), rgb(221, 221, 221));
            h.SetCel(QString::number(total.pollen) + QStringLiteral(" g"), rgb(255, 0, 0), rgb(221, 221, 221));
            h.SetCel(QString::number(total.gelee) + QStringLiteral(" g"), rgb(255, 0, 0), rgb(221, 221, 221));
            h.SetCel(QString::number(total.propolis) + QStringLiteral(" g"), rgb(255, 0, 0), rgb(221, 221, 221));
            // More than five harvest dates are shown as their number.
            h.SetCel(total.dates.size() > 5 ? QString::number(total.dates.size()) + QStringLiteral(" récoltes")
                                            : TslHtml::scinde(TexteDates(total.dates), 25),
                     rgb(255, 0, 0), rgb(221, 221, 221));
            h.adRow();
            h.EndTable();
            // Each table counts its apiaries plus 3; past 25 a page break follows. Example: 10
            // then 14 apiaries give 13, then 30, so the break comes after the second year.
            nLignes += n + 3;
            b.Lignes += n + 3;
            if (nLignes > 25) {
                h.AdBrut(QStringLiteral("<p style=\"page-break-before: always\">"));
                nLignes = 0;
            }
        }
        // A synthesis returns its HTML document with no text.
        b.Ok = true;
        return b;
    }

    // Text reports are joined with '\r', the break the view and Lignes use.
    b.Texte = t.join(QLatin1Char('\r'));
    b.Ok = true;
    return b;
}
