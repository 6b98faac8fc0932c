// The caging, evaluation and division windows offscreen: a cycle from the
// visit editor and one from the menu (colouring, integration into the
// cycle's own apiary), deleting a cycle; grading, cancelling and the guide's
// dated lines; the planner on its factory sources; and the main window's
// entries that open them.
#include "Exploitation.h"
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Couleurs.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "queens/DivForm.h"
#include "queens/EncagForm.h"
#include "queens/EvalForm.h"
#include "queens/HistoSelectForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Builds a hive named nom inside box b and appends it to b.Ruches, storing octet as its evaluation
// byte. The default NonEvaluee makes the hive start out ungraded.
TFigure* Ruche(TOBox& b, const QString& nom, int octet = NonEvaluee)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->PropRuche[ProprieteEvaluation] = quint8(octet);
    b.Ruches.Ajoute(F);
    return F;
}

// Scans every QMenu under w for a title that matches exactly, then returns the first action whose
// text matches exactly. The '&' mnemonic markers are part of the text, so callers must pass them.
// Returns nullptr when no menu or action matches, which the QVERIFY checks turn into a clear
// failure.
QAction* Entree(QWidget& w, const QString& menu, const QString& texte)
{
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->title() == menu)
            for (QAction* a : m->actions())
                if (a->text() == texte)
                    return a;
    return nullptr;
}

} // namespace

