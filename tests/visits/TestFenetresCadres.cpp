// The frame windows offscreen over a small apiary: the equipment grid, the
// map frame colour, the plan history and the frame-exchange diagram. Every
// change goes through an undo step and marks the apiary modified.
#include "Fabrique.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "core/Couleurs.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/CadresForm.h"
#include "visits/ChoixEncadForm.h"
#include "visits/DefCadresForm.h"
#include "visits/EquipementCadres.h"
#include "visits/Encadrement.h"
#include "visits/PlanRucheWidget.h"
#include "visits/PlansForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <memory>

namespace {

// Linear search by name, returning null when no hive matches. After Undo the tests look the hive
// up again instead of keeping the old pointer.
TFigure* Ruche(TOBox& doc, const QString& nom)
{
    for (TFigure* F : doc.Ruches.Items)
        if (F->NomR == nom)
            return F;
    return nullptr;
}

// Creates a hive with cadresCorps body frames and 9 super frames, and inserts it in order into the
// document.
TFigure* Ajoute(TOBox& doc, const QString& nom, int cadresCorps = 10)
{
    auto* F = new TFigure(&doc);
    F->NomR = nom;
    F->PropRuche[PrCadresCorps] = quint8(cadresCorps);
    F->PropRuche[PrCadresHausse] = 9;
    doc.Ruches.PlaceEnOrdre(F);
    return F;
}

// Takes the first QDialogButtonBox found among the widget's children.
QPushButton* Bouton(QWidget* w, QDialogButtonBox::StandardButton b)
{
    return w->findChild<QDialogButtonBox*>()->button(b);
}

// A real mouse click at the cell's centre on the viewport, so the form's own click handling runs.
void ClicCellule(QTableWidget* t, int ligne, int colonne)
{
    const QRect r = t->visualItemRect(t->item(ligne, colonne));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks the middle of the column's header section, in header viewport coordinates.
void ClicEntete(QTableWidget* t, int colonne)
{
    QHeaderView* h = t->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(colonne) + h->sectionSize(colonne) / 2, h->height() / 2));
}

// Each row of the column must have an item, or the text call would be made on null.
QStringList Colonne(QTableWidget* t, int colonne)
{
    QStringList l;
    for (int i = 0; i < t->rowCount(); ++i)
        l << t->item(i, colonne)->text();
    return l;
}

} // namespace

class TestFenetresCadres : public QObject {
    Q_OBJECT

private slots:
    // Settings are reset before each test, so no test depends on another's changes.
    void init()
    {
        ReinitialiseTS();
    }

    void equipementCliqueEtEnregistre()
    {
        ScriptedDialogue ui;
        TOBox doc;
        TFigure* F = Ajoute(doc, "A1", 8);
        // Pre-set value, so the test can check that a later header click on another column leaves
        // this cell alone.
        F->Cadres[12 + 2] = 0x08; // body 2, frame 3: plastic
        // Element 1 is titled "corps 2", so elements are counted from zero.
        TDefCadresForm f(doc, *F, 1, false);
        QCOMPARE(f.windowTitle(), u"A1 : Equipement du corps 2"_qs);
        QTableWidget* t = f.Grille();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // One row for each of A1's 8 body frames.
        QCOMPARE(t->rowCount(), 8);
        QCOMPARE(t->item(2, 3)->text(), u"Plastique"_qs);

        // A cell cycles that frame only.
        ClicCellule(t, 4, 1);
        // Clicking row 4 changes only that frame, and row 3 keeps its value.
        QCOMPARE(t->item(4, 1)->text(), u"Dadant hausse"_qs);
        QCOMPARE(t->item(3, 1)->text(), u"Dadant corps"_qs);
        ClicCellule(t, 4, 4);
        QCOMPARE(t->item(4, 4)->text(), u"Cire et fils horizontaux"_qs);
        // A header cycles frame 1 and gives its value to all, other columns kept.
        ClicEntete(t, 2);
        // All 8 rows take the new value of frame 1, while row 2 of column 3 stays "Plastique".
        QCOMPARE(Colonne(t, 2), QStringList(8, u"Hoffman"_qs));
        QCOMPARE(t->item(2, 3)->text(), u"Plastique"_qs);
        // Nothing reaches the hive before OK.
        QCOMPARE(F->Cadres[12 + 4], quint8(0));
        QVERIFY(!doc.Modified);

        // Undo steps counted before OK, to show that OK adds exactly one.
        const int etapes = doc.iUndo();
        Bouton(&f, QDialogButtonBox::Ok)->click();
        QCOMPARE(F->Cadres[12 + 4], quint8((1 << 5) | 0x10 | 1));
        QCOMPARE(F->Cadres[12 + 2], quint8(0x10 | 0x08));
        // Only the element opened in the form is written back.
        QCOMPARE(F->Cadres[0], quint8(0)); // body 1 untouched
        QVERIFY(doc.Modified);
        QCOMPARE(doc.iUndo(), etapes + 1);

        // One Undo restores both frames, including the pre-set value of frame 3.
        QVERIFY(doc.Undo());
        F = Ruche(doc, "A1");
        QVERIFY(F);
        QCOMPARE(F->Cadres[12 + 4], quint8(0));
        QCOMPARE(F->Cadres[12 + 2], quint8(0x08));
    }

