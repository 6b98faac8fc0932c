// The configuration file: profile reading, every key's round trip, the
// reading rules, the defaults and the start-up.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "settings/FichierIni.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Encodes the text with Cp1252::Encode before writing, so the file holds single-byte text like the
// files the tests read back. If the open fails, QVERIFY records the failure and returns from this
// helper only; the calling test goes on.
void EcritFichier(const QString& chemin, const QString& texte)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp1252::Encode(texte));
}

// Returns an empty array when the path cannot be opened, for example when it is missing or is a
// folder. A test comparing against expected bytes then fails instead of crashing.
QByteArray LitOctets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every field away from both its absent and its factory value.
void RempliTout(TSettings& s)
{
    // Each value here differs from both the absent-key value and the factory value. A key that is
    // written but not read back, or read but not written, therefore shows up in the round-trip
    // test.
    s.VersionCFG = 2301;
    s.NomExploitation = QStringLiteral("Miellerie | l'Écluse € £");
    // The blank line after the name checks that empty lines inside a multi-line field survive the
    // save and load.
    s.Apiculteur = QStringLiteral("DUPONT, Zoé\n3 rue des Prés\n\n29000 Quimper\n02 98\nz@x.fr\nDSV 12\nSIRET 9");
    s.Veterinaire = QStringLiteral("Dr Hervé\nA1\nA2\n06");
    s.AgentSanitaire = QStringLiteral("Agent\n\n\n07");
    s.ClicSurRuche = 1;
    s.TailleTextes = 18;
    s.PositionVoletExp = 1;
    s.PoidsSuffisant = 40;
    s.PoidsMinimum = 20;
    s.AutoChangerRuche = 9;
    s.OptionsGraphiques = 384;
    s.Grille = 3;
    s.BulleVisible = true;
    s.BulleTransparente = true;
    s.BulleAuto = false;
    s.BulleAges = true;
    s.Gras = true;
    s.ZoomVisite = true;
    s.DeplacerSiHorsPage = true;
    s.DiapoSurFond = false;
    s.MontrerReines = false;
    s.DatesVisitesCroissantes = true;
    s.TextesSurFondNoir = true;
    s.SensDatesArbre = 1;
    // Sets the top bit, so the file must hold the unsigned form: 0x80000000 + 5 = 2147483653.
    s.ExpansionRuchers = 0x80000005u;
    s.AutresMiels = QStringLiteral("Châtaignier,Bruyère");
    s.RuchesEnTest = QStringLiteral("R1,R2");
    s.ChargerDernierRucher = false;
    s.RestaurerPosition = true;
    s.Cave = true;
    s.DemDateEclos = false;
    s.GestionHausses = false;
    s.ReinesEnBlanc = true;
    s.SansRac = true;
    s.DureeIncubation = 16;
    s.MiseAJour = 2;
    s.NombreSauvegardes = 2;
    s.IgnoreWeb = true;
    s.VersionCamionCave = 17;
    s.ColonnesDeHaussses = 7;
    s.Sauvegardes = QStringLiteral("E:\\Sauve");
    s.Sauvegardes2 = QStringLiteral("\\\\serveur\\miel");
    s.DernierRucher = QStringLiteral("Les Prés£Côte-Rôtie£");
    s.PrefixeNomHausses = QStringLiteral("H2");
    s.ModelesRuches = QStringLiteral("Dadant,Langstroth");
    s.ModelesRuchettes = QStringLiteral("Mini");
    s.Encagement = QStringLiteral("21 jours");
    s.SourcePoids = QStringLiteral("/home/z/poids.csv");
    // Worked value: 10 * 32 + 15 = 335.
    s.DebutHiver = 10 * 32 + 15;
    s.FinHiver = 3 * 32 + 1;
    s.SaisonSur2ans = true;
    s.Conditions = 0x91;
    s.AncienneComposition = 1;
    // Saved as "1 3 2", separated by spaces, in the [Selection] section.
    s.Criteres = {1, 3, 2};
    s.Adresse = QStringLiteral("zoé@exemple.fr");
    s.DernierAgenda = QStringLiteral("Agenda 2025");
    s.DernierAgendaGlobal = QStringLiteral("Global");
    s.JoursDivisionReine = QStringLiteral("28");
    s.JoursDivisionOrpheline = QStringLiteral("55");
    s.DivLastFile = QStringLiteral("Printemps");
    s.Camera = QStringLiteral("USB Caméra");
    s.Dossier = QStringLiteral("/photos");
    s.Numero = 201;
    s.Conserver = true;
    s.Sonavrel = 777;
    s.UseMobil = 3;
    s.Options = 4242;
    s.IPvox = QStringLiteral("192.168.1.20");
    s.Meteo = QStringLiteral("https://meteo.exemple/");
    // Field order is gauche, haut, hauteur, largeur, so the key reads "10 20 600 800" and largeur
    // comes back as 800.
    s.Fenetre = {10, 20, 600, 800};
    s.LargeurVoletExp = 180;
    // Eight piles with gaps. Empty piles get no HausN key, so only Haus0, Haus2 and Haus7 appear.
    // Pile 7 being used matters to the defaults test.
    s.Piles = {QStringLiteral("H1,H2"), QString(), QStringLiteral("H9é"), QString(), QString(), QString(),
               QString(), QStringLiteral("H7")};
    // Each entry after the title starts with a $RRGGBB colour, which loading turns into
    // CouleursRemplissage.
    s.LegendeRemplissage = {QStringLiteral("Titre"), QStringLiteral("$0000FF Reine encagée"),
                            QStringLiteral("$ABCDEF Essai €")};
    s.LegendeContour = {QStringLiteral("Contours"), QStringLiteral("$008000 Production")};
    s.ListeRecherche = {QStringLiteral("varroa"), QStringLiteral("reine | née"), QStringLiteral("œuf")};
}

} // namespace