class TestQueensFenetres : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so each test sees 15 June 2025 as today. The
    // caging line that expects "Lun 02/06/25" relies on this.
    void init() { FixeDate(2025, 6, 15); }

    void encagementDepuisLaVisite()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // Caging cycles live in the shared settings. They are emptied first so the stored value
        // holds only what this test adds.
        TS().Encagement.clear();
        // The colouring step reads its fill index from this legend. The factory legend is what
        // gives the caged hives the index 5 checked below.
        TS().LegendeRemplissage = LegendeRemplissageUsine();
        TOBox prairie;
        prairie.Nom = QStringLiteral("Prairie");
        TFigure* r1 = Ruche(prairie, QStringLiteral("R1"));
        TFigure* r2 = Ruche(prairie, QStringLiteral("R2"));
        TFigure* r3 = Ruche(prairie, QStringLiteral("R3"));
        ScriptedDialogue ui;
        // This one scripted answer goes to the colouring question. It is the single "Message"
        // exchange the test counts afterwards.
        ui.repond(RepOui); // colour the caged queens
        TencagForm f;
        f.Courant = [&] { return &prairie; };
        // The cycle is stored as the day number, the apiary name and the hive list, joined by the
        // marker characters written in the expected string.
        f.Go(J(2025, 6, 2), QStringLiteral("R1,R2"), QStringLiteral("Prairie"));
        QVERIFY(f.isVisible());
        QCOMPARE(TS().Encagement, QString::number(J(2025, 6, 2)) + QStringLiteral("\u00B2Prairie\u00A3R1,R2"));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        // Only the hives named in the cycle change colour: R1 and R2 take fill index 5, while R3
        // keeps 0.
        QCOMPARE(int(r1->idRempliss), 5);
        QCOMPARE(int(r2->idRempliss), 5);
        QCOMPARE(int(r3->idRempliss), 0);
        const QString texte = f.reEncag->GetText();
        QVERIFY2(texte.contains(QStringLiteral("Cycle 1 (Prairie)")), qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("   * Lun 02/06/25: Encager reine de R1,R2")));
        QVERIFY(f.bSupprimer->isEnabled());

        // A cycle of the same day for another hive, then the first one goes.
        ui.repond(RepNon);
        // This time RepNon declines the colouring. The same day now holds two cycles, and the
        // delete menu offers one action for each.
        f.Go(J(2025, 6, 2), QStringLiteral("R3"), QStringLiteral("Prairie"));
        QCOMPARE(f.menuSupprimer->actions().size(), 2);
        int premier = -1;
        // The index of the shown cycle with two hives is used as an index into the delete menu's
        // actions. This relies on the menu listing the cycles in the same order as
        // calendrier.montres.
        for (int i = 0; i < f.calendrier.montres.size(); ++i)
            if (f.calendrier.montres[i].ruches.size() == 2)
                premier = i;
        QVERIFY(premier >= 0);
        f.menuSupprimer->actions()[premier]->trigger();
        QCOMPARE(TS().Encagement, QString::number(J(2025, 6, 2)) + QStringLiteral("\u00B2Prairie\u00A3R3"));
        // "Annuler changements" puts back the value of the last opening.
        f.AnnulerChangements();
        QCOMPARE(TS().Encagement, QString::number(J(2025, 6, 2)) + QStringLiteral("\u00B2Prairie\u00A3R1,R2"));
        // Clearing everything leaves no cycle, so the delete button turns off.
        f.EffacerTout();
        QVERIFY(TS().Encagement.isEmpty());
        QVERIFY(!f.bSupprimer->isEnabled());
        f.close();
    }

    void encagementDepuisLeMenu()
    {
        // Hives chosen in another apiary: no colouring there, and the
        // integration writes into that apiary only.
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        TS().Encagement.clear();
        TOBox prairie, bois;
        prairie.Nom = QStringLiteral("Prairie");
        bois.Nom = QStringLiteral("Bois");
        TFigure* p1 = Ruche(prairie, QStringLiteral("R1"));
        TFigure* b1 = Ruche(bois, QStringLiteral("R1"));
        ScriptedDialogue ui;
        // The scripted answers are used in order: first the date of the new cycle, then "yes" to
        // integrating it into a visit.
        ui.repondDate(J(2025, 6, 20));
        ui.repond(RepOui); // integrate into a visit
        TencagForm f;
        f.Courant = [&] { return &prairie; };
        // The chooser sets the apiary through its reference argument and returns the hive list.
        // Here it picks R1 in Bois while the current document is Prairie.
        f.ChoixRuches = [](QString& rucher) {
            rucher = QStringLiteral("Bois");
            return QStringLiteral("R1");
        };
        QString demande;
        // The form asks for the chosen apiary's document by name. Returning nullptr for any other
        // name makes sure only Bois can receive the visit.
        f.DocumentRucher = [&](const QString& r) -> TOBox* {
            demande = r;
            return r == bois.Nom ? &bois : nullptr;
        };
        int rafraichi = 0;
        // Counts refresh requests. Exactly one is expected after a cycle is integrated into a
        // visit.
        f.Rafraichir = [&] { ++rafraichi; };
        f.Go();
        f.bNouveau->click();
        QCOMPARE(demande, QStringLiteral("Bois"));
        QCOMPARE(ui.echanges(QStringLiteral("Date")).value(0).kind, 3);
        // The question contains the date the user scripted (20/6/2025) and uses '\r' as its line
        // break.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Intégrer cet encagement dans\rune visite du 20/6/2025 ?"));
        TVisite v;
        // The visit on the cycle's day exists only on Bois's R1 and carries BitEncagee in dw[1].
        // Prairie's hive, which also has the name R1, gets nothing.
        QVERIFY(b1->Visites.vGet(J(2025, 6, 20), v) != AucunIndex);
        QCOMPARE(v.VisData.dw[1] & BitEncagee, BitEncagee);
        QVERIFY(p1->Visites.vGet(J(2025, 6, 20), v) == AucunIndex);
        // No colouring was asked for, since the chosen hives are outside the current apiary, so
        // the fill index stays at 0.
        QCOMPARE(int(b1->idRempliss), 0);
        QCOMPARE(rafraichi, 1);
        QVERIFY(f.reEncag->GetText().contains(QStringLiteral("Cycle 1 (Bois)")));

        // The chooser cancelled: nothing is asked, nothing added.
        f.ChoixRuches = [](QString&) { return QStringLiteral("_"); };
        f.bNouveau->click();
        QCOMPARE(TS().Encagement.count(QLatin1Char('|')), 0);
        f.close();
    }

    void donneeIllisible()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // The text before the first marker is not a day number, so reading it fails when the
        // window opens.
        TS().Encagement = QStringLiteral("xyz\u00B2P\u00A3R1");
        ScriptedDialogue ui;
        ui.repond(RepOui);
        TencagForm f;
        f.Go();
        // The read error asks once whether to erase the data. The scripted "yes" empties the
        // stored cycles.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).value(0).text, QStringLiteral("Erreur de donnée..\rEffacer les données ?"));
        QVERIFY(TS().Encagement.isEmpty());
        f.close();
    }

    void evaluation()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // These are the weights of productivity, gentleness and cleanliness. A hive's score is the
        // sum of each grade times its weight.
        TS().Criteres = {3, 2, 1};
        TOBox b;
        b.Nom = QStringLiteral("Prairie");
        TFigure* a = Ruche(b, QStringLiteral("A"));
        // The byte packs the three grades as productivity + 8*gentleness + 64*cleanliness. Here
        // that is 2, 3 and 1, which scores 2*3 + 3*2 + 1*1 = 13, the "Ruche C 13" line below.
        TFigure* c = Ruche(b, QStringLiteral("Ruche C"), 2 + 8 * 3 + 64 * 1);
        // Last year's visit of A: its guide line opens that visit.
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2024, 3, 15);
        v.VisData.db[25] = 3;
        a->Visites.PlaceEnOrdre(v);
        b.SetFCour(a);
        // The undo depth is recorded so the test can check that opening adds no step and that each
        // grading or cancelling adds exactly one.
        const int etapes = b.iUndo();

        ScriptedDialogue ui;
        TEvalForm f;
        QList<QPair<TFigure*, TJourDate>> ouvertes;
        // Every guide click that opens a visit is recorded with its hive and date instead of
        // opening a window.
        f.OuvreVisite = [&](TFigure* r, TJourDate d) { ouvertes << qMakePair(r, d); };
        f.Prepare(&b);
        // Opening changes nothing.
        QVERIFY(!b.Modified);
        QCOMPARE(b.iUndo(), etapes);
        QCOMPARE(f.windowTitle(), QStringLiteral("Evaluation de la colonie A"));
        QVERIFY(!f.bAnnul->isEnabled());
        // A perfect hive scores 23 with these weights. A's full grades later reach that same
        // total: 4*3 + 4*2 + 3*1.
        QCOMPARE(f.ParfLab->text(), QStringLiteral("Avec les critères choisis,\nune ruche parfaite\nobtiendrait 23 points"));
        QCOMPARE(f.lbRuches->count(), 3);
        // The list holds the two hives plus a separator line. Graded hives sit above it with their
        // score, and ungraded ones sit below it, so the current hive A starts at row 2.
        QCOMPARE(f.lbRuches->item(0)->text(), QStringLiteral("Ruche C 13"));
        QCOMPARE(f.lbRuches->currentRow(), 2);
        QVERIFY(f.gbProduct->isEnabled());
        QVERIFY(!f.gbDouce->isEnabled());
        QVERIFY(!f.bHisto->isEnabled());

        // The guide's dated line of last year opens its own visit.
        QCOMPARE(f.guide.value(0).texte, QStringLiteral("15/3 Population: Normale"));
        f.ClicGuide(0);
        QCOMPARE(ouvertes.size(), 1);
        QCOMPARE(ouvertes[0].first, a);
        QCOMPARE(ouvertes[0].second, J(2024, 3, 15));
        f.ClicGuide(1); // the empty line: nothing
        QCOMPARE(ouvertes.size(), 1);

        // Two grades only: nothing stored.
        f.rgProduct->button(4)->click();
        f.ChangeCritere(CritDouceur);
        QVERIFY(f.gbDouce->isEnabled());
        QVERIFY(!f.gbProduct->isEnabled());
        f.rgDouce->button(4)->click();
        QVERIFY(!b.Modified);
        QCOMPARE(int(a->PropRuche[ProprieteEvaluation]), int(NonEvaluee));
        // The third completes the grades: stored, ranked first, one undo step.
        f.ChangeCritere(CritProprete);
        f.rgPropre->button(3)->click();
        // Button ids 4, 4 and 3 are stored as 4 + 8*4 + 64*3. The byte is written only once all
        // three grades are set.
        QCOMPARE(int(a->PropRuche[ProprieteEvaluation]), 4 + 8 * 4 + 64 * 3);
        QVERIFY(b.Modified);
        QCOMPARE(b.iUndo(), etapes + 1);
        // With 23 points A now ranks first. Ruche C comes second, so the separator moves to row 2.
        QCOMPARE(f.lbRuches->item(0)->text(), QStringLiteral("   A 23"));
        QCOMPARE(f.lbRuches->item(2)->text(), QStringLiteral("-------"));
        QVERIFY(f.bHisto->isEnabled());
        QCOMPARE(f.bAnnul->text(), QStringLiteral("Annuler évaluation A"));

        // The chart: one bar per hive, best first.
        f.Histogramme();
        QVERIFY(f.histo && f.histo->isVisible());
        QCOMPARE(f.histo->windowTitle(), QStringLiteral("Les meilleures ruches"));
        // The value text is rounded, so 22.6 is shown as 23 points.
        QCOMPARE(THistoSelectForm::TexteValeur(22.6), QStringLiteral("23 points"));
        {
            auto* vue = qobject_cast<QChartView*>(f.histo->vue);
            QVERIFY(vue);
            QChart* chart = vue->chart();
            QCOMPARE(chart->legend()->alignment(), Qt::AlignLeft);
            auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
            QVERIFY(series);
            const QList<QBarSet*> sets = series->barSets();
            QStringList noms;
            for (QBarSet* set : sets)
                noms << set->label();
            QCOMPARE(noms, QStringList({QStringLiteral("A"), QStringLiteral("Ruche C"), QStringLiteral("Productivité"),
                                        QStringLiteral("Douceur"), QStringLiteral("Propreté")}));
            // Each hive's bar, in its colour, beside its three terms, which
            // make its score.
            QCOMPARE(sets.at(0)->at(0), 23.0);
            QCOMPARE(sets.at(0)->at(1), 0.0);
            QCOMPARE(sets.at(1)->at(1), 13.0);
            QCOMPARE(sets.at(0)->brush().color(), VersQColor(a->ColRuche));
            // Sets 2 to 4 hold each hive's three weighted terms, and they must add up to that
            // hive's bar. For A that is 12 + 8 + 3 = 23.
            for (int i = 0; i < 2; ++i)
                QCOMPARE(sets.at(2)->at(i) + sets.at(3)->at(i) + sets.at(4)->at(i), sets.at(i)->at(i));
            QStringList legende;
            for (QLegendMarker* m : chart->legend()->markers(series))
                if (m->isVisible())
                    legende << m->label();
            // Only the three term sets keep a visible legend marker. The hive sets are named by
            // their bars alone.
            QCOMPARE(legende, noms.mid(2));
            auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
            QVERIFY(y);
            QCOMPARE(y->max(), double(f.LeMax));
            QCOMPARE(y->min(), 0.0);
            // A click on a bar writes its value in the status bar.
            emit sets.at(1)->clicked(1);
            QCOMPARE(ui.statuts().value(ui.statuts().size() - 1), QStringLiteral("13 points"));
        }
        f.histo->close();

        // Cancelling moves the hive below the separator, name alone.
        f.bAnnul->click();
        QCOMPARE(int(a->PropRuche[ProprieteEvaluation]), int(NonEvaluee));
        QCOMPARE(f.lbRuches->item(0)->text(), QStringLiteral("Ruche C 13"));
        QCOMPARE(f.lbRuches->item(2)->text(), QStringLiteral("A"));
        QCOMPARE(f.rgProduct->checkedId(), -1);
        QCOMPARE(b.iUndo(), etapes + 2);

        // A name with a blank is found from its line.
        f.lbRuches->setCurrentRow(0);
        QCOMPARE(f.Ruche, c);
        QCOMPARE(f.rgDouce->checkedId(), 3);
    }

    // Without the charts module the window opens and says why it is empty.
    void meilleuresRuchesSansGraphiques()
    {
        DossierTest d;
        // The charts module is looked up from the empty test folder, so it is not found there.
        GraphiquesDepuis graphiques(d.chemin());
        THistoSelectForm h;
        TBarreHisto b;
        b.nom = QStringLiteral("A");
        b.score = 23;
        b.termes = {12, 8, 3};
        h.Go({b}, 23);
        QVERIFY(h.isVisible());
        auto* l = qobject_cast<QLabel*>(h.vue);
        QVERIFY(l);
        QVERIFY(l->isVisible());
        QCOMPARE(l->text(), QStringLiteral("Les graphiques ne sont pas disponibles : module introuvable."));
        // The fallback label still renders to a non-empty pixmap.
        QVERIFY(!h.vue->grab().isNull());
    }

    void divisions()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // This path climbs out of the models folder. As the check below shows, the window falls
        // back to "Courant" instead.
        TS().DivLastFile = QStringLiteral("../../ailleurs");
        TdivForm f;
        f.go();
        QVERIFY(f.isVisible());
        // Opening the window writes the example and current model files into the models folder if
        // they are missing.
        QVERIFY(QFile::exists(CheminModeles() + QStringLiteral("Division_1_4.div")));
        QVERIFY(QFile::exists(CheminModeles() + QStringLiteral("Courant.div")));
        // The last file named outside the models folder is not read.
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" - divisions - Courant")));
        QCOMPARE(f.resultat.erreur, QString());
        QCOMPARE(f.EvolLab->text(), QStringLiteral("1 -> 9"));
        QVERIFY(f.reAg->GetText().contains(QStringLiteral("Mar 15 Diviser M0 vers M1 M2")));
        // The queen's day count shows its default of 30.
        QCOMPARE(f.edReine->text(), QStringLiteral("30"));

        // The example file, with every option.
        QVERIFY(f.Charge(CheminModeles() + QStringLiteral("Division_1_4.div")));
        QCOMPARE(f.EvolLab->text(), QStringLiteral("1 -> 4"));
        f.cbCxJ->click();
        QVERIFY(f.reAg->GetText().contains(QStringLiteral("Introduire C3J dans T1 R1 T3")));
        // Cells of 10 days: no treatment possible.
        f.cbTraiter->click();
        QVERIFY(f.cbTraiter->isChecked());
        // QComboBox::setCurrentIndex does not emit activated, so the signal is emitted by hand to
        // run the window's reaction to a user choice.
        f.cboxJ->setCurrentIndex(5);
        emit f.cboxJ->activated(5);
        QVERIFY(!f.cbTraiter->isEnabled());
        QVERIFY(!f.cbTraiter->isChecked());
        QVERIFY(!f.reAg->GetText().contains(QStringLiteral("Traiter varroise")));

        // An error shows in the agenda; saving waits for a good refresh.
        f.mDiv->setPlainText(QStringLiteral("28/4 R1"));
        f.Actualise();
        QCOMPARE(f.resultat.erreur, QStringLiteral("Pas assez de colonies pour la division"));
        QVERIFY(f.reAg->GetText().contains(QStringLiteral(".Pas assez de colonies pour la division.")));
        f.mDiv->setPlainText(QStringLiteral("28/4 R1 T1"));
        f.Actualise();
        // The file name comes from the evolution of the last good refresh. The setting then keeps
        // "Division_1-2" without the folder or extension, and the save action turns off.
        const QString chemin = CheminModeles() + NomSauvegardeDivision(f.resultat.evolution);
        QVERIFY(f.Sauve(chemin));
        QCOMPARE(TS().DivLastFile, QStringLiteral("Division_1-2"));
        QVERIFY(!f.aSauver->isEnabled());

        // Closing writes back the day counts, an unreadable one as its default.
        f.edReine->setText(QStringLiteral("25"));
        f.edOrph->setText(QStringLiteral("abc"));
        f.close();
        QCOMPARE(TS().JoursDivisionReine, QStringLiteral("25"));
        QCOMPARE(TS().JoursDivisionOrpheline, QStringLiteral("60"));
    }

    void depuisLaFenetrePrincipale()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // This writes a Prairie apiary with hives A1 and A2. Naming it as the last apiary makes Go
        // open it as the current document.
        Exploitation::Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        TS().DernierRucher = QStringLiteral("Prairie");
        TS().Encagement.clear();
        ScriptedDialogue ui;
        TmainForm m;
        m.Go();
        TOBox* doc = m.Classeur().Courant();
        QVERIFY(doc);
        TS().LegendeRemplissage = LegendeRemplissageUsine();

        QAction* encager = Entree(m, QStringLiteral("&Reines"), QStringLiteral("Encager des reines"));
        QVERIFY(encager);
        encager->trigger();
        // The caging window is created as a child of the main form. The later hook reuses that
        // same instance.
        TencagForm* e = m.findChild<TencagForm*>();
        QVERIFY(e && e->isVisible());
        e->close();
        // The visit editor's hook: a cycle for the hives ticked "encagée".
        ui.repond(RepNon);
        // This hook is the one the visit editor uses. It reopens the caging window on the current
        // apiary with these hives. The scripted "no" declines the colouring.
        Fenetre::Encagement(QStringLiteral("A1,A2"), J(2025, 6, 10));
        QVERIFY(e->isVisible());
        QCOMPARE(TS().Encagement, QString::number(J(2025, 6, 10)) + QStringLiteral("\u00B2Prairie\u00A3A1,A2"));
        e->close();

        QAction* divisions = Entree(m, QStringLiteral("&Reines"), QStringLiteral("Divisions"));
        QVERIFY(divisions);
        divisions->trigger();
        TdivForm* d = m.findChild<TdivForm*>();
        QVERIFY(d && d->isVisible());
        QVERIFY(d->windowTitle().endsWith(QStringLiteral("Courant")));
        d->close();

        // Both evaluation entries open the modal window on the apiary.
        for (const auto& [menu, texte] : {std::pair{QStringLiteral("&Reines"), QStringLiteral("Ev&aluer des ruches")},
                                          std::pair{QStringLiteral("R&uche"), QStringLiteral("Ev&aluer")}}) {
            QAction* evaluer = Entree(m, menu, texte);
            QVERIFY2(evaluer, qPrintable(texte));
            QString titre;
            // The evaluation window is modal, so trigger() does not return until it closes. The
            // zero timer runs inside its event loop, reads the title and accepts the window. If no
            // evaluation window showed up, titre stays empty and the check fails.
            QTimer::singleShot(0, [&titre] {
                if (auto* w = qobject_cast<TEvalForm*>(QApplication::activeModalWidget())) {
                    titre = w->windowTitle();
                    w->accept();
                }
            });
            evaluer->trigger();
            QVERIFY2(titre.startsWith(QStringLiteral("Evaluation")), qPrintable(texte));
        }
        // Opening and accepting the evaluation windows without grading anything leaves the apiary
        // unmodified.
        QVERIFY(!doc->Modified);
    }
};

TAVORIN_TEST(TestQueensFenetres)
#include "TestQueensFenetres.moc"
