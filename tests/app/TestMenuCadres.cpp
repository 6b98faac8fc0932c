// The frame commands of the main window on the current hive, and hives
// found across the apiaries of the exploitation.
#include "../dialogs/Modal.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "app/MainForm.h"
#include "visits/ChoixEncadForm.h"
#include "visits/DefCadresForm.h"
#include "visits/PlansForm.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Exploitation;

namespace {

// Looks up an action by exact text in the MenuCadres menu and in its direct submenus only. Returns
// nullptr when the menu or the text is not found.
QAction* Commande(TmainForm& w, const QString& texte)
{
    auto* m = w.findChild<QMenu*>(QStringLiteral("MenuCadres"));
    if (!m)
        return nullptr;
    for (QAction* a : m->actions()) {
        if (a->text() == texte)
            return a;
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text() == texte)
                    return b;
    }
    return nullptr;
}

// Linear scan by NomR that returns the first match, or nullptr.
TFigure* Ruche(TOBox* doc, const QString& nom)
{
    for (TFigure* F : doc->Ruches.Items)
        if (F->NomR == nom)
            return F;
    return nullptr;
}

} // namespace

class TestMenuCadres : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        ConfigParDefaut();
        CalculeCouleurs();
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        // Only Prairie is reopened, so the classeur starts with one document.
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    void rucheCherchee()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TClasseur& c = w.Classeur();
        QCOMPARE(c.Count(), 1);
        TOBox* prairie = c.Courant();
        // rucher is seeded with "x" to show that ChercheRuche clears it when the hive is found in
        // an open document.
        QString rucher = QStringLiteral("x");
        QCOMPARE(c.ChercheRuche(QStringLiteral("A2"), rucher), Ruche(prairie, QStringLiteral("A2")));
        QVERIFY(rucher.isEmpty());
        // A hive of an apiary not open opens it; the current tab stays.
        TFigure* b1 = c.ChercheRuche(QStringLiteral("B1"), rucher);
        QVERIFY(b1);
        QCOMPARE(b1->NomR, QStringLiteral("B1"));
        QCOMPARE(rucher, QStringLiteral("Bois"));
        QCOMPARE(c.Count(), 2);
        QCOMPARE(c.Courant(), prairie);
        // A second search finds B1 in the now-open Bois without opening it again, so the count
        // stays 2.
        QCOMPARE(c.ChercheRuche(QStringLiteral("B1"), rucher), b1);
        QCOMPARE(c.Count(), 2);
        QVERIFY(!c.ChercheRuche(QStringLiteral("Z9"), rucher));
        // None of these searches shows a message, not even the failing one for Z9.
        QVERIFY(ui.echanges("Message").isEmpty());
    }

    void commandesSurLaRucheCourante()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        // QVERIFY2 prints the text of any command that was not found.
        for (const QString& t : {u"Corps 1"_qs, u"Hausse 3"_qs, u"Plans de ruche"_qs, u"Suivi des cadres"_qs,
                                 u"L'encadrement"_qs, u"Le contour"_qs})
            QVERIFY2(Commande(w, t), qPrintable(t));

        // Without a current hive the user is told to point one.
        Commande(w, u"Plans de ruche"_qs)->trigger();
        QCOMPARE(ui.dernierTexte(), u"Aucune ruche n'est sélectionnée\r\rPointer une ruche et recommencer."_qs);

        // SetFCour makes A2 the current hive that the following commands act on.
        QVERIFY(doc->SetFCour(Ruche(doc, u"A2"_qs)));
        // The handler for the dialog is set before the trigger on the next line, which opens that
        // dialog.
        SurModal([](QWidget* m) {
            auto* f = qobject_cast<TChoixEncadForm*>(m);
            QVERIFY(f);
            QListWidget* l = f->Liste();
            // A click on the second row picks filling 1, and Ok then writes it to A2 only, so A1
            // keeps 0 and the document is marked modified.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
            f->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        Commande(w, u"L'encadrement"_qs)->trigger();
        QCOMPARE(int(Ruche(doc, u"A2"_qs)->idRempliss), 1);
        QCOMPARE(int(Ruche(doc, u"A1"_qs)->idRempliss), 0);
        QVERIFY(doc->Modified);

        SurModal([](QWidget* m) {
            auto* f = qobject_cast<TDefCadresForm*>(m);
            QVERIFY(f);
            // The title joins the hive name and the super number.
            QCOMPARE(f->windowTitle(), u"A2 : Equipement de la hausse 1"_qs);
            // Cancel closes the dialog, and nothing about the hive is checked afterwards.
            f->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        Commande(w, u"Hausse 1"_qs)->trigger();

        // With a hive current, this command shows a TPlansForm that is a child of the window and
        // is still visible when trigger() returns.
        Commande(w, u"Plans de ruche"_qs)->trigger();
        auto* plans = w.findChild<TPlansForm*>();
        QVERIFY(plans);
        QVERIFY(plans->isVisible());
        plans->close();
    }
};

TAVORIN_TEST(TestMenuCadres)
#include "TestMenuCadres.moc"
