/*
 * Keeps the program's settings in one global record and moves them to and from the INI
 * configuration file. A single table of keys drives the file: each key pairs a writer with a
 * reader, and small helpers build these for bounded integers, booleans, text and multi-line
 * blocks. The full save and the load walk the table in order, and the super piles, the search list
 * and the two colour legends are handled beside it. DemarreConfig loads the file at start, falls
 * back to factory values and sets an unreadable file aside as ".bak", then raises the stored
 * version. Single-value changers rewrite just their own key in the existing file.
 */
#include "settings/Config.h"

#include "settings/Dossiers.h"
#include "settings/ErreurEcriture.h"
#include "settings/FichierIni.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace {

// The one settings record: TS() returns it, and every load, save and change below reads or writes
// it.
TSettings g_ts;

// The Meteo value of a default-built record, taken once at static initialisation; it serves both
// as Meteo's default when the key is missing and as its factory value in ValeursUsine.
const QString MeteoUsine = TSettings().Meteo;

// One key of the file: how it is written from the record and read into it
// (nothing when the key is missing).
struct Cle {
    QString section;
    QString nom;
    // Turns the record's field into the text stored for this key.
    std::function<QString(const TSettings&)> ecrit;
    // Receives std::nullopt when the key is missing, so each reader chooses its own default.
    std::function<void(TSettings&, const std::optional<QString>&)> lit;
};

// T is the field's type. A value that is missing, unparsable or outside min..max gives the absent
// value. For example, Grille has the range 0-3 and default 1, so "7" reads as 1.
template <class T>
Cle Entier(const char* section, const char* nom, T TSettings::*champ, qint64 absent, qint64 min, qint64 max)
{
    return {QString::fromLatin1(section), QString::fromLatin1(nom),
            [champ](const TSettings& s) { return QString::number(s.*champ); },
            [champ, absent, min, max](TSettings& s, const std::optional<QString>& v) {
                // n starts at the absent value, so missing, unparsable and out-of-range values all
                // end the same way.
                qint64 n = absent;
                if (v) {
                    const auto lu = TFichierIni::Entier(*v);
                    if (lu && *lu >= min && *lu <= max)
                        n = *lu;
                }
                // The cast comes after the range check, so each min..max in the table must fit the
                // field's type T.
                s.*champ = T(n);
            }};
}

// Any nonzero integer reads as true ("2" gives true), while a missing or non-numeric value gives
// the absent value.
Cle Booleen(const char* section, const char* nom, bool TSettings::*champ, bool absent)
{
    return {QString::fromLatin1(section), QString::fromLatin1(nom),
            [champ](const TSettings& s) { return QString::fromLatin1(s.*champ ? "1" : "0"); },
            [champ, absent](TSettings& s, const std::optional<QString>& v) {
                const auto lu = v ? TFichierIni::Entier(*v) : std::nullopt;
                s.*champ = lu ? *lu != 0 : absent;
            }};
}

// Only a missing key takes the absent value; a key that is present but empty stays empty.
Cle Texte(const char* section, const char* nom, QString TSettings::*champ, const QString& absent = {})
{
    return {QString::fromLatin1(section), QString::fromLatin1(nom),
            [champ](const TSettings& s) { return s.*champ; },
            [champ, absent](TSettings& s, const std::optional<QString>& v) { s.*champ = v.value_or(absent); }};
}

// A block of lines kept with "|" for each line break.
Cle Bloc(const char* section, const char* nom, QString TSettings::*champ)
{
    // Stores a multi-line text on one INI line.
    return {QString::fromLatin1(section), QString::fromLatin1(nom),
            [champ](const TSettings& s) {
                QString t = s.*champ;
                // "\r\n" is replaced before the lone '\r' and '\n', so a Windows break gives one
                // "|" rather than two: "a\r\nb" becomes "a|b".
                t.replace(QLatin1String("\r\n"), QLatin1String("|"));
                t.replace(QLatin1Char('\r'), QLatin1Char('|'));
                t.replace(QLatin1Char('\n'), QLatin1Char('|'));
                return t;
            },
            [champ](TSettings& s, const std::optional<QString>& v) {
                QString t = v.value_or(QString());
                // Every "|" comes back as '\n', including a "|" the user typed, and a missing key
                // gives an empty text.
                t.replace(QLatin1Char('|'), QLatin1Char('\n'));
                s.*champ = t;
            }};
}

