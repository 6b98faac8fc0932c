// The rules of the options window that need no control: which page opens,
// when Enter is refused in the people blocks, the e-mail address shown, the
// month-day codes of the wintering period, the extra honeys, the backup
// folder 1 check, the legend lines, and the factory values it offers.
#include "Exploitation.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/ReglesOptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Options;

class TestReglesOptions : public QObject {
    Q_OBJECT
private slots:
    void pages()
    {
        // The page names are listed in order, one per page counted by NbPages. Their positions 0
        // to 10 are the page indexes that PageAOuvrir works with.
        QCOMPARE(NomsPages().size(), int(NbPages));
        QCOMPARE(NomsPages(), QStringList({QStringLiteral("Apiculteur"), QStringLiteral("Autres agents"),
                                           QStringLiteral("Affichage"), QStringLiteral("Données"),
                                           QStringLiteral("Alertes"), QStringLiteral("Remarques"),
                                           QStringLiteral("Sélection"), QStringLiteral("Attribut"),
                                           QStringLiteral("Internet"), QStringLiteral("Hivernage"),
                                           QStringLiteral("Saisie sur téléphone")}));
        // The sharing page is not one of them.
        QVERIFY(!NomsPages().contains(QStringLiteral("Partage")));
    }

    void pageAOuvrir_data()
    {
        QTest::addColumn<int>("demandee");
        QTest::addColumn<int>("derniere");
        QTest::addColumn<int>("attendue");
        // A requested page in 0..10 opens as asked. Any other request opens the last page shown,
        // and if that is also outside 0..10, page 0 opens.
        QTest::newRow("first") << 0 << 5 << 0;
        QTest::newRow("phone page") << 10 << 2 << 10;
        QTest::newRow("attribute page") << 7 << 0 << 7;
        // 11 is one past the last index, 10, so it falls back to the last page shown.
        QTest::newRow("just past the pages: last shown") << 11 << 4 << 4;
        QTest::newRow("'=' asks for the last shown") << 12 << 9 << 9;
        QTest::newRow("negative: last shown") << -1 << 3 << 3;
        // Both values are outside the range here, -1 and then 40, so page 0 opens.
        QTest::newRow("nothing shown yet") << 99 << -1 << 0;
        QTest::newRow("a stale last page") << 99 << 40 << 0;
    }
    void pageAOuvrir()
    {
        QFETCH(int, demandee);
        QFETCH(int, derniere);
        QFETCH(int, attendue);
        QCOMPARE(PageAOuvrir(demandee, derniere), attendue);
    }

