// The map widget through mouse events: drawing tools, symbols, hooks.
#include "RucherDemo.h"
#include "ScriptedDialogue.h"
#include "Souris.h"
#include "TestRegistry.h"
#include "view/OBoxView.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

namespace {

using Fixture = CarteALEcran;

} // namespace

class TestOBoxView : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and each data row, so settings changed through
    // TS(), such as ClicSurRuche or AutoChangerRuche, are restored by ReinitialiseTS.
    void init()
    {
        ReinitialiseTS();
    }

    void ligneDeTroisPointsFinieParClicDroit()
    {
        Fixture f;
        f.vue.ChoisitOutil(OutilLigne, 0x0000FF);
        Clic(f.pbx(), {100, 100});
        Clic(f.pbx(), {200, 100});
        Bouge(f.pbx(), {220, 150});
        Clic(f.pbx(), {200, 200});
        // Three clicks give three points. The move to 220, 150 between them adds none.
        QCOMPARE(f.pbx()->PointsLigne(), 3);
        Clic(f.pbx(), {300, 300}, Qt::RightButton);
        // The right click ends the line, so no point is pending afterwards.
        QCOMPARE(f.pbx()->PointsLigne(), 0);
        const QList<TPolyligne> l = Polylignes(f.doc.Segs);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().couleur, 0x0000FFu);
        QCOMPARE(l.first().points, QList<QPoint>({{100, 100}, {200, 100}, {200, 200}}));
        QVERIFY(f.doc.Modified);

        // The next click starts another line.
        Clic(f.pbx(), {50, 300});
        QCOMPARE(Polylignes(f.doc.Segs).size(), 2);
    }

    // Each point click of the line tool is an undo step. Three clicks and the closing right click
    // leave iUndo at 3, undo removes the last point first, three undos empty Segs, and one redo
    // brings back only the first point.
    void chaqueClicSAnnule()
    {
        Fixture f;
        f.vue.ChoisitOutil(OutilLigne, 0x0000FF);
        Clic(f.pbx(), {100, 100});
        Clic(f.pbx(), {200, 100});
        Clic(f.pbx(), {200, 200});
        Clic(f.pbx(), {300, 300}, Qt::RightButton);
        QCOMPARE(f.doc.iUndo(), 3);
        ScriptedDialogue ui;
        QVERIFY(f.doc.Undo());
        QCOMPARE(Polylignes(f.doc.Segs).first().points.size(), 2);
        QVERIFY(f.doc.Undo());
        QVERIFY(f.doc.Undo());
        QCOMPARE(f.doc.Segs.Count(), 0);
        QVERIFY(f.doc.Redo());
        QCOMPARE(Polylignes(f.doc.Segs).first().points, QList<QPoint>({{100, 100}}));

        // A dragged hive goes back to its place; the map holds no old hive.
        AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {300, 100}, 0);
        f.vue.ChoisitOutil(OutilAucun, 0);
        Souris(f.pbx(), QEvent::MouseButtonPress, {330, 130});
        Bouge(f.pbx(), {400, 200}, true);
        Souris(f.pbx(), QEvent::MouseButtonRelease, {400, 200});
        // Pressed 30, 30 inside the hive at 300, 100 and released 70, 70 further on, the hive
        // moves by the pointer's travel to 370, 170.
        QCOMPARE(f.doc.Ruches.Items.first()->Pos, QPoint(370, 170));
        QVERIFY(f.doc.Undo());
        QCOMPARE(f.doc.Ruches.Items.first()->Pos, QPoint(300, 100));
        // Hovering where the hive stood before the drag must find it again, so hit testing follows
        // the undone position.
        Bouge(f.pbx(), {330, 130});
        QCOMPARE(f.doc.FCour, f.doc.Ruches.Items.first());
    }

    // A scroll moves what is already painted and repaints only the strip
    // it uncovers.
    void defilementRepeintLaBandeDecouverte_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("à droite") << 30 << 0;
        QTest::newRow("vers le bas") << 0 << 45;
        QTest::newRow("en arrière") << -20 << 0;
    }

    // The check works by recording every paint region the map widget receives during one scroll.
    // It then compares the region's bounding rectangle with the strip the scroll uncovers.
    void defilementRepeintLaBandeDecouverte()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        Fixture f;
        // Eight hives per row at 90-pixel steps, in rows 100 apart, give every part of the view
        // something to paint.
        for (int i = 0; i < 40; ++i)
            AjouteRuche(f.doc, QStringLiteral("A%1").arg(i), QLatin1Char('R'), {(i % 8) * 90, (i / 8) * 100}, 0x40C0FF, 2);
        // Starting the scroll bars at 100, 100 leaves room for the backwards scroll of 20.
        f.vue.horizontalScrollBar()->setValue(100);
        f.vue.verticalScrollBar()->setValue(100);
        QVERIFY(QTest::qWaitForWindowExposed(&f.vue));
        // The filter only collects paint regions. Returning false lets every paint event reach the
        // widget as usual.
        struct Peintures : QObject {
            QRegion peint;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    peint += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } peintures;
        f.pbx()->installEventFilter(&peintures);
        QApplication::processEvents();
        // Clearing after processEvents drops the paints of the first showing, so only paints
        // caused by the scroll are compared.
        peintures.peint = QRegion();

        const QPoint avant(f.vue.horizontalScrollBar()->value(), f.vue.verticalScrollBar()->value());
        f.vue.horizontalScrollBar()->setValue(avant.x() + dx);
        f.vue.verticalScrollBar()->setValue(avant.y() + dy);
        QApplication::processEvents();
        const QSize vue = f.vue.viewport()->size();
        // The uncovered strip, in map pixels.
        const QRect visible(avant + QPoint(dx, dy), vue);
        QRect bande = visible;
        // With dx 30 the strip keeps the rightmost 30 columns of the new view (left = right - 29).
        // With dx -20 it keeps the leftmost 20 (right = left + 19). No row scrolls upwards, so dy
        // < 0 has no branch.
        if (dx > 0)
            bande.setLeft(visible.right() - dx + 1);
        else if (dx < 0)
            bande.setRight(visible.left() - dx - 1);
        if (dy > 0)
            bande.setTop(visible.bottom() - dy + 1);
        QVERIFY(!peintures.peint.isEmpty());
        // Equality with the strip fails if anything beyond the uncovered part was repainted, and
        // also if part of the strip was missed.
        QCOMPARE(peintures.peint.boundingRect(), bande);
    }

    // The window paints its symbols from kept pictures; a hive changed
    // afterwards shows as it is now, as drawing it anew shows it.
    void symbolesDepuisLesImagesGardees()
    {
        LegendesUsine();
        SymbolesEnImages(false);
        SymbolesEnImages(true);
        Fixture f;
        RucherDemo(f.doc);
        TFigure* F = f.doc.Ruches.Items.first();
        f.doc.FCour = F;
        f.pbx()->update();
        QVERIFY(QTest::qWaitForWindowExposed(&f.vue));
        QApplication::processEvents();
        f.pbx()->repaint();
        // Shown, then filled: still drawn; the third painting keeps them.
        QCOMPARE(SymbolesGardes(), 0);
        f.pbx()->repaint();
        QVERIFY(SymbolesGardes() > 0);
        const QImage avant = f.pbx()->grab().toImage();

        // These four changes come after the pictures are kept: the current hive's name, queen
        // state and frame fill, plus the body colour of the fourth hive. Both a current and a
        // non-current symbol must therefore be redrawn.
        F->NomR = QStringLiteral("Z7");
        F->BlocReine[RnEtat] = 6;
        F->idRempliss = 4;
        f.doc.Ruches.Items.at(3)->ColRuche = 0x2040FF;
        f.pbx()->repaint();
        const int gardes = SymbolesGardes();
        const QImage apres = f.pbx()->grab().toImage();
        // Seen three times now: the changed symbols have their pictures.
        const QImage encore = f.pbx()->grab().toImage();
        QVERIFY(SymbolesGardes() > gardes);
        SymbolesEnImages(false);
        // This grab is the reference. The widget is grabbed with every symbol drawn, and kept
        // pictures are turned off only for this grab.
        const QImage dessine = f.pbx()->grab().toImage();
        SymbolesEnImages(true);
        // The changed map must differ from the first one, and it must match the drawn reference
        // both on the painting that makes the new pictures and on the one that copies them.
        QVERIFY(apres != avant);
        QCOMPARE(apres, dessine);
        QCOMPARE(encore, dessine);
    }

    void couleurDeFondSuivante()
    {
        Fixture f;
        AjouteLigne(f.doc, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        // A fill of the next background colour: it goes with the change.
        PoseSurface(f.doc, CouleursFond[0], {150, 150});
        // Moving to the next background colour lands on index 0, the colour of the fill. That fill
        // is removed in the same single undo step, and the document is marked modified.
        f.vue.ChangeCoulFond();
        QCOMPARE(f.doc.idFond, quint8(0));
        QCOMPARE(NombreSurfaces(f.doc.Flood), 0);
        QVERIFY(f.doc.Modified);
        QCOMPARE(f.doc.iUndo(), 1);
    }

    void deplacerUnPoint()
    {
        Fixture f;
        AjouteLigne(f.doc, 0, {{100, 100}, {200, 100}});
        Bouge(f.pbx(), {201, 102});
        // Hovering one and two pixels from the line's end point selects a point, PointChoisi 4,
        // and shows the move cursor before any button is pressed.
        QCOMPARE(f.pbx()->PointChoisi(), 4);
        QCOMPARE(f.pbx()->cursor().shape(), Qt::SizeAllCursor);
        Souris(f.pbx(), QEvent::MouseButtonPress, {201, 102});
        Bouge(f.pbx(), {250, 150}, true);
        Souris(f.pbx(), QEvent::MouseButtonRelease, {250, 150});
        // The point keeps its distance to the pointer taken 1, 2 from it.
        QCOMPARE(Polylignes(f.doc.Segs).first().points.last(), QPoint(249, 148));
        // Nothing was drawn by that click.
        QCOMPARE(f.doc.Segs.Count(), 6);
    }

    void surfaceEtTexte()
    {
        Fixture f;
        AjouteLigne(f.doc, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        // The fill tool adds one surface, anchored exactly at the clicked point inside the closed
        // square.
        f.vue.ChoisitOutil(OutilSurface, 0x00C000);
        Clic(f.pbx(), {150, 150});
        QCOMPARE(NombreSurfaces(f.doc.Flood), 1);
        QCOMPARE(AncreSurface(f.doc.Flood, 0), QPoint(150, 150));

        ScriptedDialogue ui;
        f.vue.ChoisitOutil(OutilTexte, 0);
        // The answer is queued before the click, because the text tool asks for its text during
        // the click.
        ui.repondSaisie(QStringLiteral("Rucher d'été"));
        Clic(f.pbx(), {300, 250});
        QCOMPARE(ui.echanges(QStringLiteral("Saisie")).first().title, QStringLiteral("Texte à placer"));
        QCOMPARE(f.doc.Txt.Count(), 1);
        QCOMPARE(PositionTexte(f.doc.Txt.Items.at(0)), QPoint(300, 250));

        // A right click on the text offers to change it; empty deletes it.
        Bouge(f.pbx(), {305, 258});
        // Hovering 5, 8 pixels from the text's anchor makes it the chosen text, index 0, which the
        // right click then acts on.
        QCOMPARE(f.pbx()->TexteChoisi(), 0);
        ui.repondSaisie(QString());
        Clic(f.pbx(), {305, 258}, Qt::RightButton);
        QCOMPARE(f.doc.Txt.Count(), 0);
    }

    void rienNEstDessineSurAncienneConfiguration()
    {
        Fixture f;
        // When the document is an old configuration, a drawing click adds nothing to Segs and only
        // shows the refusal message.
        f.doc.rrSorte = AncienneConfiguration;
        f.vue.ChoisitOutil(OutilLigne, 0);
        ScriptedDialogue ui;
        Clic(f.pbx(), {100, 100});
        QCOMPARE(f.doc.Segs.Count(), 0);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Les anciennes configurations ne sont plus modifiables."));
    }

    // While a hive is current, the first click only clears FCour and draws nothing. Only the
    // second click starts a line, after which Segs holds 4 entries.
    void unClicAvecRucheCouranteLaLacheSeulement()
    {
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {300, 300}, 0);
        f.doc.FCour = F;
        f.vue.ChoisitOutil(OutilLigne, 0);
        Clic(f.pbx(), {100, 100});
        QVERIFY(!f.doc.FCour);
        QCOMPARE(f.doc.Segs.Count(), 0);
        Clic(f.pbx(), {100, 100});
        QCOMPARE(f.doc.Segs.Count(), 4);
    }

    void placerUneNouvelleRuche()
    {
        Fixture f;
        f.vue.NouvelleFigure(QLatin1Char('T'));
        QVERIFY(f.pbx()->FigureSuivante());
        QVERIFY(f.doc.NewStruct);
        Bouge(f.pbx(), {200, 150});
        // While the new figure follows the pointer, its position is the pointer minus 37, 41: 200,
        // 150 gives 163, 109.
        QCOMPARE(f.pbx()->FigureSuivante()->Pos, QPoint(200 - 37, 150 - 41));
        Clic(f.pbx(), {220, 160});
        QVERIFY(!f.pbx()->FigureSuivante());
        QCOMPARE(f.doc.Ruches.Count(), 1);
        TFigure* F = f.doc.Ruches.Items.first();
        QCOMPARE(F->NomR, QStringLiteral("?"));
        QCOMPARE(F->cTyp, QChar(QLatin1Char('T')));
        // The click places it by the same offset, 220, 160 giving 183, 119. It gets the name "?",
        // becomes current and is found under the clicked point.
        QCOMPARE(F->Pos, QPoint(220 - 37, 160 - 41));
        QCOMPARE(f.doc.FCour, F);
        QCOMPARE(f.pbx()->FigureSous({220, 160}), F);

        // A right click gives a new symbol up.
        f.vue.NouvelleFigure(QLatin1Char('N'));
        // A right click while a new 'N' figure is pending drops it, so the apiary still holds one
        // hive.
        Clic(f.pbx(), {400, 300}, Qt::RightButton);
        QVERIFY(!f.pbx()->FigureSuivante());
        QCOMPARE(f.doc.Ruches.Count(), 1);
    }

    void glisserUneRuche()
    {
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        int visites = 0;
        f.vue.Crochets.visite = [&](TFigure*, bool) { ++visites; };
        Souris(f.pbx(), QEvent::MouseButtonPress, {130, 130});
        Bouge(f.pbx(), {180, 160}, true);
        Souris(f.pbx(), QEvent::MouseButtonRelease, {180, 160});
        // A press 30, 30 inside the hive followed by 50, 30 of travel moves it from 100, 100 to
        // 150, 130. The hive becomes current, and no visit hook fires.
        QCOMPARE(F->Pos, QPoint(150, 130));
        QCOMPARE(f.doc.FCour, F);
        QVERIFY(f.doc.Modified);
        QCOMPARE(visites, 0); // a drag opens nothing
    }

    void clicSurLeCorpsOuvreLaVisite_data()
    {
        QTest::addColumn<int>("clicSurRuche");
        QTest::addColumn<bool>("historique");
        QTest::newRow("nouvelle visite") << 0 << false;
        QTest::newRow("historique") << 1 << true;
    }
    void clicSurLeCorpsOuvreLaVisite()
    {
        QFETCH(int, clicSurRuche);
        QFETCH(bool, historique);
        // ClicSurRuche 0 should open a new visit (history false) and 1 the history (history true).
        TS().ClicSurRuche = quint16(clicSurRuche);
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        TFigure* ouverte = nullptr;
        // hist starts as the opposite of the expected value, so the check passes only if the hook
        // actually set it.
        bool hist = !historique;
        f.vue.Crochets.visite = [&](TFigure* r, bool h) { ouverte = r; hist = h; };
        Clic(f.pbx(), {100 + 20, 100 + 30});
        QCOMPARE(ouverte, F);
        QCOMPARE(hist, historique);
    }

    void clicsSurLaRuche()
    {
        Fixture f;
        // This hive is created with queen state 6, which is why the queen text below reads "Ruche
        // orpheline".
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0, 6);
        TFigure* info = nullptr;
        f.vue.Crochets.information = [&](TFigure* r) { info = r; };
        int visites = 0;
        f.vue.Crochets.visite = [&](TFigure*, bool) { ++visites; };
        // Outside the body: the information window.
        Clic(f.pbx(), {100 + 65, 100 + 75});
        QCOMPARE(info, F);
        QCOMPARE(visites, 0);
        // On the queen disc: the queen text.
        ScriptedDialogue ui;
        Bouge(f.pbx(), {100 + 35, 100 + 45});
        QCOMPARE(f.pbx()->cursor().shape(), Qt::WhatsThisCursor);
        Clic(f.pbx(), {100 + 35, 100 + 45});
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).first().title, QStringLiteral("sur la reine"));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ruche orpheline"));

        // A virtual apiary opens the history and nothing else.
        f.doc.rrSorte = RucherVirtuel;
        bool hist = false;
        // The hook is replaced so it records the history flag while still counting calls. In a
        // virtual apiary the single body click must give exactly one history visit.
        f.vue.Crochets.visite = [&](TFigure*, bool h) { hist = h; ++visites; };
        Clic(f.pbx(), {100 + 20, 100 + 30});
        QCOMPARE(visites, 1);
        QVERIFY(hist);
    }

    void survolChoisitLaRuche()
    {
        Fixture f;
        TFigure* A = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        TFigure* B = AjouteRuche(f.doc, QStringLiteral("A2"), QLatin1Char('R'), {300, 100}, 0);
        Bouge(f.pbx(), {130, 130});
        QCOMPARE(f.doc.FCour, A);
        QCOMPARE(f.pbx()->cursor().shape(), Qt::PointingHandCursor);
        // The properties window open (bit 3) and its bit clear: no change.
        TS().AutoChangerRuche = 7;
        f.vue.Crochets.fenetreOuverte = [](int bit) { return bit == 3; };
        // Leaving to 50, 50 before entering B makes each hover a fresh entry onto the second hive.
        Bouge(f.pbx(), {50, 50});
        Bouge(f.pbx(), {330, 130});
        QCOMPARE(f.doc.FCour, A);
        TS().AutoChangerRuche = 15;
        Bouge(f.pbx(), {50, 50});
        Bouge(f.pbx(), {330, 130});
        QCOMPARE(f.doc.FCour, B);
    }

    void bulleDInformation()
    {
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0, 7);
        Bouge(f.pbx(), {130, 130});
        // Without BulleVisible and BulleAuto, hovering a hive shows no bubble text.
        QVERIFY(f.pbx()->Bulle().isEmpty());
        Bouge(f.pbx(), {50, 50});
        TS().BulleVisible = true;
        TS().BulleAuto = true;
        Bouge(f.pbx(), {130, 130});
        // Once both settings are on, hovering the body shows the hive's InfoRuche text, with lines
        // separated by carriage returns. Leaving the symbol clears it.
        QCOMPARE(f.pbx()->Bulle(), F->InfoRuche(0, true, QLatin1Char('\r')));
        Bouge(f.pbx(), {50, 50});
        QVERIFY(f.pbx()->Bulle().isEmpty());
        // Entering over the queen disc: the queen's text.
        Bouge(f.pbx(), {100 + 35, 100 + 45});
        // This hive has queen state 7, giving "Ruche bourdonneuse" for the disc. Entering straight
        // onto the disc keeps the pointing-hand cursor.
        QCOMPARE(f.pbx()->Bulle(), QStringLiteral("Ruche bourdonneuse"));
        QCOMPARE(f.pbx()->cursor().shape(), Qt::PointingHandCursor);
    }

    void rotationAuSurvol()
    {
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        f.vue.PoseRotation(true);
        Bouge(f.pbx(), {100 + 30, 100 + 15});
        // The expected outline is a fresh TFigure turned by 30. The hover with rotation on must
        // leave the hive's points equal to it and mark the document modified.
        TFigure attendu;
        attendu.Tourner(30);
        QCOMPARE(F->Points(), attendu.Points());
        QVERIFY(f.doc.Modified);
    }

    void flechesDeplacentLaRucheCourante()
    {
        Fixture f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        f.doc.SetFCour(F);
        QTest::keyClick(&f.vue, Qt::Key_Right);
        QTest::keyClick(&f.vue, Qt::Key_Down, Qt::ShiftModifier);
        // Right moves the current hive 4 pixels, and Shift+Down moves it 40, so 100, 100 ends at
        // 104, 140.
        QCOMPARE(F->Pos, QPoint(104, 140));
    }

    void montrerUneRuche()
    {
        Fixture f;
        // The hive is placed at 2000, 1500, far outside the first view, so showing it must scroll.
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("B7"), QLatin1Char('R'), {2000, 1500}, 0);
        ScriptedDialogue ui;
        // MontreRuche makes the hive current, sets Montrer to 2 and scrolls until Pos lies inside
        // the visible viewport. It then reports the hive's name in the status bar.
        f.vue.MontreRuche(F);
        QCOMPARE(f.doc.FCour, F);
        QCOMPARE(F->Montrer, 2);
        QVERIFY(f.vue.horizontalScrollBar()->value() > 0);
        QVERIFY(f.vue.viewport()->rect().translated(f.vue.horizontalScrollBar()->value(), f.vue.verticalScrollBar()->value())
                    .contains(F->Pos));
        QCOMPARE(ui.statuts().last(), QStringLiteral("Colonie B7 localisée"));
    }
};

TAVORIN_TEST(TestOBoxView)
#include "TestOBoxView.moc"