    void equipementAnnuleOuVu()
    {
        ScriptedDialogue ui;
        TOBox doc;
        TFigure* F = Ajoute(doc, "A1", 14);
        {
            // Element 3 is titled "hausse 2".
            TDefCadresForm f(doc, *F, 3, false);
            QCOMPARE(f.windowTitle(), u"A1 : Equipement de la hausse 2"_qs);
            QCOMPARE(f.Grille()->rowCount(), 10); // a size above 12
            QCOMPARE(f.Grille()->item(0, 1)->text(), u"Dadant hausse"_qs);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            ClicEntete(f.Grille(), 3);
            // Cancel throws away the header click, so the hive keeps zero.
            Bouton(&f, QDialogButtonBox::Cancel)->click();
        }
        QCOMPARE(F->Cadres[36], quint8(0));
        {
            // With the last argument true, Cancel is hidden and the clicks change only the
            // display. OK writes nothing, adds no undo step and leaves the document unmodified.
            TDefCadresForm f(doc, *F, 0, true);
            QVERIFY(Bouton(&f, QDialogButtonBox::Cancel)->isHidden());
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            ClicCellule(f.Grille(), 0, 3);
            ClicEntete(f.Grille(), 1);
            QCOMPARE(f.Grille()->item(0, 3)->text(), u"Bois"_qs);
            Bouton(&f, QDialogButtonBox::Ok)->click();
        }
        QCOMPARE(F->Cadres[0], quint8(0));
        QVERIFY(!doc.Modified);
        QCOMPARE(doc.iUndo(), 0);
    }

    void encadrementAppliqueAuxRuches_data()
    {
        QTest::addColumn<int>("contour");
        QTest::newRow("remplissage") << 0;
        QTest::newRow("contour") << 1;
    }
    void encadrementAppliqueAuxRuches()
    {
        QFETCH(int, contour);
        // Default configuration and computed colours, so that colour 1 is a real colour rather
        // than zero.
        ConfigParDefaut();
        CalculeCouleurs();
        ScriptedDialogue ui;
        TOBox doc;
        TFigure* A1 = Ajoute(doc, "A1");
        Ajoute(doc, "A2");
        Ajoute(doc, "A3");
        // The current hive pre-fills the hive list with "A1,".
        doc.FCour = A1;
        TChoixEncadForm f(doc, contour);
        QCOMPARE(f.windowTitle(), TitreChoixEncadrement(contour));
        QCOMPARE(f.Liste()->count(), LignesChoixEncadrement(contour).size());
        QCOMPARE(f.Liste()->item(0)->text(), u" \t Aucune couleur, aucun attribut"_qs);
        QCOMPARE(f.Ruches()->text(), u"A1,"_qs);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // A click on line 1 previews colour 1.
        QListWidget* l = f.Liste();
        QVERIFY(l->count() >= 2);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
        const quint32 couleur = CouleurEncadrement(1, contour);
        // Colour 1 must be neither 0 nor white, or the preview comparison would prove little.
        QVERIFY(couleur != 0 && couleur != 0xFFFFFF);
        QCOMPARE(f.Apercu()->property("couleur").value<QColor>(), VersQColor(couleur));

        f.Ruches()->clear();
        // The typed list mixes spaces with an unknown hive, X9.
        QTest::keyClicks(f.Ruches(), "A1, A3,X9");
        // "+" appends a hive chosen in the apiary.
        ui.repondChoix(1);
        QTest::mouseClick(f.findChild<QPushButton*>("Plus"), Qt::LeftButton);
        QCOMPARE(f.Ruches()->text(), u"A1, A3,X9,A2,"_qs);
        QCOMPARE(ui.echanges("Choisir").first().text, u"Choisir la ruche \nA1|A2|A3|"_qs);
        // A2 is removed again, so only A1, A3 and the unknown X9 reach OK.
        f.Ruches()->setText(u"A1, A3,X9,"_qs);
        Bouton(&f, QDialogButtonBox::Ok)->click();
        // Reads whichever id field this row's mode sets.
        auto id = [contour](const TFigure* F) { return int(contour ? F->idContour : F->idRempliss); };
        QCOMPARE(id(Ruche(doc, "A1")), 1);
        QCOMPARE(id(Ruche(doc, "A2")), 0);
        QCOMPARE(id(Ruche(doc, "A3")), 1);
        QVERIFY(doc.Modified);
        // The unknown X9 gives a single message, while the known hives are still applied.
        QCOMPARE(ui.echanges("Message").size(), 1);
        QCOMPARE(ui.echanges("Message").first().text, u"Ruche inconnue dans ce rucher: X9"_qs);

        // One undo step covers both hives.
        QVERIFY(doc.Undo());
        QCOMPARE(id(Ruche(doc, "A1")), 0);
        QCOMPARE(id(Ruche(doc, "A3")), 0);
    }