    void entreeRefusee_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("refusee");
        // An empty text counts as one line.
        QTest::newRow("empty memo") << QString() << 8 << 1 << false;
        QTest::newRow("seven lines of eight") << QStringLiteral("1\n2\n3\n4\n5\n6\n7") << 8 << 7 << false;
        QTest::newRow("eight lines of eight") << QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8") << 8 << 8 << true;
        // A trailing line break starts an empty last line, so seven filled lines plus the break
        // make eight.
        QTest::newRow("eight lines, last empty") << QStringLiteral("1\n2\n3\n4\n5\n6\n7\n") << 8 << 8 << true;
        QTest::newRow("three of four") << QStringLiteral("Dr X\nrue\n\n") << 4 << 4 << true;
        QTest::newRow("two of four") << QStringLiteral("Dr X\nrue") << 4 << 2 << false;
        // \r, \r\n and \n each end a line, and \r\n counts once, so a, b, c and d give 4.
        QTest::newRow("carriage returns count") << QStringLiteral("a\rb\r\nc\nd") << 4 << 4 << true;
    }
    void entreeRefusee()
    {
        QFETCH(QString, texte);
        QFETCH(int, max);
        QFETCH(int, lignes);
        QFETCH(bool, refusee);
        QCOMPARE(NombreLignes(texte), lignes);
        // Enter is refused once the text already has max lines, since one more line would pass the
        // limit. Eight lines of eight are refused; seven of eight are not.
        QCOMPARE(EntreeRefusee(texte, max), refusee);
    }

    void blocLignes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("bloc");
        QTest::newRow("kept") << QStringLiteral("a\nb") << 4 << QStringLiteral("a\nb");
        // \r\n and a lone \r both become \n.
        QTest::newRow("CR LF become line feeds") << QStringLiteral("a\r\nb\rc") << 4 << QStringLiteral("a\nb\nc");
        // Lines beyond max are dropped, so a pasted fifth line in a block of four disappears.
        QTest::newRow("a pasted fifth line goes") << QStringLiteral("1\n2\n3\n4\n5") << 4 << QStringLiteral("1\n2\n3\n4");
    }
    void blocLignes()
    {
        QFETCH(QString, texte);
        QFETCH(int, max);
        QFETCH(QString, bloc);
        QCOMPARE(BlocLignes(texte, max), bloc);
    }

    void adresseAffichee_data()
    {
        QTest::addColumn<QString>("apiculteur");
        QTest::addColumn<QString>("attendue");
        const QString kept = QStringLiteral("kept@exemple.fr");
        QTest::newRow("line 6 of a full block")
            << QStringLiteral("DUPONT, Zoé\n1 rue\n\n29000 Quimper\n02\nzoe@ici.fr\nDSV\nSIRET") << QStringLiteral("zoe@ici.fr");
        // A block whose first line is still the label text keeps the given address.
        QTest::newRow("the block still holds the labels")
            << QStringLiteral("NOM, prénom\n1 rue\n\n29000 Quimper\n02\nzoe@ici.fr\nDSV\nSIRET") << kept;
        // Blocks of seven or nine lines keep the given address.
        QTest::newRow("seven lines") << QStringLiteral("DUPONT\n1 rue\n\n29000\n02\nzoe@ici.fr\nDSV") << kept;
        QTest::newRow("nine lines") << QStringLiteral("DUPONT\n1 rue\n\n29000\n02\nzoe@ici.fr\nDSV\nSIRET\nplus") << kept;
        QTest::newRow("no @ on line 6") << QStringLiteral("DUPONT\n1 rue\n\n29000\n02\nzoe.ici.fr\nDSV\nSIRET") << kept;
        // An @ as second character is refused while one as third is accepted, so the @ must sit at
        // index 2 or later.
        QTest::newRow("@ as second character") << QStringLiteral("DUPONT\n1 rue\n\n29000\n02\nz@ici.fr\nDSV\nSIRET") << kept;
        QTest::newRow("@ as third character") << QStringLiteral("DUPONT\n1 rue\n\n29000\n02\nzo@ici.fr\nDSV\nSIRET")
                                               << QStringLiteral("zo@ici.fr");
        // An empty block also keeps the given address.
        QTest::newRow("empty block") << QString() << kept;
    }
    void adresseAffichee()
    {
        QFETCH(QString, apiculteur);
        QFETCH(QString, attendue);
        QCOMPARE(AdresseAffichee(apiculteur, QStringLiteral("kept@exemple.fr")), attendue);
    }

    void moisJour_data()
    {
        QTest::addColumn<int>("mois");
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("code");
        // The code is the month shifted left five bits, ORed with the day. 11 << 5 is 352, plus 1
        // gives 353; 3 << 5 is 96, plus 15 gives 111.
        QTest::newRow("1 November, the factory start") << 11 << 1 << 353;
        QTest::newRow("15 March, the factory end") << 3 << 15 << 111;
        // February allows 29 days because the code carries no year.
        QTest::newRow("29 February has no year") << 2 << 29 << (2 << 5 | 29);
        QTest::newRow("31 December") << 12 << 31 << (12 << 5 | 31);
        // A day past the month's end is cut to the last day, 30 for April.
        QTest::newRow("31 April is cut to 30") << 4 << 31 << (4 << 5 | 30);
        // A month outside 1..12 or a day of 0 gives code 0.
        QTest::newRow("no month") << 0 << 5 << 0;
        QTest::newRow("month 13") << 13 << 5 << 0;
        QTest::newRow("no day") << 6 << 0 << 0;
    }
    void moisJour()
    {
        QFETCH(int, mois);
        QFETCH(int, jour);
        QFETCH(int, code);
        QCOMPARE(int(CodeMoisJour(mois, jour)), code);
        // Only valid codes are decoded back, and the decoded day is the day as clamped by the
        // encoder.
        if (code) {
            QCOMPARE(MoisDuCode(quint16(code)), mois);
            QCOMPARE(JourDuCode(quint16(code)), qMin(jour, JoursMoisJour(mois)));
        }
    }

    void sansAnnee()
    {
        // A date of a year keeps its month and day only.
        QCOMPARE(int(SansAnnee(J(2025, 11, 1))), 353);
        // A full date keeps only its month-and-day code, the same value CodeMoisJour gives, so 15
        // March is 111 in any year.
        QCOMPARE(int(SansAnnee(J(2024, 3, 15))), 111);
        // February counts 29 days, and month 0 has none.
        QCOMPARE(JoursMoisJour(2), 29);
        QCOMPARE(JoursMoisJour(9), 30);
        QCOMPARE(JoursMoisJour(0), 0);
    }

    void miels_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("retour");
        // The record separates honeys with commas and the window text separates them with lines.
        // LignesMiels reads the record; AutresMiels turns the text back into a record.
        QTest::newRow("two honeys") << QStringLiteral("Châtaignier,Bruyère")
                                    << QStringList{QStringLiteral("Châtaignier"), QStringLiteral("Bruyère")}
                                    << QStringLiteral("Châtaignier\nBruyère") << QStringLiteral("Châtaignier,Bruyère");
        QTest::newRow("none") << QString() << QStringList() << QString() << QString();
        // An empty entry between two honeys keeps its place in both directions.
        QTest::newRow("an empty honey inside keeps its place")
            << QStringLiteral("Lierre,,Sarrasin")
            << QStringList{QStringLiteral("Lierre"), QString(), QStringLiteral("Sarrasin")}
            << QStringLiteral("Lierre\n\nSarrasin") << QStringLiteral("Lierre,,Sarrasin");
        // Trailing empty entries and trailing empty lines are dropped.
        QTest::newRow("trailing commas and lines go")
            << QStringLiteral("Lierre,,") << QStringList{QStringLiteral("Lierre")} << QStringLiteral("Lierre\n\n\n")
            << QStringLiteral("Lierre");
        // A comma typed inside a line is removed so it cannot split a honey in the record: "Ronce,
        // mûre" becomes "Ronce mûre".
        QTest::newRow("a pasted comma does not cut a honey")
            << QStringLiteral("Lierre") << QStringList{QStringLiteral("Lierre")}
            << QStringLiteral("Lierre\nRonce, mûre") << QStringLiteral("Lierre,Ronce mûre");
        // Surrounding blanks are trimmed on both sides, and \r\n lines are read like \n lines.
        QTest::newRow("blanks trimmed") << QStringLiteral(" Lierre , Thym ")
                                        << QStringList{QStringLiteral("Lierre"), QStringLiteral("Thym")}
                                        << QStringLiteral("  Lierre\r\nThym  ") << QStringLiteral("Lierre,Thym");
    }
    void miels()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, lignes);
        QFETCH(QString, texte);
        QFETCH(QString, retour);
        QCOMPARE(LignesMiels(record), lignes);
        QCOMPARE(AutresMiels(texte), retour);
    }

    void dossierLocal_data()
    {
        QTest::addColumn<QString>("relatif");   // under a temporary folder; "-" for as is
        QTest::addColumn<QString>("tel");
        QTest::addColumn<bool>("valide");
        // Only an existing folder given by an absolute path passes.
        QTest::newRow("existing folder") << QStringLiteral("sauve") << QString() << true;
        QTest::newRow("missing folder") << QStringLiteral("absent") << QString() << false;
        QTest::newRow("a file") << QStringLiteral("fichier.txt") << QString() << false;
        // Rows with "-" pass tel as the path itself, so empty, relative, network-share and
        // drive-letter paths are checked as typed.
        QTest::newRow("empty") << QStringLiteral("-") << QString() << false;
        QTest::newRow("relative") << QStringLiteral("-") << QStringLiteral("sauve") << false;
        // Network shares are refused whichever slash they use.
        QTest::newRow("network share") << QStringLiteral("-") << QStringLiteral("\\\\serveur\\miel") << false;
        QTest::newRow("network share, slashes") << QStringLiteral("-") << QStringLiteral("//serveur/miel") << false;
        QTest::newRow("drive letter of another system") << QStringLiteral("-") << QStringLiteral("E:\\Sauve") << false;
    }
    void dossierLocal()
    {
        QFETCH(QString, relatif);
        QFETCH(QString, tel);
        QFETCH(bool, valide);
        // Each row gets a fresh temporary folder holding the sauve folder and an empty fichier.txt
        // that the rows refer to. QTemporaryDir removes it when d goes out of scope.
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("sauve")));
        QFile f(d.filePath(QStringLiteral("fichier.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString chemin = relatif == QLatin1String("-") ? tel : d.filePath(relatif);
        QCOMPARE(DossierLocalValide(chemin), valide);
    }

    void zonesLegende_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<bool>("titre");
        QTest::addColumn<bool>("couleur");
        QTest::newRow("title start") << 0 << 0 << true << false;
        QTest::newRow("title, 36th character") << 0 << 35 << true << false;
        QTest::newRow("title, after 36") << 0 << 36 << false << false;
        // On later lines, columns 0 to 6 hold the colour code, a $ followed by six hex digits. The
        // label starts at column 7.
        QTest::newRow("line 1, on the $") << 1 << 0 << false << true;
        QTest::newRow("line 3, 7th character") << 3 << 6 << false << true;
        QTest::newRow("line 3, the label") << 3 << 7 << false << false;
    }
    void zonesLegende()
    {
        QFETCH(int, ligne);
        QFETCH(int, colonne);
        QFETCH(bool, titre);
        QFETCH(bool, couleur);
        QCOMPARE(DansTitreProtege(ligne, colonne), titre);
        QCOMPARE(DansZoneCouleur(ligne, colonne), couleur);
    }

    void ligneAvecCouleur_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<uint>("couleur");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<qint64>("lue");
        // CouleurLigne reads the six hex digits after a leading $, in either case, and gives -1
        // when the line has none. LigneAvecCouleur writes the given colour as six upper-case
        // digits.
        QTest::newRow("a colour replaced") << QStringLiteral("$55D0FF Ruche à visiter prochainement") << 0x123456u
                                           << QStringLiteral("$123456 Ruche à visiter prochainement") << qint64(0x55D0FF);
        // A line without a code gets "$RRGGBB " put in front, zero-padded, so 0xFF gives $0000FF.
        QTest::newRow("a line without colour") << QStringLiteral("Ruche vendue") << 0xFFu
                                               << QStringLiteral("$0000FF Ruche vendue") << qint64(-1);
        QTest::newRow("lower-case code") << QStringLiteral("$abcdef Essai") << 0xA0B0C0u
                                         << QStringLiteral("$A0B0C0 Essai") << qint64(0xABCDEF);
        // A code shorter than six digits reads as no colour, yet the full code replaces it.
        QTest::newRow("a short code") << QStringLiteral("$FF Rouge") << 0x0000FFu << QStringLiteral("$0000FF Rouge")
                                      << qint64(-1);
        // An empty line gets only the code and its trailing space.
        QTest::newRow("an empty line") << QString() << 0x008000u << QStringLiteral("$008000 ") << qint64(-1);
        // Only the low 24 bits of the colour are written, so 0xFF000001 gives $000001.
        QTest::newRow("bits past 24 dropped") << QStringLiteral("$000000 Noir") << 0xFF000001u
                                              << QStringLiteral("$000001 Noir") << qint64(0);
    }
    void ligneAvecCouleur()
    {
        QFETCH(QString, ligne);
        QFETCH(uint, couleur);
        QFETCH(QString, resultat);
        QFETCH(qint64, lue);
        QCOMPARE(CouleurLigne(ligne), lue);
        QCOMPARE(LigneAvecCouleur(ligne, couleur), resultat);
        // The written line reads back as the colour masked to 24 bits, so writing and reading
        // round-trip.
        QCOMPARE(CouleurLigne(resultat), qint64(couleur & 0xFFFFFFu));
    }

    void lignesLegende()
    {
        // Trailing empty and blank lines are dropped.
        QCOMPARE(LignesLegende(QStringLiteral("Titre\n$0000FF A\n\n  \n")),
                 QStringList({QStringLiteral("Titre"), QStringLiteral("$0000FF A")}));
        // An inner empty line is kept, and \r\n splits a line like \n.
        QCOMPARE(LignesLegende(QStringLiteral("Titre\r\n\r\n$0000FF A")),
                 QStringList({QStringLiteral("Titre"), QString(), QStringLiteral("$0000FF A")}));
        QString longue;
        // The 300 lines built here exceed the cap; only the first 256 are kept, so the last one is
        // L255.
        for (int i = 0; i < 300; ++i)
            longue += QStringLiteral("$0000FF L%1\n").arg(i);
        const QStringList l = LignesLegende(longue);
        QCOMPARE(l.size(), 256);
        QCOMPARE(l.last(), QStringLiteral("$0000FF L255"));
    }

    // The factory values the window offers keep what the reset keeps.
    void valeursUsine()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TSettings s;
        // Each field is set to a non-factory value so the test shows which fields ValeursUsine
        // carries over.
        s.Apiculteur = QStringLiteral("DUPONT");
        s.Veterinaire = QStringLiteral("Dr X");
        s.Sauvegardes = QStringLiteral("/sauve");
        s.Adresse = QStringLiteral("z@x.fr");
        s.Dossier = QStringLiteral("/photos");
        s.Numero = 12;
        s.ListeRecherche = {QStringLiteral("varroa")};
        s.Piles = {QStringLiteral("H1"), QString()};
        s.Conditions = 0;
        s.Criteres = {0, 0, 0};
        s.UseMobil = 2;
        s.Sonavrel = 1013;
        s.LegendeRemplissage = {QStringLiteral("T")};
        // ValeursUsine builds a new record from s. Apiculteur, Veterinaire, Sauvegardes, Adresse,
        // Dossier, Numero, ListeRecherche and Piles are kept. Conditions, Criteres, UseMobil,
        // Sonavrel and LegendeRemplissage return to their factory values.
        const TSettings u = ValeursUsine(s);
        QCOMPARE(u.Apiculteur, s.Apiculteur);
        QCOMPARE(u.Veterinaire, s.Veterinaire);
        QCOMPARE(u.Sauvegardes, s.Sauvegardes);
        QCOMPARE(u.Adresse, s.Adresse);
        QCOMPARE(u.Dossier, s.Dossier);
        QCOMPARE(int(u.Numero), 12);
        QCOMPARE(u.ListeRecherche, s.ListeRecherche);
        QCOMPARE(u.Piles, s.Piles);
        QCOMPARE(int(u.Conditions), 255);
        QCOMPARE(u.Criteres, (std::array<quint8, 3>{3, 2, 1}));
        QCOMPARE(int(u.UseMobil), 0);
        QCOMPARE(int(u.Sonavrel), 2933);
        QCOMPARE(u.LegendeRemplissage, LegendeRemplissageUsine());
        // The record itself is left alone.
        QCOMPARE(int(TS().Conditions), int(TSettings().Conditions));
    }
};

TAVORIN_TEST(TestReglesOptions)
#include "TestReglesOptions.moc"
