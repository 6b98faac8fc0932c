// The visit editor reached from the main window: the command on the current
// hive, a click on the map, the history panel and its nodes, and the
// editor let go when its document is closed.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/ArbreHistorique.h"
#include "settings/Config.h"
#include "app/MainForm.h"
#include "view/OBoxView.h"
#include "visits/PlansForm.h"
#include "visits/VisitForm.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace Exploitation;

namespace {

QAction* Commande(QWidget& w, const QString& texte)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == texte)
            return a;
    return nullptr;
}

TFigure* Ruche(TOBox* doc, const QString& nom)
{
    return doc->Ruches.GetByName(nom);
}

// "année > date > ruche" lines of the history panel.
QStringList Lignes(QTreeWidget* t)
{
    QStringList l;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* a = t->topLevelItem(i);
        l << a->text(0);
        for (int j = 0; j < a->childCount(); ++j) {
            l << QStringLiteral("  ") + a->child(j)->text(0);
            for (int k = 0; k < a->child(j)->childCount(); ++k)
                l << QStringLiteral("    ") + a->child(j)->child(k)->text(0);
        }
    }
    return l;
}

void Visite(TFigure* F, TJourDate d)
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    F->EnregistreVisite(v);
}

} // namespace

class TestVisitesMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        ConfigParDefaut();
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // The menu entry and the toolbar button open the one editor on the
    // current hive; the saved visit marks the apiary modified and shows in
    // the history panel under today's date.
    void declarerUneVisite_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::newRow("menu") << u"Déclarer une visite"_qs;
        QTest::newRow("bouton") << u"Visite"_qs;
    }
    void declarerUneVisite()
    {
        QFETCH(QString, commande);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        QAction* a = Commande(w, commande);
        QVERIFY(a);

        // No current hive: the user is told to point one, nothing opens.
        a->trigger();
        QCOMPARE(ui.dernierTexte(), u"Aucune ruche n'est sélectionnée\r\rPointer une ruche et recommencer."_qs);
        QVERIFY(!w.findChild<TVisitForm*>() || !w.findChild<TVisitForm*>()->isVisible());

        QVERIFY(doc->SetFCour(Ruche(doc, u"A2"_qs)));
        a->trigger();
        TVisitForm* f = w.FenetreVisite();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Mode(), QChar(u'e'));
        QCOMPARE(f->Fvis, Ruche(doc, u"A2"_qs));
        QCOMPARE(f->windowTitle(), u"\"Prairie\" - Visite de A2"_qs);
        QVERIFY(!doc->Modified);
        w.Actualiser();
        QVERIFY(!Commande(w, u"&Enregistrer"_qs)->isEnabled());

        f->cboxPopu->setCurrentIndex(3);
        QVERIFY(f->bEnreg->isEnabled());
        QTest::mouseClick(f->bEnreg, Qt::LeftButton);
        QVERIFY(doc->Modified);
        QVERIFY(Commande(w, u"&Enregistrer"_qs)->isEnabled());
        TVisite v;
        QCOMPARE(Ruche(doc, u"A2"_qs)->Visites.vGet(Aujourdhui(), v), 0);
        QCOMPARE(int(v.VisData.db[25]), 3);
        const QStringList lignes = Lignes(w.Historique());
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes.at(0), u"2025"_qs);
        QVERIFY2(lignes.at(1).endsWith(u" 15 Juin"_qs), qPrintable(lignes.at(1)));
        QCOMPARE(lignes.at(2), u"    A2"_qs);

        // Opened again on another hive: the same window.
        f->close();
        QVERIFY(doc->SetFCour(Ruche(doc, u"A1"_qs)));
        a->trigger();
        QCOMPARE(w.findChildren<TVisitForm*>().size(), 1);
        QVERIFY(f->isVisible());
        f->close();
        QVERIFY(ui.echanges(u"Message"_qs).size() == 1);
    }

    // A click on a hive body opens a new visit, or the history with
    // ClicSurRuche; hovering may not change the hive meanwhile.
    void clicSurLaCarte()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        auto* v = qobject_cast<TOBoxView*>(w.findChild<QTabWidget*>(u"Classeur"_qs)->currentWidget());
        QVERIFY(v && v->Crochets.visite && v->Crochets.fenetreOuverte);
        TFigure* a1 = Ruche(doc, u"A1"_qs);
        QVERIFY(!v->Crochets.fenetreOuverte(-1));
        v->Crochets.visite(a1, false);
        TVisitForm* f = w.FenetreVisite();
        QCOMPARE(f->Mode(), QChar(u'e'));
        QCOMPARE(f->Fvis, a1);
        QVERIFY(v->Crochets.fenetreOuverte(-1));
        QVERIFY(!v->Crochets.fenetreOuverte(0));
        f->close();
        v->Crochets.visite(a1, true);
        QCOMPARE(f->Mode(), QChar(u'h'));
        QVERIFY(f->isVisible());
        f->close();
    }

    // A hive of the exploitation tree: its apiary becomes current and a new
    // visit of the hive opens.
    void rucheDeLArbre()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        QVERIFY(w.Classeur().Charge(u"Bois"_qs));
        w.Actualiser();
        QTreeWidget* arbre = nullptr;
        for (QTreeWidget* t : w.findChildren<QTreeWidget*>())
            if (t != w.Historique())
                arbre = t;
        QVERIFY(arbre);
        // The year, its apiaries, and the hives of each open one in their
        // order, all unfolded.
        QCOMPARE(arbre->topLevelItemCount(), 1);
        const QTreeWidgetItem* annee = arbre->topLevelItem(0);
        QVERIFY(annee->isExpanded());
        QMap<QString, QStringList> ruchers;
        for (int i = 0; i < annee->childCount(); ++i) {
            const QTreeWidgetItem* r = annee->child(i);
            QStringList ruches;
            for (int k = 0; k < r->childCount(); ++k)
                ruches.append(r->child(k)->text(0));
            QVERIFY(r->childCount() == 0 || r->isExpanded());
            ruchers.insert(r->text(0), ruches);
        }
        QCOMPARE(ruchers.keys(), QStringList({u"Bois"_qs, u"Prairie"_qs}));
        for (const QString& nom : ruchers.keys()) {
            QStringList attendues;
            for (const TFigure* F : w.Classeur().DejaCharge({}, nom, false, false)->Ruches.Items)
                attendues.append(F->NomR);
            QVERIFY(!attendues.isEmpty());
            QCOMPARE(ruchers.value(nom), attendues);
        }
        const QList<QTreeWidgetItem*> a2 = arbre->findItems(u"A2"_qs, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(a2.size(), 1);
        emit arbre->itemClicked(a2.first(), 0);
        TOBox* prairie = w.Classeur().Courant();
        QCOMPARE(prairie->Nom, u"Prairie"_qs);
        QCOMPARE(prairie->FCour, Ruche(prairie, u"A2"_qs));
        QCOMPARE(w.FenetreVisite()->Mode(), QChar(u'e'));
        QCOMPARE(w.FenetreVisite()->Fvis, prairie->FCour);
        w.FenetreVisite()->close();
    }

    // Undo replaces the hives: the editor showing one closes first, and
    // the visit it saved is undone.
    void annulerFermeLEditeur()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc->SetFCour(Ruche(doc, u"A1"_qs)));
        w.CmdDeclarerVisite();
        TVisitForm* f = w.FenetreVisite();
        f->cboxPopu->setCurrentIndex(3);
        QTest::mouseClick(f->bEnreg, Qt::LeftButton);
        QCOMPARE(Ruche(doc, u"A1"_qs)->Visites.Count(), 1);
        w.Actualiser();
        Commande(w, u"Annuler"_qs)->trigger();
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Fvis);
        QCOMPARE(Ruche(doc, u"A1"_qs)->Visites.Count(), 0);
        QVERIFY(f->Enregistrer().etat == Sauvegarde::Refusee);
    }

    // A date of the plan history opens that visit for modification; the
    // plan window goes first.
    void visiteDepuisLesPlans()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        TFigure* a2 = Ruche(doc, u"A2"_qs);
        Visite(a2, J(2025, 6, 9));
        QVERIFY(doc->SetFCour(a2));
        w.CmdPlansRuche();
        QPointer<TPlansForm> plans = w.findChild<TPlansForm*>();
        QVERIFY(plans && plans->OuvreVisite);
        plans->OuvreVisite(*a2, J(2025, 6, 9));
        QTRY_VERIFY(!plans || !plans->isVisible());
        TVisitForm* f = w.FenetreVisite();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Mode(), QChar(u'm'));
        QCOMPARE(f->Fvis, a2);
        f->close();
    }

    // F3 modifies the last visit; without visits the user is warned.
    void derniereVisite()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        TFigure* a1 = Ruche(doc, u"A1"_qs);
        QVERIFY(doc->SetFCour(a1));
        w.CmdDerniereVisite();
        QCOMPARE(ui.dernierTexte(), u"Aucune visite n'a été trouvée pour A1"_qs);
        Visite(a1, J(2025, 6, 2));
        Visite(a1, J(2025, 6, 9));
        w.CmdDerniereVisite();
        QCOMPARE(w.FenetreVisite()->Mode(), QChar(u'm'));
        QCOMPARE(w.FenetreVisite()->Idx, 1);
        w.FenetreVisite()->close();
    }

    // Closing the tab of the editor's apiary lets the editor go: typing in
    // it afterwards touches nothing.
    void documentFermeSousLEditeur()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc->SetFCour(Ruche(doc, u"A1"_qs)));
        w.CmdDeclarerVisite();
        TVisitForm* f = w.FenetreVisite();
        QVERIFY(f->isVisible());
        QVERIFY(w.Classeur().Fermer());
        QCOMPARE(w.Classeur().Count(), 0);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Box && !f->Fvis);
        f->cboxPopu->setCurrentIndex(2);
        QVERIFY(f->Enregistrer().etat == Sauvegarde::Refusee);
    }

    // The nodes of the history: years, dates in the configured order, the
    // hives visited that day from the last of the list; the opening asked
    // by each kind of node.
    void noeudsDeLHistorique()
    {
        ScriptedDialogue ui;
        TOBox doc;
        doc.Nom = u"Prairie"_qs;
        QStringList noms{u"A1"_qs, u"A2"_qs, u"A3"_qs};
        for (int i = 0; i < noms.size(); ++i) {
            auto* F = new TFigure(&doc);
            F->NomR = noms.at(i);
            F->Pos = QPoint(20 + 90 * i, 40);
            doc.Ruches.PlaceEnOrdre(F);
        }
        Visite(Ruche(&doc, u"A1"_qs), J(2024, 9, 1));
        Visite(Ruche(&doc, u"A1"_qs), J(2025, 5, 4));
        Visite(Ruche(&doc, u"A3"_qs), J(2025, 5, 4));
        Visite(Ruche(&doc, u"A2"_qs), J(2025, 6, 1));
        for (const TFigure* F : doc.Ruches.Items)
            doc.AddDates(*F);

        const QList<TNoeudHistorique> desc = ArbreHistorique(doc, -1);
        QCOMPARE(desc.size(), 2);
        QCOMPARE(desc.at(0).texte, u"2025"_qs);
        QCOMPARE(desc.at(1).texte, u"2024"_qs);
        QCOMPARE(desc.at(0).enfants.size(), 2);
        QCOMPARE(desc.at(0).enfants.at(0).date, J(2025, 6, 1));
        const TNoeudHistorique& mai = desc.at(0).enfants.at(1);
        QCOMPARE(mai.texte, NomJour(J(2025, 5, 4)) + u" 4 Mai"_qs);
        QCOMPARE(mai.enfants.size(), 2);
        const int i1 = doc.Ruches.Items.indexOf(Ruche(&doc, u"A1"_qs));
        const int i3 = doc.Ruches.Items.indexOf(Ruche(&doc, u"A3"_qs));
        QCOMPARE(mai.enfants.at(0).ruche, i1 > i3 ? u"A1"_qs : u"A3"_qs);
        QCOMPARE(mai.enfants.at(1).ruche, i1 > i3 ? u"A3"_qs : u"A1"_qs);
        QCOMPARE(desc.at(1).enfants.size(), 1);
        const QList<TNoeudHistorique> asc = ArbreHistorique(doc, 1);
        QCOMPARE(asc.at(0).enfants.at(0).date, J(2025, 5, 4));

        // A year or a date needs a current hive: the first one is taken.
        QVERIFY(!doc.FCour);
        TOuvertureVisite o = OuvertureHistorique(doc, desc.at(0), false);
        QCOMPARE(o.mode, QChar(u'c'));
        QCOMPARE(o.dat, 25);
        QCOMPARE(doc.FCour, doc.Ruches.Items.first());
        o = OuvertureHistorique(doc, mai, false);
        QCOMPARE(o.mode, QChar(u'd'));
        QCOMPARE(o.dat, int(J(2025, 5, 4)));
        // A hive: its visit of that date, to modify with Ctrl; it becomes current.
        o = OuvertureHistorique(doc, mai.enfants.at(0), false);
        QCOMPARE(o.mode, QChar(u'f'));
        QCOMPARE(o.ruche, Ruche(&doc, mai.enfants.at(0).ruche));
        QCOMPARE(doc.FCour, o.ruche);
        QVERIFY(o.ruche != Ruche(&doc, u"A1"_qs) || i1 > i3);
        o = OuvertureHistorique(doc, mai.enfants.at(1), true);
        QCOMPARE(o.mode, QChar(u'm'));
        QCOMPARE(o.dat, int(J(2025, 5, 4)));
    }

    // A click on a hive of the history panel shows its visit of that day.
    void clicDansLHistorique()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        Visite(Ruche(doc, u"A2"_qs), J(2025, 6, 9));
        doc->AddDates(*Ruche(doc, u"A2"_qs));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ActPanel();
        QTreeWidget* t = w.Historique();
        QVERIFY(t->isVisible());
        QTreeWidgetItem* ruche = t->topLevelItem(0)->child(0)->child(0);
        QCOMPARE(ruche->text(0), u"A2"_qs);
        t->expandItem(ruche->parent());
        QTRY_VERIFY(t->visualItemRect(ruche).isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(ruche).center());
        TVisitForm* f = w.FenetreVisite();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Mode(), QChar(u'f'));
        QCOMPARE(doc->FCour, Ruche(doc, u"A2"_qs));
        f->close();
    }
};

TAVORIN_TEST(TestVisitesMain)
#include "TestVisitesMain.moc"
