// The text input box and the choice window.
#include "Modal.h"
#include "TestRegistry.h"
#include "core/Dialogue.h"
#include "core/ReglesFenetres.h"
#include "dialogs/ChoixForm.h"
#include "dialogs/FenetresDialogue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Returns the editable line inside the combo box named "champ" of the open dialog, and every test
// types into and reads from it. A QComboBox that is not editable has no line edit, so these
// helpers depend on that combo staying editable.
QLineEdit* Champ(QWidget* m)
{
    return Enfant<QComboBox>(m, QStringLiteral("champ"))->lineEdit();
}

} // namespace

class TestSaisie : public QObject {
    Q_OBJECT
private slots:
    // Installs m_fenetres as the dialog layer once for the whole class, and cleanupTestCase clears
    // it with nullptr. The choice test reads m_fenetres.Choix() after calling Ui().Choisir, so it
    // relies on this installation.
    void initTestCase() { InstalleUi(&m_fenetres); }
    void cleanupTestCase() { InstalleUi(nullptr); }

    void chiffresSeulement()
    {
        QString vu;
        // The lambda is handed to SurModal before the Saisie call that opens the window, so the
        // scripted keys and clicks act on that window and fill vu before the call returns.
        SurModal([&](QWidget* m) {
            // Letters arrive both by typing and by insert, which behaves like a paste. Typing
            // "1a2" and then inserting "3b4" must give "1234", so the digit filter has to work on
            // both routes.
            QTest::keyClicks(Champ(m), QStringLiteral("1a2"));
            Champ(m)->insert(QStringLiteral("3b4")); // pasted
            vu = Champ(m)->text();
            QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("Annuler")), Qt::LeftButton);
        });
        QString texte;
        QVERIFY(!Ui().Saisie(texte, QStringLiteral("Nombre de cadres"), {}, SaisieChiffres));
        QCOMPARE(vu, QStringLiteral("1234"));
        QCOMPARE(texte, QString()); // Cancel empties the text

        SurModal([&](QWidget* m) {
            // The x is dropped and Return confirms, so Saisie returns true and texte becomes "10".
            QTest::keyClicks(Champ(m), QStringLiteral("x10"));
            QTest::keyClick(Champ(m), Qt::Key_Return);
        });
        QVERIFY(Ui().Saisie(texte, QStringLiteral("Nombre de cadres"), {}, SaisieChiffres));
        QCOMPARE(texte, QStringLiteral("10"));
    }

    void caracteresInterdits_data()
    {
        // Each row gives the option flags, a caller's list of forbidden characters, the text to
        // enter and the expected result. With "noms", SaisieNomsInterdits strips ~ | # : from
        // "Ru~ch|e#1:2" to leave "Ruche12". In "noms accents" the same flag keeps é but drops ç, à
        // and è, and the caller's "xy" has nothing to remove.
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("interdits");
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("noms") << int(SaisieNomsInterdits) << "" << "Ru~ch|e#1:2" << "Ruche12";
        QTest::newRow("noms accents") << int(SaisieNomsInterdits) << "xy" << "ok éçàè" << "ok é";
        QTest::newRow("liste de l'appelant") << 0 << "xy" << "axbyc" << "abc";
        QTest::newRow("rien d'interdit") << 0 << "" << "a~b" << "a~b";
    }
    void caracteresInterdits()
    {
        QFETCH(int, options);
        QFETCH(QString, interdits);
        QFETCH(QString, frappe);
        QFETCH(QString, attendu);
        SurModal([&](QWidget* m) {
            // Half typed, half pasted.
            const int moitie = int(frappe.size()) / 2;
            QTest::keyClicks(Champ(m), frappe.left(moitie));
            Champ(m)->insert(frappe.mid(moitie));
            QTest::keyClick(Champ(m), Qt::Key_Return);
        });
        QString texte;
        QVERIFY(Ui().Saisie(texte, QStringLiteral("Nom"), {}, options, interdits));
        QCOMPARE(texte, attendu);
    }

    void suggestion()
    {
        // Confirmed before the mouse comes: the suggestion stands.
        QString explication;
        // The dialog is opened with texte holding two lines separated by \r. Confirming at once
        // returns only "Ruche 12", and the explanation's \r must show as \n in the label.
        SurModal([&](QWidget* m) {
            explication = Enfant<QLabel>(m, QStringLiteral("explication"))->text();
            QTest::keyClick(Champ(m), Qt::Key_Return);
        });
        QString texte = QStringLiteral("Ruche 12\rRuche 13");
        QVERIFY(Ui().Saisie(texte, QStringLiteral("Nom de la ruche"), QStringLiteral("Nouveau nom\rsans accent")));
        QCOMPARE(texte, QStringLiteral("Ruche 12"));
        QCOMPARE(explication, QStringLiteral("Nouveau nom\nsans accent"));

        // The mouse enters the field: it is emptied for the user's text.
        QString apresEntree;
        SurModal([&](QWidget* m) {
            // A synthetic Enter event stands in for the mouse. After it the field is empty, so the
            // typed "B7" is the whole result.
            QEvent entree(QEvent::Enter);
            QApplication::sendEvent(Champ(m), &entree);
            apresEntree = Champ(m)->text();
            QTest::keyClicks(Champ(m), QStringLiteral("B7"));
            QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("OK")), Qt::LeftButton);
        });
        texte = QStringLiteral("Ruche 12");
        QVERIFY(Ui().Saisie(texte, QStringLiteral("Nom de la ruche")));
        QCOMPARE(apresEntree, QString());
        QCOMPARE(texte, QStringLiteral("B7"));

        // Typing replaces the suggestion.
        SurModal([&](QWidget* m) {
            // With no Enter event, typing "C3" replaces "Ruche 12" rather than adding to it.
            // Escape makes Saisie return false, yet texte still holds "C3", whereas the Annuler
            // button in chiffresSeulement emptied it.
            QTest::keyClicks(Champ(m), QStringLiteral("C3"));
            QTest::keyClick(m, Qt::Key_Escape);
        });
        texte = QStringLiteral("Ruche 12");
        QVERIFY(!Ui().Saisie(texte, QStringLiteral("Nom de la ruche")));
        QCOMPARE(texte, QStringLiteral("C3"));
    }

    void virguleFinale_data()
    {
        // Only one trailing comma is removed. "Hausse," becomes "Hausse", "a,b,," loses only its
        // last comma, and a comma inside the text stays.
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<QString>("rendu");
        QTest::newRow("une") << "Hausse," << "Hausse";
        QTest::newRow("deux") << "a,b,," << "a,b,";
        QTest::newRow("au milieu") << "a,b" << "a,b";
    }
    void virguleFinale()
    {
        QFETCH(QString, saisi);
        QFETCH(QString, rendu);
        SurModal([&](QWidget* m) {
            // Clears the field before typing, so the entered text is exactly the row's saisi.
            Champ(m)->clear();
            QTest::keyClicks(Champ(m), saisi);
            QTest::keyClick(Champ(m), Qt::Key_Return);
        });
        QString texte;
        QVERIFY(Ui().Saisie(texte, QStringLiteral("Liste")));
        QCOMPARE(texte, rendu);
    }

    void choix()
    {
        QString titre;
        QStringList entrees;
        QColor couleurDesc;
        SurModal([&](QWidget* m) {
            titre = m->windowTitle();
            for (auto* r : m->findChildren<QRadioButton*>())
                entrees << r->text();
            couleurDesc = Enfant<QWidget>(m, QStringLiteral("description"))->palette().color(QPalette::Text);
            QTest::mouseClick(m->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
        });
        // The trailing | in "1 ruche|3 ruches|aucune|" adds no fourth button, so three radio
        // buttons appear. Clicking the second one returns index 1. Its item "3 ruches" gives
        // ValChoix 3, and with the fourth argument true the description is expected in red.
        const int quoi = Ui().Choisir(QStringLiteral("Combien ?\rDeux lignes"),
                                      QStringLiteral("1 ruche|3 ruches|aucune|"), QStringLiteral("Division"), true);
        QCOMPARE(quoi, 1);
        QCOMPARE(titre, QStringLiteral("Division"));
        QCOMPARE(entrees, QStringList({"1 ruche", "3 ruches", "aucune"}));
        QCOMPARE(couleurDesc, QColor(Qt::red));
        QCOMPARE(m_fenetres.Choix().Item, QStringLiteral("3 ruches"));
        QCOMPARE(m_fenetres.Choix().ValChoix(), 3);

        // Escape leaves no choice, so Choisir returns -1 and the stored ValChoix is also -1.
        SurModal([&](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
        QCOMPARE(Ui().Choisir(QStringLiteral("?"), QStringLiteral("a|b|"), QStringLiteral("T")), -1);
        QCOMPARE(m_fenetres.Choix().ValChoix(), -1);
    }

    void valChoix_data()
    {
        // ValChoix reads the leading integer after any blanks, so "  7, ok" gives 7. Text with no
        // number gives 0, and empty or blank-only text gives -1, the same value as a cancelled
        // choice.
        QTest::addColumn<QString>("entree");
        QTest::addColumn<int>("valeur");
        QTest::newRow("nombre et mot") << "3 ruches" << 3;
        QTest::newRow("nombre seul") << "12" << 12;
        QTest::newRow("blancs devant") << "  7, ok" << 7;
        QTest::newRow("sans nombre") << "aucune" << 0;
        QTest::newRow("vide") << "" << -1;
        QTest::newRow("blancs") << "   " << -1;
    }
    void valChoix()
    {
        QFETCH(QString, entree);
        QFETCH(int, valeur);
        QCOMPARE(ValChoix(entree), valeur);
    }

private:
    // The dialog implementation installed for every test. It also keeps the last choice made,
    // which the tests read through Choix().
    FenetresDialogue m_fenetres;
};

TAVORIN_TEST(TestSaisie)
#include "TestSaisie.moc"