    void historiqueDesPlans()
    {
        ScriptedDialogue ui;
        TOBox doc;
        TFigure* F = Ajoute(doc, "A1");
        // Plans are stored as P tokens of visits.
        F->Visites.PlaceEnOrdre(FabriqueVisite({}, {"P=cccmm"}, {}, J(2025, 6, 1)));
        // Old form of a hive of one body: body 1 then super 1.
        F->Visites.PlaceEnOrdre(FabriqueVisite({}, {"P=vccm-mm"}, {}, J(2025, 6, 10)));
        // A visit without a plan gets no date button.
        F->Visites.PlaceEnOrdre(FabriqueVisite({}, {}, "sans plan", J(2025, 6, 12)));
        // A 2024 plan, hidden while only the current year is shown.
        F->Visites.PlaceEnOrdre(FabriqueVisite({}, {"P=+mmm"}, {}, J(2024, 5, 3)));
        F->PropRuche[PrCorps] = 1;

        TPlansForm f(doc, *F);
        TJourDate ouverte = 0;
        f.OuvreVisite = [&ouverte](TFigure& r, TJourDate d) {
            QCOMPARE(r.NomR, u"A1"_qs);
            ouverte = d;
        };
        f.Go();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), u"Plans de ruche"_qs);

        // The scroll area's content is rebuilt by each change of period, so it is fetched again
        // each time.
        auto page = [&f] { return f.findChild<QScrollArea*>()->widget(); };
        auto dates = [&] {
            QStringList l;
            for (QToolButton* b : page()->findChildren<QToolButton*>())
                l << b->text();
            return l;
        };
        auto annees = [&] {
            QStringList l;
            for (QLabel* b : page()->findChildren<QLabel*>(QStringLiteral("Annee")))
                l << b->text();
            return l;
        };
        // Dates are written day/month, newest first. The planless 12 June visit is left out.
        QCOMPARE(dates(), (QStringList{"10/6", "1/6"}));
        QCOMPARE(annees(), QStringList{u" Evolution de A1 en 2025 "_qs});
        // In the queen marking colour of the year.
        QVERIFY(page()->findChild<QLabel*>("Annee")->styleSheet().contains(VersQColor(CouleurAnnee(25)).name()));

        // The old plan was converted and written back, through an undo step.
        TVisite v;
        F->Visites.vGet(J(2025, 6, 10), v);
        // The conversion happens when the form opens. The token is written back with one undo
        // step.
        QCOMPARE(v.GetToken('P'), u"vccm++++++++mm"_qs);
        QVERIFY(doc.Modified);
        QCOMPARE(doc.iUndo(), 1);

        // Rows newest first: body 1 and super 1, then the five-frame body padded.
        QList<TPlanRuche*> plans = page()->findChildren<TPlanRuche*>();
        // Sorted by row, then by column, because findChildren does not give layout order.
        std::sort(plans.begin(), plans.end(), [](TPlanRuche* a, TPlanRuche* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        QCOMPARE(plans.size(), 3);
        QCOMPARE(plans.at(0)->toolTip(), u"Corps 1"_qs);
        // Padded to the hive's widths: "vccm" to 10 frames for a body, and "mm" to 9 for a super.
        QCOMPARE(plans.at(0)->GetPlan(false), u"vccm      "_qs);
        QCOMPARE(plans.at(1)->toolTip(), u"Hausse 1"_qs);
        QCOMPARE(plans.at(1)->GetPlan(false), u"mm       "_qs);
        // Super 1 sits to the right of body 1, with a 15 px gap.
        QCOMPARE(plans.at(1)->x(), plans.at(0)->x() + plans.at(0)->width() + 15);
        QCOMPARE(plans.at(2)->GetPlan(false), u"cccmm     "_qs);
        // The next older row is placed 75 px lower.
        QCOMPARE(plans.at(2)->y() - plans.at(0)->y(), 75);
        // Seen only: a click changes nothing.
        QTest::mouseClick(plans.at(2), Qt::LeftButton, {}, QPoint(8 + 16 * 6, plans.at(2)->height() - 4));
        QCOMPARE(plans.at(2)->GetPlan(true), u"cccmm"_qs);

        // The date button opens its visit.
        QToolButton* premier = page()->findChildren<QToolButton*>().first();
        QCOMPARE(premier->toolTip(), u"Cliquer pour voir / modifier la visite du 10/6/2025"_qs);
        QTest::mouseClick(premier, Qt::LeftButton);
        // The callback receives the button's visit date, and its hive is checked to be A1.
        QCOMPARE(ouverte, J(2025, 6, 10));

        // Both years, then the previous one alone.
        QList<QAction*> menu = f.menuBar()->actions().first()->menu()->actions();
        QCOMPARE(menu.at(2)->text(), u"2024 et 2025"_qs);
        menu.at(2)->trigger();
        QCOMPARE(dates(), (QStringList{"10/6", "1/6", "3/5"}));
        QCOMPARE(annees(), (QStringList{u" Evolution de A1 en 2025 "_qs, u" Evolution de A1 en 2024 "_qs}));
        QCOMPARE(doc.iUndo(), 1); // nothing more to convert
        menu.at(1)->trigger();
        QCOMPARE(f.periode(), int(TPlansForm::AnneePrecedente));
        QCOMPARE(dates(), QStringList{"3/5"});
        // In the previous year alone, the first plan is labelled as body 2.
        QCOMPARE(page()->findChildren<TPlanRuche*>().first()->toolTip(), u"Corps 2"_qs);

        // A year without plans says so.
        FixeDate(2026, 6, 15);
        TPlansForm g(doc, *Ruche(doc, "A1"));
        g.Go();
        QCOMPARE(g.findChild<QScrollArea*>()->widget()->findChild<QLabel*>("Annee")->text(),
                 u" Aucun plan pour A1 en 2026 "_qs);
        QVERIFY(g.findChild<QScrollArea*>()->widget()->findChildren<QToolButton*>().isEmpty());
        FixeDate(2025, 6, 15);
    }

    void diagrammeSurUneBoucle()
    {
        ScriptedDialogue ui;
        std::map<QString, std::unique_ptr<TFigure>> ruches;
        // Creates a hive on first use, owned by the map, so every name maps to one object.
        auto ruche = [&ruches](const QString& nom) -> TFigure& {
            auto& r = ruches[nom];
            if (!r) {
                r = std::make_unique<TFigure>();
                r->reSet(0);
                r->NomR = nom;
            }
            return *r;
        };
        // Adds a June 2025 visit with the given tokens and cases.
        auto visite = [](TFigure& r, int jour, const QStringList& tokens, const QString& cases = {}) {
            r.Visites.PlaceEnOrdre(FabriqueVisite(cases, tokens, {}, J(2025, 6, jour)));
        };
        // R1 gives brood to R2, R2 to R3 of another apiary, R3 back to R1;
        // R2 also gives provisions to R1. R1 received from R0, which received nothing.
        visite(ruche("R1"), 1, {"C=R2"});
        visite(ruche("R1"), 2, {"A=R0"});
        visite(ruche("R2"), 1, {"A=R1"}, "b3=2");
        visite(ruche("R2"), 5, {"C=R3", "B=R1"});
        visite(ruche("R3"), 8, {"C=R1"});
        // R0 is created with no visits: a known hive that received nothing.
        ruche("R0");
        QStringList ouverts;
        // Finds hives in the map and reports "Haut" as R3's apiary, with an empty apiary for the
        // others.
        ChercheRuche cherche = [&](const QString& nom, QString& rucher) -> TFigure* {
            auto it = ruches.find(nom);
            if (it == ruches.end())
                return nullptr;
            rucher = nom == "R3" ? u"Haut"_qs : QString();
            return it->second.get();
        };

        TCadresForm f(ruche("R1"), cherche);
        f.OuvreRucher = [&ouverts](const QString& r) { ouverts << r; };
        QCOMPARE(f.windowTitle(), u"Diagramme de suivi des cadres"_qs);
        f.Go();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Souches()->text(), u"R0,"_qs); // R1 received from R0, which received nothing

        // Typing a root, the tree is drawn at the comma.
        f.Souches()->clear();
        QTest::keyClicks(f.Souches(), "R1");
        // Before the comma is typed, the tree still shows the previous root, R0.
        QCOMPARE(f.Arbre()->topLevelItem(0)->text(0), u"R0"_qs);
        QTest::keyClicks(f.Souches(), ",");
        QTreeWidget* a = f.Arbre();
        QCOMPARE(a->topLevelItemCount(), 1);
        QTreeWidgetItem* r1 = a->topLevelItem(0);
        QCOMPARE(r1->text(0), u"R1"_qs);
        QCOMPARE(r1->foreground(0).color(), QColor(Qt::red)); // the current hive
        QCOMPARE(r1->childCount(), 1);
        QTreeWidgetItem* r2 = r1->child(0);
        QCOMPARE(r2->text(0), u"R2 1/6/2025"_qs);
        QVERIFY(r2->foreground(0).color() != QColor(Qt::red));
        QCOMPARE(r2->childCount(), 2);
        QCOMPARE(r2->child(0)->text(0), u"R3 (Haut) 5/6/2025"_qs);
        // The node of the hive from another apiary is shown expanded.
        QVERIFY(r2->child(0)->isExpanded());
        QCOMPARE(r2->child(0)->child(0)->text(0), u"R1 8/6/2025"_qs);
        QCOMPARE(r2->child(0)->child(0)->childCount(), 0); // the loop ends
        QCOMPARE(r2->child(1)->text(0), u"R1 5/6/2025"_qs);

        // "+" adds a root chosen among the hives offered.
        f.ListeRuches = [] { return QStringList{u"R3"_qs, u"R0"_qs}; };
        ui.repondChoix(1);
        QTest::mouseClick(f.findChild<QPushButton*>("Plus"), Qt::LeftButton);
        QCOMPARE(f.Souches()->text(), u"R1,R3,"_qs);
        QCOMPARE(a->topLevelItemCount(), 2);
        f.Souches()->setText(u"R1,"_qs);
        // Rebuilds the tree from the reset roots.
        f.Redessine();

        // Names only; provisions left out.
        f.NomsSeuls()->setChecked(true);
        // With names only, the dates are dropped from the node texts.
        QCOMPARE(a->topLevelItem(0)->child(0)->text(0), u"R2"_qs);
        f.Provision()->setChecked(false);
        // Without provisions, R2 keeps only its brood child, R3.
        QCOMPARE(a->topLevelItem(0)->child(0)->childCount(), 1);
        f.Provision()->setChecked(true);

        // A node tells what its hive received that day and shows its apiary.
        r2 = a->topLevelItem(0)->child(0);
        // Clicking the R3 node passes its apiary, "Haut", to OuvreRucher and shows what R3
        // received.
        QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualItemRect(r2->child(0)).center());
        QCOMPARE(ouverts, QStringList{u"Haut"_qs});
        QCOMPARE(ui.dernierTexte(), u"Ruche(tte) R3:"_qs);
        QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualItemRect(r2).center());
        // The lines of the message are separated by '\r'.
        QCOMPARE(ui.dernierTexte(), u"Ruche(tte) R2:\r2 cadres de couvain ajoutés"_qs);

        // The associated text, copied on Yes.
        QApplication::clipboard()->clear();
        // The Yes answer copies the text.
        ui.repond(RepOui);
        f.MontreTexte();
        const QString attendu = u"C R1 -> R2 1/6/2025\rC R2 -> R3 (Haut) 5/6/2025\rC R3 -> R1 8/6/2025\r"
                                "P R2 -> R1 5/6/2025"_qs;
        QCOMPARE(ui.dernierTexte(), attendu + u"\r\rCopier ce texte ?"_qs);
        QCOMPARE(ui.echanges("Message").last().kind, int(MsgQuestion));
        // On the clipboard, '\r' separators become '\n'.
        QCOMPARE(QApplication::clipboard()->text(), QString(attendu).replace('\r', '\n'));
    }
};

TAVORIN_TEST(TestFenetresCadres)
#include "TestFenetresCadres.moc"
