// The month/day picker and the date window.
#include "Jours.h"
#include "Modal.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Dialogue.h"
#include "core/ReglesFenetres.h"
#include "dialogs/FenetresDialogue.h"
#include "dialogs/GetDateForm.h"
#include "dialogs/MoisJour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Picks month and day as the user does, with the keyboard.
void Choisit(TMoisJour* p, int mois, int jour)
{
    // Home selects the first month, then one Down is pressed for each further month: mois 3 gives
    // two Downs, so March. The keys go to the combo box itself, as a user's would, so its change
    // handlers run.
    QComboBox* m = p->ListeMois();
    m->setFocus();
    QTest::keyClick(m, Qt::Key_Home);
    for (int i = 1; i < mois; ++i)
        QTest::keyClick(m, Qt::Key_Down);
    QComboBox* j = p->ListeJours();
    // The day is chosen after the month because a month change rebuilds the day list with that
    // month's length.
    QTest::keyClick(j, Qt::Key_Home);
    for (int i = 1; i < jour; ++i)
        QTest::keyClick(j, Qt::Key_Down);
}

} // namespace

class TestDate : public QObject {
    Q_OBJECT
private slots:
    // The dialog windows act as the Ui for every test here. They are uninstalled at the end so
    // nothing keeps a pointer to this object's member.
    void initTestCase() { InstalleUi(&m_fenetres); }
    void cleanupTestCase() { InstalleUi(nullptr); }
    // Today is pinned to 15 June 2025 before each test. This is the date the mouse test and the
    // working-date checks expect.
    void init() { FixeDate(2025, 6, 15); }

    void joursDuMois_data()
    {
        QTest::addColumn<int>("date");
        QTest::addColumn<int>("jours");
        QTest::addColumn<QString>("premier");
        // February 2024 has 29 days and February 2025 has 28. The first item names the weekday of
        // the 1st, padded with a number of spaces that depends on the weekday name.
        QTest::newRow("fevrier 2024") << int(J(2024, 2, 10)) << 29 << QStringLiteral("Jeudi         1er");
        QTest::newRow("fevrier 2025") << int(J(2025, 2, 10)) << 28 << QStringLiteral("Samedi     1er");
        QTest::newRow("avril") << int(J(2025, 4, 10)) << 30 << QStringLiteral("Mardi        1er");
        QTest::newRow("juillet") << int(J(2025, 7, 10)) << 31 << QStringLiteral("Mardi        1er");
    }
    void joursDuMois()
    {
        QFETCH(int, date);
        QFETCH(int, jours);
        QFETCH(QString, premier);
        TMoisJour p;
        p.Init(TJourDate(date), true);
        QCOMPARE(p.ListeJours()->count(), jours);
        QCOMPARE(p.ListeJours()->itemText(0), premier);
        QCOMPARE(p.GetDate(), TJourDate(date));
        QVERIFY(p.DateValide());
    }

    void jourGardeOuDernierQuandLeMoisChange()
    {
        TMoisJour p;
        // Starting on 31 January shows the clamp: February has no 31st, so the day becomes the
        // last one, 28. March then keeps 28 rather than going back to 31.
        p.Init(J(2025, 1, 31), true);
        QSignalSpy change(&p, &TMoisJour::OnChange);
        p.ListeMois()->setFocus();
        QTest::keyClick(p.ListeMois(), Qt::Key_Down); // February
        QCOMPARE(p.GetDate(), J(2025, 2, 28));
        QTest::keyClick(p.ListeMois(), Qt::Key_Down); // March
        QCOMPARE(p.GetDate(), J(2025, 3, 28));
        QVERIFY(change.count() >= 2);
        QVERIFY(p.Modified);
    }