QStringList Mots(const QString& v)
{
    // Splits on runs of spaces or tabs and drops empty parts, so "10  20\t30 " gives three words.
    return v.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
}

// The keys in file order. The super piles, the search items and the legends
// are written and read apart.
const QList<Cle>& Cles()
{
    // Built once, on the first call. Its order is both the order TexteConfig writes the keys and
    // the order ChargeConfig reads them, so a later key that sets the same field wins on load.
    static const QList<Cle> cles = {
        {QStringLiteral("General"), QStringLiteral("Fenetre"),
         [](const TSettings& s) {
             const TFenetreCfg& f = s.Fenetre;
             // The all-zero window is written with a trailing space; Mots drops it again when the
             // value is read.
             if (f.gauche == 0 && f.haut == 0 && f.hauteur == 0 && f.largeur == 0)
                 return QStringLiteral("0 0 0 0 ");
             return QStringLiteral("%1 %2 %3 %4").arg(f.gauche).arg(f.haut).arg(f.hauteur).arg(f.largeur);
         },
         [](TSettings& s, const std::optional<QString>& v) {
             const QStringList m = Mots(v.value_or(QString()));
             // A word past the end of the value reads as 0, so a short or missing value gives a
             // zero rectangle.
             auto n = [&](int i) { return i < m.size() ? int(TFichierIni::NombreSouple(m.at(i))) : 0; };
             s.Fenetre = {n(0), n(1), n(2), n(3)};
         }},
        Entier("General", "VersionCFG", &TSettings::VersionCFG, 0, 0, 0xFFFF),
        Texte("General", "NomExploitation", &TSettings::NomExploitation),
        Bloc("Intervenants", "Apiculteur", &TSettings::Apiculteur),
        Bloc("Intervenants", "Veterinaire", &TSettings::Veterinaire),
        Bloc("Intervenants", "AgentSanitaire", &TSettings::AgentSanitaire),
        Booleen("Affichage", "Gras", &TSettings::Gras, false),
        Entier("Affichage", "Grille", &TSettings::Grille, 1, 0, 3),
        Booleen("Affichage", "ZoomVisite", &TSettings::ZoomVisite, false),
        Booleen("Affichage", "DeplacerSiHorsPage", &TSettings::DeplacerSiHorsPage, false),
        Booleen("Affichage", "DiapoSurFond", &TSettings::DiapoSurFond, true),
        Entier("Affichage", "ClicSurRuche", &TSettings::ClicSurRuche, 0, 0, 1),
        Entier("Affichage", "TailleTextes", &TSettings::TailleTextes, 0, 0, 200),
        {QStringLiteral("Affichage"), QStringLiteral("BulleInfo"),
         [](const TSettings& s) {
             // Packs four flags into bits 1, 2, 4 and 8. For example, with BulleAuto and BulleAges
             // set, 2 + 4 gives 6.
             return QString::number(int(s.BulleTransparente) + 2 * int(s.BulleAuto) + 4 * int(s.BulleAges)
                                    + 8 * int(s.BulleVisible));
         },
         [](TSettings& s, const std::optional<QString>& v) {
             auto lu = v ? TFichierIni::Entier(*v) : std::nullopt;
             // A value outside 0-15, or a missing one, clears all four flags.
             const qint64 b = lu && *lu >= 0 && *lu <= 15 ? *lu : 0;
             s.BulleTransparente = b & 1;
             s.BulleAuto = b & 2;
             s.BulleAges = b & 4;
             s.BulleVisible = b & 8;
         }},
        Entier("Affichage", "PositionVoletExp", &TSettings::PositionVoletExp, 2, 0, 2),
        Entier("Affichage", "PoidsSuffisant", &TSettings::PoidsSuffisant, 35, 0, 0xFFFF),
        Entier("Affichage", "PoidsMinimum", &TSettings::PoidsMinimum, 25, 0, 0xFFFF),
        Entier("Affichage", "OptionsGraphiques", &TSettings::OptionsGraphiques, 385, 0, 0xFFFF),
        Entier("Affichage", "LargeurVoletExp", &TSettings::LargeurVoletExp, 50, 0, 100000),
        Entier("Affichage", "ExpansionRuchers", &TSettings::ExpansionRuchers, 0, 0, 0xFFFFFFFFLL),
        Booleen("Affichage", "MontrerReines", &TSettings::MontrerReines, true),
        Entier("Affichage", "AutoChangerRuche", &TSettings::AutoChangerRuche, 14, 0, 0xFFFF),
        {QStringLiteral("Affichage"), QStringLiteral("SensDatesArbre"),
         [](const TSettings& s) { return QString::number(s.SensDatesArbre); },
         [](TSettings& s, const std::optional<QString>& v) {
             auto lu = v ? TFichierIni::Entier(*v) : std::nullopt;
             // Only 1 and -1 are accepted; anything else, or a missing key, gives -1.
             s.SensDatesArbre = lu && (*lu == 1 || *lu == -1) ? qint32(*lu) : -1;
         }},
        Booleen("Affichage", "DatesVisitesCroissantes", &TSettings::DatesVisitesCroissantes, false),
        Booleen("Affichage", "TextesSurFondNoir", &TSettings::TextesSurFondNoir, false),
        Texte("Affichage", "AutresMiels", &TSettings::AutresMiels),
        Texte("Affichage", "RuchesEnTest", &TSettings::RuchesEnTest),
        Booleen("Donnees", "Cave", &TSettings::Cave, false),
        Booleen("Donnees", "DemDateEclos", &TSettings::DemDateEclos, true),
        {QStringLiteral("Donnees"), QStringLiteral("Demarrage"),
         [](const TSettings& s) {
             // Packs ChargerDernierRucher as bit 1 and RestaurerPosition as bit 2, so 3 means both
             // are set.
             return QString::number(int(s.ChargerDernierRucher) + 2 * int(s.RestaurerPosition));
         },
         [](TSettings& s, const std::optional<QString>& v) {
             auto lu = v ? TFichierIni::Entier(*v) : std::nullopt;
             const qint64 b = lu && *lu >= 0 && *lu <= 3 ? *lu : 0;
             // The separate ChargerDernierRucher key comes later in the table, so on load it sets
             // this field again, to true when that key is missing.
             s.ChargerDernierRucher = b & 1;
             s.RestaurerPosition = b & 2;
         }},
        Entier("Donnees", "MiseAJour", &TSettings::MiseAJour, 1, 0, 2),
        Entier("Donnees", "DureeIncubation", &TSettings::DureeIncubation, 0, 0, 255),
        Booleen("Donnees", "IgnoreWeb", &TSettings::IgnoreWeb, false),
        Entier("Donnees", "NombreSauvegardes", &TSettings::NombreSauvegardes, 1, 1, 2),
        Texte("Donnees", "Sauvegardes", &TSettings::Sauvegardes),
        Texte("Donnees", "Sauvegardes2", &TSettings::Sauvegardes2),
        Booleen("Donnees", "ChargerDernierRucher", &TSettings::ChargerDernierRucher, true),
        Texte("Donnees", "DernierRucher", &TSettings::DernierRucher),
        Texte("Donnees", "DernierAgenda", &TSettings::DernierAgenda),
        Texte("Donnees", "DernierAgendaGlobal", &TSettings::DernierAgendaGlobal),
        Texte("Donnees", "JoursDivisionReine", &TSettings::JoursDivisionReine, QStringLiteral("30")),
        Texte("Donnees", "DivLastFile", &TSettings::DivLastFile, QStringLiteral("Courant")),
        Texte("Donnees", "JoursDivisionOrpheline", &TSettings::JoursDivisionOrpheline, QStringLiteral("60")),
        // Haus0 … HausN come here.
        Entier("Donnees", "ColonnesDeHaussses", &TSettings::ColonnesDeHaussses, 5, 1, 25),
        Booleen("Donnees", "GestionHausses", &TSettings::GestionHausses, true),
        Booleen("Donnees", "ReinesEnBlanc", &TSettings::ReinesEnBlanc, false),
        Booleen("Donnees", "SansRac", &TSettings::SansRac, false),
        Texte("Donnees", "PrefixeNomHausses", &TSettings::PrefixeNomHausses, QStringLiteral("H9")),
        Texte("Donnees", "ModelesRuches", &TSettings::ModelesRuches),
        Texte("Donnees", "ModelesRuchettes", &TSettings::ModelesRuchettes),
        Texte("Donnees", "Encagement", &TSettings::Encagement),
        Texte("Donnees", "SourcePoids", &TSettings::SourcePoids),
        // ListeRecherche comes here.
        Entier("Donnees", "VersionCamionCave", &TSettings::VersionCamionCave, 0, 0, 255),
        Entier("Donnees", "DebutHiver", &TSettings::DebutHiver, 353, 0, 0xFFFF),
        Entier("Donnees", "FinHiver", &TSettings::FinHiver, 111, 0, 0xFFFF),
        Booleen("Donnees", "SaisonSur2ans", &TSettings::SaisonSur2ans, false),
        Entier("Alertes", "Conditions", &TSettings::Conditions, 0, 0, 255),
        Entier("Alertes", "AncienneComposition", &TSettings::AncienneComposition, 0, 0, 2),
        {QStringLiteral("Selection"), QStringLiteral("Criteres"),
         [](const TSettings& s) {
             // The three criteria are written as space-separated numbers, for example "3 2 1".
             return QStringLiteral("%1 %2 %3").arg(s.Criteres[0]).arg(s.Criteres[1]).arg(s.Criteres[2]);
         },
         [](TSettings& s, const std::optional<QString>& v) {
             const QStringList m = Mots(v.value_or(QString()));
             for (int i = 0; i < 3; ++i) {
                 // A missing word, or one outside 0-3, gives 0 for that criterion.
                 const qint64 n = i < m.size() ? TFichierIni::NombreSouple(m.at(i)) : 0;
                 s.Criteres[i] = quint8(n >= 0 && n <= 3 ? n : 0);
             }
         }},
        Texte("Mail", "Adresse", &TSettings::Adresse),
        Texte("Photo", "Camera", &TSettings::Camera),
        Texte("Photo", "Dossier", &TSettings::Dossier),
        Entier("Photo", "Numero", &TSettings::Numero, 0, 0, 255),
        Entier("Mobil", "UseMobil", &TSettings::UseMobil, 0, 0, 3),
        Entier("Mobil", "Sonavrel", &TSettings::Sonavrel, 1013, 0, 0xFFFF),
        Entier("Mobil", "Options", &TSettings::Options, 0, 0, 0xFFFF),
        Texte("Mobil", "IPvox", &TSettings::IPvox),
        Texte("Internet", "Meteo", &TSettings::Meteo, MeteoUsine),
        // [RempliCadre] and [ContourCadre] come here.
        Booleen("Remarques", "Conserver", &TSettings::Conserver, false),
    };
    return cles;
}

