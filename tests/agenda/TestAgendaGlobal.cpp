// The global agenda: building from a source, its errors and warnings, the
// offsets moved forward and back, the sources read and written as rich
// text (also from other word processors) with their colouring.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "SourceTraitementTexte.h"
#include "agenda/AgendaGlobal.h"
#include "core/Couleurs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

class TestAgendaGlobal : public QObject {
    Q_OBJECT
private slots:
    // Each test starts on 15 June 2025.
    void init() { FixeDate(2025, 6, 15); }

    void construit_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("toutes");
        QTest::addColumn<QString>("attendu");
        // The first word of the first line is a full date. A leading number is an offset in days
        // from the last date (1/3 + 7 = 8/3, + 21 = 22/3). A line without one continues the
        // previous action, and "*" comments and blank lines are skipped.
        QTest::newRow("décalages et actions")
            << "* essai\n1/3/2025 Visite\nVérifier  \n7 Grilles\n  \n21 Hausses\n" << false
            << "===== Mars ===\r\nSam  1 Visite\r\n       Vérifier\r\nSam  8 Grilles\r\nSam 22 Hausses";
        // A day/month without a year stays in the current year; a date alone gives a day line with
        // no action.
        QTest::newRow("jours consécutifs") << "1/3/2025 A\n2/3 B\n3/3\n" << false
                                            << "===== Mars ===\r\nSam  1 A\r\nDim  2 B\r\nLun  3";
        // With toutes, every day between two dated lines is listed, even without an action.
        QTest::newRow("toutes dates") << "1/3/2025 A\n3 B\n" << true
                                       << "===== Mars ===\r\nSam  1 A\r\nDim  2\r\nLun  3\r\nMar  4 B";
        // Offsets count from the most recent date: 5/3 + 2 = 7/3.
        QTest::newRow("décalages repartent après une date") << "28/2/2025 A\n2 B\n5/3 C\n2 D\n" << false
            << "===== Février ===\r\nVen 28 A\r\n===== Mars ===\r\nDim  2 B\r\nMer  5 C\r\nVen  7 D";
        // 30/12 + 3 crosses into 2/1 with a new month header, and 5/1 after it is read as the next
        // January.
        QTest::newRow("fin d'année") << "30/12/2025 A\n3 B\n5/1 C\n" << false
            << "===== Décembre ===\r\nMar 30 A\r\n===== Janvier ===\r\nVen  2 B\r\nLun  5 C";
        QTest::newRow("année courte") << "1/3/25 A\n" << false << "===== Mars ===\r\nSam  1 A";
    }
    void construit()
    {
        QFETCH(QString, source);
        QFETCH(bool, toutes);
        QFETCH(QString, attendu);
        ScriptedDialogue ui;
        const TAgendaGlobal r = ConstruitAgendaGlobal(source, QStringLiteral("essai"), toutes, false);
        QVERIFY(r.ok);
        QCOMPARE(r.texte, attendu);
        QVERIFY(ui.echanges().isEmpty());
    }

    void titre()
    {
        // With the last argument true, a tab-led title line is added; the year comes from the
        // first date.
        const TAgendaGlobal r = ConstruitAgendaGlobal(QStringLiteral("1/3/2026 A"), QStringLiteral("essai"), false, true);
        QCOMPARE(r.titre, QStringLiteral("Agenda apicole: essai en 2026"));
        QCOMPARE(r.texte, QStringLiteral("\tAgenda apicole: essai en 2026\r\n===== Mars ===\r\nDim  1 A"));
    }

    void anneeIgnoree()
    {
        ScriptedDialogue ui;
        // A later year that differs from the first is warned about with its line number, and the
        // date is used in the first year (15/3/2025, a Saturday).
        const TAgendaGlobal r = ConstruitAgendaGlobal(QStringLiteral("1/3/2025 A\n15/3/2024 B"), {}, false, false);
        QVERIFY(r.ok);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ligne 2, L'année précisée n'est pas prise en compte ( 15/3/2024 )"));
        QVERIFY(r.texte.endsWith(QStringLiteral("Sam 15 B")));
    }

    void premiereDateManquante_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("ligne");
        // The first non-comment, non-blank line must hold a date with a year. The line number
        // counts the comment and blank lines before it.
        QTest::newRow("action d'abord") << "* commentaire\n\nVisite" << 3;
        QTest::newRow("jour/mois sans année") << "1/3 Visite" << 1;
        QTest::newRow("date impossible") << "\n31/2/2025 Visite" << 2;
    }
    void premiereDateManquante()
    {
        QFETCH(QString, source);
        QFETCH(int, ligne);
        ScriptedDialogue ui;
        const TAgendaGlobal r = ConstruitAgendaGlobal(source, {}, false, false);
        QVERIFY(!r.ok);
        QVERIFY(r.texte.isEmpty());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ligne %1: Le premier mot doit être une\rdate valide de la forme "
                                                   "\"jour/mois/année\"\r\rExemple: 15/6/2025  ou  15/6/25"
                                                   "\r\rImpossible de continuer")
                                        .arg(ligne));
    }

    void mauvaiseDate_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("mot");
        // Offsets must strictly grow and each date must follow the current one. On error ok is
        // false, the line and word are reported and texte holds the message.
        QTest::newRow("décalage décroissant") << "1/3/2025 A\n7 B\n5 C" << 3 << "5";
        QTest::newRow("décalage égal") << "1/3/2025 A\n7 B\n7 C" << 3 << "7";
        QTest::newRow("jour 32") << "1/3/2025 A\n32/3 B" << 2 << "32/3";
        QTest::newRow("mois 13") << "1/3/2025 A\n1/13 B" << 2 << "1/13";
        QTest::newRow("avant la date courante") << "1/3/2025 A\n28/2 B" << 2 << "28/2";
        QTest::newRow("même jour") << "1/3/2025 A\n1/3 B" << 2 << "1/3";
        QTest::newRow("après un décalage") << "1/3/2025 A\n10 B\n5/3 C" << 3 << "5/3";
        QTest::newRow("chiffres et lettres") << "1/3/2025 A\n\n7a B" << 3 << "7a";
        QTest::newRow("janvier après décembre") << "30/12/2025 A\n2/1 B" << 2 << "2/1";
    }
    void mauvaiseDate()
    {
        QFETCH(QString, source);
        QFETCH(int, ligne);
        QFETCH(QString, mot);
        const TAgendaGlobal r = ConstruitAgendaGlobal(source, {}, false, false);
        QVERIFY(!r.ok);
        QCOMPARE(r.ligneErreur, ligne);
        QCOMPARE(r.motErreur, mot);
        QCOMPARE(r.texte, QStringLiteral("£Erreur ligne %1: Mauvaise date ( %2 )\r\r;Les dates et décalages doivent "
                                         "être dans l'ordre croissant")
                              .arg(ligne)
                              .arg(mot));
    }

    void avancerRetarder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("retarder jusqu'à la date suivante")
            << "1/3/2025 A\n2 B\n* 4 note\n10   C  \n15/3 D\n3 E" << 0 << 1
            << "1/3/2025 A\n3   B\n* 4 note\n11  C\n15/3 D\n3 E" << QString();
        QTest::newRow("avancer depuis le curseur") << "1/3/2025 A\n2 B\n10 C\n12" << 2 << -1
                                                   << "1/3/2025 A\n2 B\n9   C\n11" << QString();
        // An offset would fall below 1, so nothing changes and the message gives the one-based
        // line.
        QTest::newRow("avancer sous 1 refusé") << "1/3/2025 A\n1 B\n3 C" << 0 << -1 << "1/3/2025 A\n1 B\n3 C"
                                                << "Ligne 2: Impossible de modifier le décalage de date \" 1 \"\r\r"
                                                   "Impossible de continuer";
        // 365 is the highest offset allowed; 364 + 1 is accepted, 365 + 1 refused.
        QTest::newRow("retarder à 365") << "1/1/2025 A\n364 B" << 0 << 1 << "1/1/2025 A\n365 B" << QString();
        QTest::newRow("retarder au-delà de 365 refusé")
            << "1/1/2025 A\n300 B\n365 C" << 0 << 1 << "1/1/2025 A\n300 B\n365 C"
            << "Ligne 3: Impossible de modifier le décalage de date \" 365 \"\r\rImpossible de continuer";
    }
    void avancerRetarder()
    {
        QFETCH(QString, source);
        QFETCH(int, ligne);
        QFETCH(int, tag);
        QFETCH(QString, attendu);
        QFETCH(QString, erreur);
        ScriptedDialogue ui;
        QCOMPARE(DecaleOffsets(source, ligne, tag), erreur.isEmpty());
        QCOMPARE(source, attendu);
        QCOMPARE(ui.dernierTexte(), erreur);
    }

    void couleurAnnee_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<quint32>("couleur");
        // The colour follows the year of the first date; a first word that is not a date and a
        // source with no word give their own fixed values.
        QTest::newRow("2025") << "* x\n1/3/2025 A" << CouleurAnnee(25);
        QTest::newRow("2026") << "1/3/26 A" << CouleurAnnee(26);
        QTest::newRow("pas un nombre") << "Visite" << quint32(0xFF00FF);
        QTest::newRow("aucun mot") << "* seul\n  " << quint32(0x808080);
    }
    void couleurAnnee()
    {
        QFETCH(QString, source);
        QFETCH(quint32, couleur);
        QCOMPARE(CouleurAnneeSource(source), couleur);
    }

    void sourceDUnAutreTraitementDeTexte()
    {
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("traitement.rtf"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The rich-text source is written with CRLF line ends. LitSource must read its code-page
        // escapes and Unicode character into plain lines, and keep colouring seen by
        // DocumentColore.
        f.write(QByteArray(kSourceTraitementTexte).replace("\n", "\r\n"));
        f.close();
        QTextDocument doc;
        QVERIFY(LitSource(chemin, doc));
        const QStringList lignes = doc.toPlainText().split(u'\n');
        QCOMPARE(lignes.mid(0, 4), (QStringList{"* Agenda de l'année", "1/3/2025 Visite de printemps",
                                                "Vérifier les réserves € 10", "7   Poser les hausses"}));
        QVERIFY(DocumentColore(doc));
        const TAgendaGlobal r = ConstruitAgendaGlobal(doc.toPlainText(), QStringLiteral("x"), false, false);
        QVERIFY(r.ok);
        QCOMPARE(r.texte, QStringLiteral("===== Mars ===\r\nSam  1 Visite de printemps\r\n       Vérifier les réserves € 10"
                                         "\r\nSam  8 Poser les hausses"));
    }

    void sourceTexteSimple()
    {
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("source.txt"));
        QFile out(f);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A plain single-byte text file is read into the document without colouring.
        out.write("1/3/2025 V\xe9rifier\r\n7 Hausses\r\n");
        out.close();
        QTextDocument doc;
        QVERIFY(LitSource(f, doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("1/3/2025 Vérifier\n7 Hausses\n"));
        QVERIFY(!DocumentColore(doc));
    }

    void sourceEnregistreeGardeSesCouleurs()
    {
        QTemporaryDir dir;
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("* commentaire\n1/3/2025 Visite\n7 Hausses"));
        // Colouring makes comment lines italic in 128,0,128, offsets bold in 255,0,0 and dates
        // backed by the year colour. EcritSource adds ".rtf" to the path it is given, and the
        // colours must survive writing and reading again.
        ColoreSource(doc, true, false);
        QString chemin = dir.filePath(QStringLiteral("essai"));
        QVERIFY(EcritSource(chemin, doc));
        QCOMPARE(chemin, dir.filePath(QStringLiteral("essai.rtf")));
        QTextDocument relu;
        QVERIFY(LitSource(chemin, relu));
        QCOMPARE(relu.toPlainText(), doc.toPlainText());
        QVERIFY(DocumentColore(relu));
        const QTextBlock commentaire = relu.findBlockByNumber(0);
        QVERIFY(commentaire.begin().fragment().charFormat().fontItalic());
        QCOMPARE(commentaire.begin().fragment().charFormat().foreground().color(), QColor(128, 0, 128));
        const QTextBlock decalage = relu.findBlockByNumber(2);
        const QTextCharFormat f = decalage.begin().fragment().charFormat();
        QCOMPARE(decalage.begin().fragment().text(), QStringLiteral("7"));
        QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
        QVERIFY(f.fontWeight() > QFont::Normal);
        const QTextBlock date = relu.findBlockByNumber(1);
        QCOMPARE(date.begin().fragment().text(), QStringLiteral("1/3/2025"));
        QCOMPARE(date.begin().fragment().charFormat().background().color(), VersQColor(CouleurAnnee(25)));
        // Colouring with false removes it again.
        ColoreSource(relu, false, false);
        QVERIFY(!DocumentColore(relu));
    }

    void remplacer()
    {
        // A single character, a text with a space and 65 characters are refused; 64 characters are
        // accepted.
        QVERIFY(!RemplacementPossible(QStringLiteral("a")));
        QVERIFY(!RemplacementPossible(QStringLiteral("a b")));
        QVERIFY(!RemplacementPossible(QString(65, u'x')));
        QVERIFY(RemplacementPossible(QString(64, u'x')));
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("1/3/2025 hausse\n7 hausse et hausses"));
        ColoreSource(doc, true, false);
        // Replacement also matches inside longer words ("hausses"), counts 3 and keeps the
        // colouring.
        QCOMPARE(RemplaceDansDocument(doc, QStringLiteral("hausse"), QStringLiteral("grille")), 3);
        QCOMPARE(doc.toPlainText(), QStringLiteral("1/3/2025 grille\n7 grille et grilles"));
        QVERIFY(DocumentColore(doc));
    }

    void exempleSeConstruit()
    {
        ScriptedDialogue ui;
        // The built-in example source must build without any dialogue.
        const TAgendaGlobal r = ConstruitAgendaGlobal(ExempleSourceGlobale(), QStringLiteral("exemple"), false, true);
        QVERIFY(r.ok);
        QVERIFY(ui.echanges().isEmpty());
    }
};
TAVORIN_TEST(TestAgendaGlobal)
#include "TestAgendaGlobal.moc"