    void boutonAnnee_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<bool>("miniDelta");
        QTest::addColumn<int>("apres");
        // One click moves the year back by one, and 2020 wraps to 2026. With MiniDeltaYear, 2024
        // moves forward to 2025 and 2025 back to 2024. Every click resets the date to 1 January of
        // the new year and emits OnChange once.
        QTest::newRow("recule") << 2024 << false << 2023;
        QTest::newRow("2020 revient a 2026") << 2020 << false << 2026;
        QTest::newRow("mini: 2024 revient a 2025") << 2024 << true << 2025;
        QTest::newRow("mini: recule") << 2025 << true << 2024;
    }
    void boutonAnnee()
    {
        QFETCH(int, an);
        QFETCH(bool, miniDelta);
        QFETCH(int, apres);
        TMoisJour p;
        p.MiniDeltaYear = miniDelta;
        p.Init(J(an, 8, 20), true);
        QCOMPARE(p.BoutonAnnee()->text(), QString::number(an));
        QSignalSpy change(&p, &TMoisJour::OnChange);
        QTest::mouseClick(p.BoutonAnnee(), Qt::LeftButton);
        QCOMPARE(p.BoutonAnnee()->text(), QString::number(apres));
        QCOMPARE(p.GetDate(), J(apres, 1, 1));
        QCOMPARE(change.count(), 1);
    }

    void initialisationEtSouris()
    {
        TMoisJour p;
        // A zero date gives an empty picker, with no month selected and no valid date.
        p.Init(0, true);
        QCOMPARE(p.ListeMois()->currentIndex(), -1);
        QVERIFY(!p.DateValide());
        QCOMPARE(p.title(), QStringLiteral(" Entrer la date "));
        // The mouse over an empty picker brings today.
        QEvent entree(QEvent::Enter);
        QApplication::sendEvent(&p, &entree);
        QCOMPARE(p.GetDate(), J(2025, 6, 15));
        // A picker showing a date keeps it.
        p.Init(J(2024, 3, 2), false);
        QApplication::sendEvent(&p, &entree);
        QCOMPARE(p.GetDate(), J(2024, 3, 2));
        QCOMPARE(p.title(), QStringLiteral(" Date non modifiable "));
        // No year button for a date without year.
        p.Init(0xFE00 | (5 << 5) | 1, true);
        QVERIFY(!p.BoutonAnnee()->isVisibleTo(&p));
        QCOMPARE(p.GetMois(), 5);
    }

    void fenetreMode0()
    {
        // The fixed flag is cleared first, so DateFixe being true afterwards can only come from
        // the ticked box.
        PoseDateFixe(false);
        bool okAuDebut = true, okApres = false, caseVisible = false;
        QString titre;
        // SurModal is armed before DemandeDate because that call blocks until the window closes.
        // The lambda records state that is checked only after DemandeDate returns.
        SurModal([&](QWidget* m) {
            titre = m->windowTitle();
            auto* ok = Enfant<QPushButton>(m, QStringLiteral("OK"));
            okAuDebut = ok->isEnabled();
            caseVisible = Enfant<QCheckBox>(m, QStringLiteral("fixe"))->isVisible();
            Choisit(m->findChild<TMoisJour*>(), 3, 4);
            // OK becomes enabled only once a date has been chosen, as okAuDebut false and okApres
            // true show.
            okApres = ok->isEnabled();
            Enfant<QCheckBox>(m, QStringLiteral("fixe"))->setChecked(true);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(Ui().DemandeDate(0), J(2025, 3, 4));
        QCOMPARE(titre, QStringLiteral("Date d'intervention"));
        QVERIFY(!okAuDebut);
        QVERIFY(okApres);
        QVERIFY(caseVisible);
        QCOMPARE(DateTravail(), J(2025, 3, 4));
        QVERIFY(DateFixe());
        // With the box ticked, the chosen date becomes the working date, and Aujourdhui returns it
        // instead of the pinned 15 June.
        QCOMPARE(Aujourdhui(), J(2025, 3, 4));
    }

    void fenetreAutresModes()
    {
        // A date of another kind leaves the working date and its flag alone.
        bool labelAnnee = true, boutonAnnee = false, caseVisible = true;
        SurModal([&](QWidget* m) {
            auto* p = m->findChild<TMoisJour*>();
            labelAnnee = p->LabelAnnee()->isVisible();
            boutonAnnee = p->BoutonAnnee()->isVisible();
            caseVisible = Enfant<QCheckBox>(m, QStringLiteral("fixe"))->isVisible();
            // In mode 1 the year button replaces the year label and the fixe box is hidden. The
            // year stays 2025 because Choisit touches only the month and the day.
            Choisit(p, 7, 1);
            QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("OK")), Qt::LeftButton);
        });
        QCOMPARE(Ui().DemandeDate(1), J(2025, 7, 1));
        QVERIFY(!labelAnnee);
        QVERIFY(boutonAnnee);
        QVERIFY(!caseVisible);
        QCOMPARE(DateTravail(), J(2025, 6, 15));
        QVERIFY(DateFixe());

        // Closed without OK: no date.
        SurModal([&](QWidget* m) {
            Choisit(m->findChild<TMoisJour*>(), 2, 2);
            // Escape rejects the window even after a date was picked: DemandeDate returns 0 and
            // the selector's LaDate is reset to 0.
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QCOMPARE(Ui().DemandeDate(2), TJourDate(0));
        QCOMPARE(m_fenetres.Dates().Selecteur()->LaDate, TJourDate(0));
    }

private:
    // Owned by the test object, installed as Ui in initTestCase, and read again through Dates() to
    // check the selector after a cancel.
    FenetresDialogue m_fenetres;
};

TAVORIN_TEST(TestDate)
#include "TestDate.moc"