const Cle* TrouveCle(const QString& nom)
{
    // Matches on the name alone, without the section, and returns the first match. Keys kept
    // outside the table, such as Haus or ListeRecherche, give nullptr.
    for (const Cle& c : Cles())
        if (c.nom == nom)
            return &c;
    return nullptr;
}

QStringList Lignes(const QString& texte)
{
    // The alternatives try "\r\n" first, so a Windows break gives one line rather than an extra
    // empty one.
    return texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// Reads a legend section; returns the counter of entries read.
int LitLegende(const TFichierIni& ini, const QString& section, QStringList& legende, bool remplissage)
{
    // Reads the keys "0", "1"… of the section up to the first missing one, and appends them to the
    // legend.
    legende.clear();
    bool encagee = false;
    int compteur = 0;
    for (int i = 0; i <= 255; ++i) {
        const auto v = ini.Valeur(section, QString::number(i));
        if (!v) {
            // The counter is the number of keys found, counted before anything is appended.
            compteur = i;
            // A legend that was read but names no caged queen gets that entry.
            if (remplissage && !legende.isEmpty() && !encagee) {
                // Example: keys 0-3 are present and none contains "encagée"; the filling legend
                // gets this line and the counter goes from 4 to 5.
                legende.append(QStringLiteral("$0000FF Reine encagée"));
                ++compteur;
            }
            break;
        }
        compteur = i + 1;
        if (v->contains(QStringLiteral("encagée")))
            encagee = true;
        // In the filling legend, a key "1" equal to "remplissage" is not kept as an entry, though
        // it still counts. It only resets the title in entry 0.
        if (remplissage && i == 1 && *v == QLatin1String("remplissage")) {
            if (!legende.isEmpty())
                legende[0] = QStringLiteral("*Légende des couleurs de remplissage");
            continue;
        }
        legende.append(*v);
    }
    // With no key read at all, the factory legend stands in and the counter is 1. If all 256 keys
    // are present, the loop ends without a break and the counter is 256.
    if (legende.isEmpty()) {
        legende = remplissage ? LegendeRemplissageUsine() : LegendeContourUsine();
        compteur = 1;
    }
    return compteur;
}

QString SansVirgulesFinales(QString t)
{
    // "1,2,,," becomes "1,2", and "," becomes empty, which the callers treat as an unused pile.
    while (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

// The whole file as SauveConfig writes it.
TFichierIni TexteConfig(const TSettings& s)
{
    // Comment lines come first, then each table key in order. Some values are written just before
    // a given key: the piles before ColonnesDeHaussses, ListeRecherche before VersionCamionCave,
    // and the two legend sections before Conserver.
    TFichierIni ini;
    ini.AjouteLigne(QStringLiteral(";Ce fichier configure Tavorin"));
    ini.AjouteLigne(QStringLiteral(";Tout est là : Aucune information dans le registre"));
    ini.AjouteLigne(QString());
    ini.AjouteLigne(QStringLiteral(";Ne modifier ce texte qu'en toute connaissance de cause."));
    ini.AjouteLigne(QStringLiteral(";Utiliser plutôt le menu \"Edition/Préférences\""));
    ini.AjouteLigne(QString());
    for (const Cle& c : Cles()) {
        if (c.nom == QLatin1String("ColonnesDeHaussses") && !s.Piles.isEmpty()) {
            // Piles 0 to ColonnesDeHaussses are both included, so 5 columns give up to six keys,
            // Haus0-Haus5. A pile that is empty once trailing commas are trimmed is not written.
            for (int i = 0; i <= s.ColonnesDeHaussses && i < s.Piles.size(); ++i) {
                const QString pile = SansVirgulesFinales(s.Piles.at(i));
                if (!pile.isEmpty())
                    ini.Ecrit(c.section, QStringLiteral("Haus%1").arg(i), pile);
            }
        }
        if (c.nom == QLatin1String("VersionCamionCave")) {
            QString liste;
            // Every item is followed by "£", so {"a","b"} gives "a£b£"; ChargeConfig drops the
            // empty piece after the last separator.
            for (const QString& item : s.ListeRecherche)
                liste += item + QStringLiteral("£");
            ini.Ecrit(c.section, QStringLiteral("ListeRecherche"), liste);
        }
        if (c.nom == QLatin1String("Conserver")) {
            // Each legend writes at most 256 entries, with keys 0-255, the same limit LitLegende
            // reads.
            for (int i = 0; i < s.LegendeRemplissage.size() && i <= 255; ++i)
                ini.Ecrit(QStringLiteral("RempliCadre"), QString::number(i), s.LegendeRemplissage.at(i));
            for (int i = 0; i < s.LegendeContour.size() && i <= 255; ++i)
                ini.Ecrit(QStringLiteral("ContourCadre"), QString::number(i), s.LegendeContour.at(i));
        }
        ini.Ecrit(c.section, c.nom, c.ecrit(s));
    }
    return ini;
}

// Writes one key of the record into the file at once, keeping the rest.
void SauveCle(const QString& nom)
{
    // A name that is not in the table writes nothing.
    const Cle* c = TrouveCle(nom);
    if (!c)
        return;
    TFichierIni ini;
    if (!ini.Charge(FichierConfig())) {
        // No readable file yet: write it whole, so that the other keys do
        // not come back with the values of an absent key.
        SauveConfig();
        return;
    }
    // Only this key is replaced; every other key stays as it is on disk, not as it is in memory.
    ini.Ecrit(c->section, c->nom, c->ecrit(g_ts));
    if (!ini.Sauve(FichierConfig()))
        DemandeAideEcriture(FichierConfig());
}

} // namespace

bool TFenetreCfg::Convient(QSize ecran) const
{
    // Both sides must be at least 100, and the right and bottom edges must fit within the screen
    // size.
    return largeur > 99 && hauteur > 99 && gauche + largeur <= ecran.width() && haut + hauteur <= ecran.height();
}

TSettings& TS()
{
    return g_ts;
}

void ReinitialiseTS()
{
    // Only replaces the record with a default-built one. Unlike ConfigParDefaut, it neither
    // recomputes the colour tables nor applies the text colour.
    g_ts = TSettings();
}

QString FichierConfig()
{
    // The name is appended as it is, so RacineDonnees must end with a separator for the file to
    // sit inside that folder.
    return RacineDonnees() + QLatin1String("Tavorin.ini");
}

QString TexteVersion(quint16 version)
{
    // Puts a point before the last two digits: 312 gives "3.12", 1005 gives "10.05", and 45 stays
    // "45".
    QString t = QString::number(version);
    if (t.size() > 2)
        t.insert(t.size() - 2, QLatin1Char('.'));
    return t;
}

QStringList LegendeRemplissageUsine()
{
    // The first line is the legend title; each later line starts with the colour word that
    // CalculeCouleurs reads.
    return Lignes(QStringLiteral("* Légende des couleurs de remplissage\r$55D0FF Ruche à visiter prochainement\r"
                                 "$68FB98 Source greffage (dynamisme)\r$FEAF8D Source greffage (productivité)\r"
                                 "$8080FF Traitement varroase en cours\r$0000FF Reine encagée"));
}

QStringList LegendeContourUsine()
{
    return Lignes(QStringLiteral("* Légende des couleurs de contour\r\n$008000 Production de GR en cours"));
}

void CalculeCouleurs()
{
    // Entry 0 gets the given value in place of the title line, so entry i matches legend line i.
    // Each other entry is the first word of its line read by NombreSouple and masked to 24 bits.
    auto table = [](const QStringList& legende, quint32 zero) {
        QList<quint32> t{zero};
        for (int i = 1; i < legende.size(); ++i) {
            const QString mot = legende.at(i).section(QLatin1Char(' '), 0, 0);
            t.append(quint32(TFichierIni::NombreSouple(mot)) & 0xFFFFFFu);
        }
        return t;
    };
    g_ts.CouleursRemplissage = table(g_ts.LegendeRemplissage, 0xFFFFFF);
    g_ts.CouleursContour = table(g_ts.LegendeContour, 0x000000);
}

bool ChargeConfig()
{
    TFichierIni ini;
    // An unreadable file returns false and leaves the record untouched.
    if (!ini.Charge(FichierConfig()))
        return false;
    TSettings& s = g_ts;
    // Every reader runs, even for a missing key, so missing keys take their defaults rather than
    // keeping earlier values.
    for (const Cle& c : Cles())
        c.lit(s, ini.Valeur(c.section, c.nom));

    // The piles are read after ColonnesDeHaussses is known, one key per pile: 5 columns read
    // Haus0-Haus5.
    s.Piles.clear();
    for (int i = 0; i <= s.ColonnesDeHaussses; ++i)
        s.Piles.append(ini.Lit(QStringLiteral("Donnees"), QStringLiteral("Haus%1").arg(i)));

    QString liste = ini.Lit(QStringLiteral("Donnees"), QStringLiteral("ListeRecherche"));
    // Splitting "a£b£" gives a last empty piece, which is dropped. An empty value gives a single
    // empty piece, so the list ends up empty.
    s.ListeRecherche = liste.split(QStringLiteral("£"));
    if (!s.ListeRecherche.isEmpty() && s.ListeRecherche.back().isEmpty())
        s.ListeRecherche.removeLast();

    // The legends are read after the keys; the colour tables and the text colour are derived from
    // them last.
    s.NbRemplissage = LitLegende(ini, QStringLiteral("RempliCadre"), s.LegendeRemplissage, true);
    s.NbContour = LitLegende(ini, QStringLiteral("ContourCadre"), s.LegendeContour, false);
    CalculeCouleurs();
    ChangeTextesSurFondNoir(s.TextesSurFondNoir);
    return true;
}

bool SauveConfig()
{
    // Rewrites the whole file from the record. When the write fails, the user is asked for help
    // and false is returned.
    if (TexteConfig(g_ts).Sauve(FichierConfig()))
        return true;
    DemandeAideEcriture(FichierConfig());
    return false;
}

// Works on a copy and resets most fields. Among those it leaves as they are: the window, the
// people involved, the backup folders, the search list, the mail address, the photo folder and
// number, and VersionCamionCave. Some factory values differ from the defaults for a missing key;
// for example, TailleTextes is 12 here but 0 when read.
TSettings ValeursUsine(TSettings s)
{
    s.VersionCFG = VersionProgramme;
    s.NomExploitation.clear();
    s.Gras = false;
    s.Grille = 1;
    s.ZoomVisite = false;
    s.DeplacerSiHorsPage = false;
    s.ClicSurRuche = 0;
    s.TailleTextes = 12;
    s.BulleTransparente = false;  // BulleInfo 6
    s.BulleAuto = true;
    s.BulleAges = true;
    s.BulleVisible = false;
    s.PositionVoletExp = 2;
    s.PoidsSuffisant = 35;
    s.PoidsMinimum = 25;
    s.OptionsGraphiques = 385;
    s.LargeurVoletExp = 50;
    s.ExpansionRuchers = 0;
    s.MontrerReines = true;
    s.AutoChangerRuche = 14;
    s.SensDatesArbre = -1;
    s.DatesVisitesCroissantes = false;
    s.TextesSurFondNoir = false;
    s.AutresMiels.clear();
    s.RuchesEnTest = QStringLiteral("?");
    s.Cave = true;
    s.ChargerDernierRucher = true;  // Demarrage 3
    s.RestaurerPosition = true;
    s.MiseAJour = 1;
    s.DureeIncubation = 15;
    s.IgnoreWeb = false;
    s.NombreSauvegardes = 1;
    s.DernierRucher.clear();
    s.DernierAgenda.clear();
    s.DernierAgendaGlobal.clear();
    s.JoursDivisionReine = QStringLiteral("30");
    s.DivLastFile = QStringLiteral("Courant");
    s.JoursDivisionOrpheline = QStringLiteral("60");
    // The piles are kept: a count below the piles in use would drop them.
    bool pilesAuDela = false;
    // The piles are looked at from index 6 on. If any of them is non-empty, the column count
    // stays; otherwise it goes back to 5. For example, a non-empty Haus7 keeps the count.
    for (int i = 6; i < s.Piles.size(); ++i)
        pilesAuDela = pilesAuDela || !SansVirgulesFinales(s.Piles.at(i)).isEmpty();
    if (!pilesAuDela)
        s.ColonnesDeHaussses = 5;
    s.GestionHausses = true;
    s.ReinesEnBlanc = false;
    s.SansRac = false;
    s.PrefixeNomHausses = QStringLiteral("H9");
    s.ModelesRuches.clear();
    s.ModelesRuchettes.clear();
    s.Encagement.clear();
    s.SourcePoids.clear();
    // VersionCamionCave is kept: it tells how the truck and cellar files
    // on disk are to be read.
    s.DebutHiver = 353;
    s.FinHiver = 111;
    s.SaisonSur2ans = false;
    s.Conditions = 255;
    s.AncienneComposition = 0;
    s.Criteres = {3, 2, 1};
    s.Camera.clear();
    s.UseMobil = 0;
    s.Sonavrel = 2933;
    s.Options = 0;
    s.IPvox.clear();
    s.Meteo = MeteoUsine;
    s.Conserver = false;
    s.LegendeRemplissage = LegendeRemplissageUsine();
    s.LegendeContour = LegendeContourUsine();
    s.NbRemplissage = 1;
    s.NbContour = 1;
    return s;
}

void ConfigParDefaut()
{
    // Applies the factory values to the global record, then rebuilds the colour tables from the
    // factory legends and turns off the black background for texts.
    g_ts = ValeursUsine(g_ts);
    CalculeCouleurs();
    ChangeTextesSurFondNoir(false);
}

bool DemarreConfig()
{
    // Returns true when the factory settings were used, and false when the file was loaded.
    const QString fichier = FichierConfig();
    if (!ChargeConfig()) {
        if (QFileInfo::exists(fichier)) {
            // Keep the user's models and lists rather than overwrite them.
            const QString bak = fichier + QLatin1String(".bak");
            // Any earlier ".bak" is removed first. If renaming fails, a copy is tried, and the
            // message mentions the backup only when one of them worked.
            QFile::remove(bak);
            const bool garde = QFile::rename(fichier, bak) || QFile::copy(fichier, bak);
            Ui().Message(MsgErreur, QStringLiteral("Le fichier de configuration\r\"") + QDir::toNativeSeparators(fichier)
                                        + QStringLiteral("\"\rn'a pas pu être lu : les réglages d'origine sont utilisés.")
                                        + (garde ? QStringLiteral("\r\rSon contenu est conservé dans\r\"")
                                                       + QDir::toNativeSeparators(bak) + QLatin1Char('"')
                                                 : QString()));
        }
        // Runs both when the file is missing, which gives no message, and when it is unreadable.
        ConfigParDefaut();
        return true;
    }
    // A file from an older version shows a notice and copies the factory models folder if there is
    // none. The version is raised in memory only and is written at the next save.
    if (g_ts.VersionCFG < VersionProgramme) {
        Ui().Attente(3000, QStringLiteral("Nouvelle version: ") + TexteVersion(VersionProgramme));
        const QString modeles = CheminModeles();
        if (!QFileInfo::exists(modeles))
            CopieDossier(CheminModelesUsine(), modeles);
        g_ts.VersionCFG = VersionProgramme;
    }
    return false;
}

void ChangeVersionCamionCave(quint8 version)
{
    // An unchanged value returns early, so the file is written only on a real change.
    if (g_ts.VersionCamionCave == version)
        return;
    g_ts.VersionCamionCave = version;
    SauveCle(QStringLiteral("VersionCamionCave"));
}

void ChangeNumeroPhoto(quint8 numero)
{
    if (g_ts.Numero == numero)
        return;
    g_ts.Numero = numero;
    SauveCle(QStringLiteral("Numero"));
}

void ChangeSauvegardes(const QString& niveau1, const QString& niveau2)
{
    if (g_ts.Sauvegardes == niveau1 && g_ts.Sauvegardes2 == niveau2)
        return;
    g_ts.Sauvegardes = niveau1;
    g_ts.Sauvegardes2 = niveau2;
    // The two keys are written one after the other, each with its own load and save of the file.
    SauveCle(QStringLiteral("Sauvegardes"));
    SauveCle(QStringLiteral("Sauvegardes2"));
}

void ChangeTextesSurFondNoir(bool noir)
{
    g_ts.TextesSurFondNoir = noir;
    // Keeps the field and the display change together; ChargeConfig and ConfigParDefaut both pass
    // through here.
    PoseTextesSurFondNoir(noir);
}