class TestConfig : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        // Each test gets a fresh exploitation and an existing data root, so no configuration file
        // is left over from another test.
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        QVERIFY(m_dossier->prete());
        QDir().mkpath(RacineDonnees());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
        // The black-background text flag is global state set by ChargeConfig, and the round trip
        // turns it on. Resetting it keeps later tests independent.
        PoseTextesSurFondNoir(false);
    }

    void iniSemantiqueDeProfil()
    {
        TFichierIni ini;
        // The profile mixes CRLF, LF and lone CR line ends. It has a key before any section, a
        // repeated key, a repeated section name in another case, single quotes, and an inner
        // double quote.
        ini.LitTexte(QStringLiteral("; note\r\nx=avant\r\n[General]\r\n  Nom = \"  blancs  \" \r\nNom=second\n"
                                    "[general]\r\nAutre=ignoree\r\n[Vide]\rCle='a'\r[Xy]\r\nv=\"a\"b\"\r\n"));
        // Section and key names match whatever their case. Outer double quotes are removed,
        // keeping the blanks inside. The later "Nom=second" is ignored because the first
        // occurrence wins.
        QCOMPARE(ini.Lit("GENERAL", "nom"), QStringLiteral("  blancs  "));
        QVERIFY(!ini.Valeur("General", "Autre"));  // only the first section of a name counts
        // A key before the first section belongs to no section.
        QVERIFY(!ini.Valeur("General", "x"));
        QVERIFY(!ini.Valeur("Absente", "Nom"));
        QCOMPARE(ini.Lit("vide", "CLE"), QStringLiteral("a"));
        // Only the outermost pair of quotes is stripped, so "a"b" gives a"b.
        QCOMPARE(ini.Lit("Xy", "v"), QStringLiteral("a\"b"));
        // 'a' is not a number once its quotes are stripped, so the given default 7 comes back.
        QCOMPARE(ini.LitEntier("Vide", "Cle", 7), qint64(7));
    }

    void iniValeurNeCreePasDeCle()
    {
        TFichierIni ini;
        // The value's line breaks must not start new lines or sections in the file. The reread
        // value shows CRLF became two spaces, and LF and CR one space each.
        ini.Ecrit("General", "NomExploitation", QStringLiteral("Rucher\r\nGras=1\n[Donnees]\rCave=1"));
        ini.Ecrit("General", "Blancs", QStringLiteral(" x "));
        ini.Ecrit("General", "Guillemets", QStringLiteral("\"cité\""));
        // Rewriting the same key in another case replaces its value, leaving 4 CRLF lines: the
        // [General] header and three keys.
        ini.Ecrit("GENERAL", "blancs", QStringLiteral(" y "));  // same key whatever its case
        TFichierIni relu;
        relu.LitTexte(ini.Texte());
        QCOMPARE(ini.Texte().count(QStringLiteral("\r\n")), 4);
        QVERIFY(!relu.Valeur("General", "Gras"));
        QVERIFY(!relu.Valeur("Donnees", "Cave"));
        QCOMPARE(relu.Lit("General", "NomExploitation"), QStringLiteral("Rucher  Gras=1 [Donnees] Cave=1"));
        // Reading trims unquoted values, so getting " y " back shows the writer keeps edge blanks
        // through the round trip.
        QCOMPARE(relu.Lit("General", "Blancs"), QStringLiteral(" y "));
        // Reading removes one pair of outer quotes, so a value that is itself quoted must come
        // back unchanged after writing.
        QCOMPARE(relu.Lit("General", "Guillemets"), QStringLiteral("\"cité\""));
    }

    void iniEntiers_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<qint64>("attendu");
        QTest::newRow("decimal") << "42" << qint64(42);
        QTest::newRow("negatif") << " -1 " << qint64(-1);
        // Both $ and 0x mark hexadecimal: $1F = 31 and 0x10 = 16.
        QTest::newRow("dollar") << "$1F" << qint64(31);
        QTest::newRow("0x") << "0x10" << qint64(16);
        QTest::newRow("texte") << "abc" << qint64(99);
        // Trailing characters after the digits reject the whole value, and the default 99 is
        // returned.
        QTest::newRow("suite") << "12abc" << qint64(99);
        QTest::newRow("vide") << "" << qint64(99);
        // 99999999999 is above 2147483647, the 32-bit limit, so it also falls back to the default.
        QTest::newRow("trop grand") << "99999999999" << qint64(99);
    }
    void iniEntiers()
    {
        QFETCH(QString, texte);
        QFETCH(qint64, attendu);
        TFichierIni ini;
        ini.LitTexte(QStringLiteral("[S]\r\nk=") + texte + QStringLiteral("\r\n"));
        QCOMPARE(ini.LitEntier("S", "k", 99), attendu);
    }

    void allerRetourDeChaqueCle()
    {
        // RempliTout sets every field, then the saved file is checked byte for byte on key parts,
        // reloaded into reset settings, and saved again.
        RempliTout(TS());
        const TSettings avant = TS();
        QVERIFY(SauveConfig());
        const QByteArray premier = LitOctets(FichierConfig());
        // The file opens with a fixed comment header, followed by [General] with Fenetre as its
        // first key.
        QVERIFY(premier.startsWith(";Ce fichier configure Tavorin\r\n;Tout est l\xE0 : Aucune information dans le "
                                   "registre\r\n\r\n;Ne modifier ce texte qu'en toute connaissance de cause.\r\n"
                                   ";Utiliser plut\xF4t le menu \"Edition/Pr\xE9" "f\xE9rences\"\r\n\r\n[General]\r\n"
                                   "Fenetre=10 20 600 800\r\n"));
        QVERIFY(premier.contains("\r\nNomExploitation=Miellerie | l'\xC9" "cluse \x80 \xA3\r\n"));
        // The four bubble flags are packed into one BulleInfo number, and two start-up flags into
        // Demarrage.
        QVERIFY(premier.contains("\r\nBulleInfo=13\r\n"));
        QVERIFY(premier.contains("\r\nDemarrage=2\r\n"));
        QVERIFY(premier.contains("\r\nExpansionRuchers=2147483653\r\n"));
        // Line breaks in multi-line fields are written as "|".
        QVERIFY(premier.contains("\r\nVeterinaire=Dr Herv\xE9|A1|A2|06\r\n"));
        QVERIFY(premier.contains("\r\nJoursDivisionOrpheline=55\r\nHaus0=H1,H2\r\nHaus2=H9\xE9\r\nHaus7=H7\r\n"
                                 "ColonnesDeHaussses=7\r\n"));
        // List items are joined by a separator byte, with one more after the last item.
        QVERIFY(premier.contains("\r\nListeRecherche=varroa\xA3reine | n\xE9" "e\xA3\x9C" "uf\xA3\r\n"
                                 "VersionCamionCave=17\r\n"));
        QVERIFY(premier.contains("\r\n[Selection]\r\nCriteres=1 3 2\r\n"));
        QVERIFY(premier.contains("\r\n[RempliCadre]\r\n0=Titre\r\n1=$0000FF Reine encag\xE9" "e\r\n2=$ABCDEF Essai "
                                 "\x80\r\n[ContourCadre]\r\n0=Contours\r\n1=$008000 Production\r\n[Remarques]\r\n"
                                 "Conserver=1\r\n"));

        ReinitialiseTS();
        QVERIFY(ChargeConfig());
        const TSettings& s = TS();
        QCOMPARE(s.Apiculteur, avant.Apiculteur);
        QCOMPARE(s.NomExploitation, avant.NomExploitation);
        QCOMPARE(s.ExpansionRuchers, avant.ExpansionRuchers);
        QCOMPARE(s.BulleAuto, false);
        QCOMPARE(s.BulleAges, true);
        QCOMPARE(s.ChargerDernierRucher, false);
        QCOMPARE(s.RestaurerPosition, true);
        QCOMPARE(s.Criteres, avant.Criteres);
        QCOMPARE(s.Fenetre.largeur, 800);
        QCOMPARE(s.Piles, avant.Piles);
        QCOMPARE(s.LegendeRemplissage, avant.LegendeRemplissage);
        QCOMPARE(s.LegendeContour, avant.LegendeContour);
        QCOMPARE(s.ListeRecherche, avant.ListeRecherche);
        // Colours come from each entry's $RRGGBB prefix. The fill title gives 0xFFFFFF, while the
        // contour title gives 0.
        QCOMPARE(s.CouleursRemplissage, (QList<quint32>{0xFFFFFF, 0x0000FF, 0xABCDEF}));
        QCOMPARE(s.CouleursContour, (QList<quint32>{0, 0x008000}));
        QCOMPARE(s.NbRemplissage, 3);
        QVERIFY(TextesSurFondNoir());
        // Every field was away from its default: a key written but not read
        // back would now be written with its default.
        QVERIFY(SauveConfig());
        // Identical bytes after the second save prove every key read back the value it was written
        // with.
        QCOMPARE(LitOctets(FichierConfig()), premier);
    }

    void clesAbsentesEtMauvaisesValeurs()
    {
        // Section and key names in the wrong case, out-of-range numbers, a non-number, tabs inside
        // a list, and hex window sizes all in one file.
        EcritFichier(FichierConfig(),
                     QStringLiteral("[AFFICHAGE]\r\ngrille=7\r\nGRAS=oui\r\nZoomVisite=2\r\nSensDatesArbre=0\r\n"
                                    "BulleInfo=12\r\nTailleTextes=$E\r\n[donnees]\r\nDemarrage=2\r\n"
                                    "ColonnesDeHaussses=40\r\nNombreSauvegardes=0\r\nDureeIncubation=300\r\n"
                                    "[Selection]\r\nCriteres=x\t$3   2 9\r\n[General]\r\nFenetre=$A 0x14 300H\r\n"));
        QVERIFY(ChargeConfig());
        const TSettings& s = TS();
        QCOMPARE(int(s.Grille), 1);              // out of range
        QCOMPARE(s.Gras, false);                 // not a number
        QCOMPARE(s.ZoomVisite, true);            // any number but 0
        // SensDatesArbre=0 comes back as -1.
        QCOMPARE(s.SensDatesArbre, -1);
        QCOMPARE(s.BulleVisible, true);
        QCOMPARE(s.BulleAges, true);
        QCOMPARE(s.BulleAuto, false);
        // $E is hexadecimal 14.
        QCOMPARE(int(s.TailleTextes), 14);
        QCOMPARE(s.RestaurerPosition, true);
        QCOMPARE(s.ChargerDernierRucher, true);  // the key, absent, overrides bit 0
        // 40 columns is out of range, so the count falls back to 5.
        QCOMPARE(int(s.ColonnesDeHaussses), 5);
        QCOMPARE(s.Piles.size(), 6);
        QCOMPARE(int(s.NombreSauvegardes), 1);
        QCOMPARE(int(s.DureeIncubation), 0);
        // Tabs and runs of spaces separate items. "x" gives 0, $3 gives 3, and the extra 9 is
        // ignored.
        QCOMPARE(s.Criteres, (std::array<quint8, 3>{0, 3, 2}));
        QCOMPARE(s.Fenetre.gauche, 10);
        QCOMPARE(s.Fenetre.haut, 20);
        // "$A 0x14 300H" gives 10, 20 and 0x300. The trailing H also marks hexadecimal, and the
        // missing fourth number gives 0.
        QCOMPARE(s.Fenetre.hauteur, 0x300);
        QCOMPARE(s.Fenetre.largeur, 0);
        // Absent keys.
        QCOMPARE(s.DiapoSurFond, true);
        // These are the values used when the keys are absent. Several differ from the factory
        // defaults checked by ConfigParDefaut below.
        QCOMPARE(int(s.OptionsGraphiques), 385);
        QCOMPARE(s.JoursDivisionReine, QStringLiteral("30"));
        QCOMPARE(s.DivLastFile, QStringLiteral("Courant"));
        QCOMPARE(s.PrefixeNomHausses, QStringLiteral("H9"));
        QCOMPARE(int(s.Sonavrel), 1013);
        QCOMPARE(int(s.DebutHiver), 353);
        QCOMPARE(s.RuchesEnTest, QString());
        QCOMPARE(s.LegendeRemplissage, LegendeRemplissageUsine());
        QCOMPARE(s.LegendeContour, LegendeContourUsine());
        QCOMPARE(s.CouleursRemplissage.size(), 6);
        QCOMPARE(s.CouleursRemplissage.at(1), quint32(0x55D0FF));
    }

    void valeurLongueCoupee()
    {
        // 3000 characters are saved, but only 2047 survive the reload.
        TS().DernierRucher = QString(3000, QLatin1Char('r'));
        QVERIFY(SauveConfig());
        QVERIFY(ChargeConfig());
        QCOMPARE(TS().DernierRucher.size(), 2047);
    }

    void legendes_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("attendue");
        QTest::addColumn<int>("compteur");
        // Without an entry for the caged queen, loading appends "$0000FF Reine encagée" after the
        // entries read.
        QTest::newRow("sans encagee") << "0=Titre\r\n1=$00FF00 Vert\r\n"
                                      << QStringList{"Titre", "$00FF00 Vert", "$0000FF Reine encagée"} << 3;
        QTest::newRow("avec encagee") << "0=T\r\n1=$0000FF Reine encagée\r\n2=$FF0000 Bleu\r\n"
                                      << QStringList{"T", "$0000FF Reine encagée", "$FF0000 Bleu"} << 3;
        // A list in the older format gets the title replaced and the "remplissage" entry dropped,
        // while NbRemplissage still reports 3.
        QTest::newRow("ancien remplissage")
            << "0=Vieux titre\r\n1=remplissage\r\n2=$0000FF encagée\r\n"
            << QStringList{"*Légende des couleurs de remplissage", "$0000FF encagée"} << 3;
        // Keys must follow on from 0. The gap at key 2 ends reading, so key 3 is lost.
        QTest::newRow("trou") << "0=T\r\n1=$0000FF encagée\r\n3=$111111 perdu\r\n"
                              << QStringList{"T", "$0000FF encagée"} << 2;
    }
    void legendes()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, attendue);
        QFETCH(int, compteur);
        EcritFichier(FichierConfig(), QStringLiteral("[RempliCadre]\r\n") + section);
        QVERIFY(ChargeConfig());
        QCOMPARE(TS().LegendeRemplissage, attendue);
        QCOMPARE(TS().NbRemplissage, compteur);
        // The entry added stays at the next start.
        QVERIFY(SauveConfig());
        QVERIFY(ChargeConfig());
        QCOMPARE(TS().LegendeRemplissage, attendue);
    }

    void pileDeVirgulesNonEcrite()
    {
        // A pile made only of commas is treated as empty and gets no key. "H1,," is written
        // without its trailing commas.
        TS().Piles = {QStringLiteral(",,,"), QStringLiteral("H1,,")};
        QVERIFY(SauveConfig());
        const QByteArray texte = LitOctets(FichierConfig());
        QVERIFY(!texte.contains("Haus0"));
        QVERIFY(texte.contains("\r\nHaus1=H1\r\n"));
        QVERIFY(ChargeConfig());
        QCOMPARE(TS().Piles, (QStringList{QString(), QStringLiteral("H1"), QString(), QString(), QString(), QString()}));
    }

    void defautGardeLesDonneesDeLUtilisateur()
    {
        RempliTout(TS());
        const TSettings avant = TS();
        // ConfigParDefaut resets preferences but keeps the user's identity, contacts, backup
        // paths, photo numbering, search list, piles and cave version.
        ConfigParDefaut();
        const TSettings& s = TS();
        QCOMPARE(s.Apiculteur, avant.Apiculteur);
        QCOMPARE(s.Veterinaire, avant.Veterinaire);
        QCOMPARE(s.AgentSanitaire, avant.AgentSanitaire);
        QCOMPARE(s.Sauvegardes, avant.Sauvegardes);
        QCOMPARE(s.Sauvegardes2, avant.Sauvegardes2);
        QCOMPARE(s.Adresse, avant.Adresse);
        QCOMPARE(s.Dossier, avant.Dossier);
        QCOMPARE(s.Numero, avant.Numero);
        QCOMPARE(s.ListeRecherche, avant.ListeRecherche);
        QCOMPARE(s.Piles, avant.Piles);
        QCOMPARE(s.VersionCamionCave, avant.VersionCamionCave);
        // Pile 7 holds supers: the pile count stays where they are.
        QCOMPARE(s.ColonnesDeHaussses, avant.ColonnesDeHaussses);
        // VersionCFG is set to the running program's version.
        QCOMPARE(s.VersionCFG, VersionProgramme);
        QCOMPARE(int(s.TailleTextes), 12);
        QCOMPARE(s.BulleAuto && s.BulleAges && !s.BulleTransparente && !s.BulleVisible, true);
        QCOMPARE(s.RestaurerPosition && s.ChargerDernierRucher, true);
        QCOMPARE(int(s.Conditions), 255);
        QCOMPARE(s.Criteres, (std::array<quint8, 3>{3, 2, 1}));
        QCOMPARE(int(s.Sonavrel), 2933);
        QCOMPARE(s.RuchesEnTest, QStringLiteral("?"));
        // The factory title has a space after "*", unlike the title used when replacing an
        // older-format list in the legend test.
        QCOMPARE(s.LegendeRemplissage.first(), QStringLiteral("* Légende des couleurs de remplissage"));
        QCOMPARE(s.LegendeContour.size(), 2);
        QCOMPARE(s.CouleursContour, (QList<quint32>{0, 0x008000}));
        QVERIFY(!TextesSurFondNoir());

        // With only one pile in use, the column count is no longer kept and returns to the default
        // 5.
        TS().Piles = {QStringLiteral("H1")};
        TS().ColonnesDeHaussses = 9;
        ConfigParDefaut();
        QCOMPARE(int(TS().ColonnesDeHaussses), 5);
    }

    void demarrageSansFichier()
    {
        // ScriptedDialogue records any message shown, and none is expected when the file is
        // missing. Defaults are applied without creating the file.
        ScriptedDialogue ui;
        QVERIFY(DemarreConfig());
        QCOMPARE(TS().VersionCFG, VersionProgramme);
        QCOMPARE(int(TS().DureeIncubation), 15);
        QVERIFY(ui.echanges().isEmpty());
        QVERIFY(!QFile::exists(FichierConfig()));
    }

    void demarrageFichierIlisibleGardeEnBak()
    {
        // A folder at the file's path cannot be read. Start-up renames it to ".bak", and the next
        // save can then create the file.
        QVERIFY(QDir().mkpath(FichierConfig()));  // a folder cannot be read as the file
        QVERIFY(DemarreConfig());
        QVERIFY(QFileInfo(FichierConfig() + QStringLiteral(".bak")).isDir());
        QVERIFY(!QFileInfo::exists(FichierConfig()));
        QVERIFY(SauveConfig());
    }

    void demarrageNouvelleVersion()
    {
        // A file from an older version makes start-up show one "Attente" notice built with
        // TexteVersion. It also copies the factory models into the models folder.
        EcritFichier(FichierConfig(), QStringLiteral("[General]\r\nVersionCFG=2301\r\n"));
        const QString usine = CheminModelesUsine();
        QVERIFY(QDir().mkpath(usine));
        EcritFichier(usine + QStringLiteral("Remarques.txt"), QStringLiteral("Essaim"));
        ScriptedDialogue ui;
        QVERIFY(!DemarreConfig());
        QCOMPARE(ui.echanges("Attente").size(), 1);
        QCOMPARE(ui.echanges("Attente").first().text, QStringLiteral("Nouvelle version: 24.05"));
        QCOMPARE(ui.echanges("Attente").first().kind, 3000);
        QCOMPARE(TS().VersionCFG, VersionProgramme);
        QCOMPARE(LitOctets(CheminModeles() + QStringLiteral("Remarques.txt")), QByteArray("Essaim"));

        // Up to date: nothing shown; existing models are not replaced.
        EcritFichier(usine + QStringLiteral("Remarques.txt"), QStringLiteral("Usine"));
        QVERIFY(SauveConfig());
        // The file now carries the current version, so no notice is shown. The model already
        // present keeps "Essaim" although the factory copy changed.
        QVERIFY(!DemarreConfig());
        QCOMPARE(ui.echanges("Attente").size(), 1);
        QCOMPARE(LitOctets(CheminModeles() + QStringLiteral("Remarques.txt")), QByteArray("Essaim"));
    }

    void ecritureImpossibleDemandeLAide()
    {
        // The folder at the file's path makes the save fail. The user is asked whether to open the
        // help, and the scripted answer is No.
        QVERIFY(QDir().mkpath(FichierConfig()));
        ScriptedDialogue ui;
        ui.repond(RepNon);
        QVERIFY(!SauveConfig());
        const auto messages = ui.echanges("Message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().kind, int(MsgQuestion));
        QCOMPARE(messages.first().title, QStringLiteral("système"));
        // The message uses lone CR line breaks and shows the path with native separators.
        QCOMPARE(messages.first().text,
                 QStringLiteral("Quelques difficultés pour écrire le fichier :\r") + QDir::toNativeSeparators(FichierConfig())
                     + QStringLiteral("\r\rIl faudrait peut-être l'autoriser dans les paramètres de \"Windows "
                                      "Defender\"\r\rConsulter l'aide ?"));
    }

    void clesEcritesDesQuEllesChangent()
    {
        TS().NomExploitation = QStringLiteral("Ancien");
        QVERIFY(SauveConfig());
        TS().NomExploitation = QStringLiteral("Pas encore écrit");
        // Each Change function writes its own key to the file at once, without writing the other
        // pending changes. This is why NomExploitation still reads "Ancien" after the reload.
        ChangeVersionCamionCave(17);
        ChangeNumeroPhoto(42);
        ChangeSauvegardes(QStringLiteral("/media/cle"), QString());
        ReinitialiseTS();
        QVERIFY(ChargeConfig());
        QCOMPARE(int(TS().VersionCamionCave), 17);
        QCOMPARE(int(TS().Numero), 42);
        QCOMPARE(TS().Sauvegardes, QStringLiteral("/media/cle"));
        QCOMPARE(TS().NomExploitation, QStringLiteral("Ancien"));
        // Writing a single key keeps the comment header at the top of the file.
        QVERIFY(LitOctets(FichierConfig()).startsWith(";Ce fichier configure Tavorin\r\n"));
    }

    void fenetre_data()
    {
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("haut");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("normale");
        // All zeros means the window was maximised, which is not a normal placement.
        QTest::newRow("maximisee") << 0 << 0 << 0 << 0 << false;
        QTest::newRow("tient") << 10 << 10 << 700 << 1000 << true;
        // Against a 1024 x 768 screen, 24 + 1000 = 1024 and 68 + 700 = 768 still fit, so the edges
        // count as inside.
        QTest::newRow("bord") << 24 << 68 << 700 << 1000 << true;
        // 100 + 1000 = 1100 is wider than 1024.
        QTest::newRow("trop large") << 100 << 10 << 700 << 1000 << false;
        // A height of 99 is too small even at the origin.
        QTest::newRow("trop petite") << 0 << 0 << 99 << 500 << false;
    }
    void fenetre()
    {
        QFETCH(int, gauche);
        QFETCH(int, haut);
        QFETCH(int, hauteur);
        QFETCH(int, largeur);
        QFETCH(bool, normale);
        QCOMPARE((TFenetreCfg{gauche, haut, hauteur, largeur}.Convient(QSize(1024, 768))), normale);
    }

    void texteVersion()
    {
        // Worked values: 2405 gives 24 and 05 with the remainder in two digits, and 910 gives
        // 9.10.
        QCOMPARE(TexteVersion(2405), QStringLiteral("24.05"));
        QCOMPARE(TexteVersion(910), QStringLiteral("9.10"));
    }
};

TAVORIN_TEST(TestConfig)
#include "TestConfig.moc"
