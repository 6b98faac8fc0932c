// The map under the mouse: what a click, a drag or a turn leaves in the
// document (modified mark, undo steps), the information bubble, automatic
// scrolling, archived compositions, and where colonies brought back land.
#include "RucherDemo.h"
#include "ScriptedDialogue.h"
#include "Souris.h"
#include "TestRegistry.h"
#include "core/ByteStream.h"

#include <QScrollBar>
#include <QTest>

namespace {

// What the mouse works on.
enum Cible { CibleRuche, CiblePoint, CibleTexte, CibleRotation };

// Puts one thing of that sort on the map; tells where to take it (map
// pixels) and gives a picture of the document to compare with.
QPoint Prepare(CarteALEcran& f, int cible)
{
    switch (cible) {
    case CibleRuche:
        AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        return {120, 130}; // the body
    case CiblePoint:
        AjouteLigne(f.doc, 0, {{100, 100}, {200, 100}});
        return {200, 100};
    case CibleTexte:
        f.doc.Txt._add(CleTexte({300, 250}), QStringLiteral("Mare"));
        return {305, 258};
    default: {
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0);
        F->Tourner(60); // as left by a pointer at y 30
        f.vue.PoseRotation(true);
        return {130, 130};
    }
    }
}

// The document's whole image, its modified mark left aside.
QByteArray Image(TOBox& doc)
{
    const bool modifie = doc.Modified;
    doc.Modified = false;
    QByteArray ms;
    doc.Pack(ms);
    doc.Modified = modifie;
    return ms;
}

// A press, moves and a release (or, for a turn, moves only).
void Geste(CarteALEcran& f, int cible, QPoint depart, QList<QPoint> chemin)
{
    Bouge(f.pbx(), depart);
    if (cible == CibleRotation) {
        for (const QPoint& p : chemin)
            Bouge(f.pbx(), p);
        return;
    }
    Souris(f.pbx(), QEvent::MouseButtonPress, depart);
    for (const QPoint& p : chemin)
        Bouge(f.pbx(), p, true);
    Souris(f.pbx(), QEvent::MouseButtonRelease, chemin.isEmpty() ? depart : chemin.last());
}

} // namespace

class TestSourisCarte : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ReinitialiseTS();
    }

    void cibles_data()
    {
        QTest::addColumn<int>("cible");
        QTest::newRow("ruche") << int(CibleRuche);
        QTest::newRow("point de ligne") << int(CiblePoint);
        QTest::newRow("texte") << int(CibleTexte);
        QTest::newRow("rotation") << int(CibleRotation);
    }

    // Clicking hives to open their visits, pressing on a point or a text,
    // passing over a symbol in rotation mode at its present angle: nothing
    // changes, so nothing is recorded and closing has nothing to ask.
    void sansMouvementRienNeChange_data() { cibles_data(); }
    void sansMouvementRienNeChange()
    {
        QFETCH(int, cible);
        CarteALEcran f;
        int visites = 0;
        f.vue.Crochets.visite = [&](TFigure*, bool) { ++visites; };
        const QPoint p = Prepare(f, cible);
        const QByteArray avant = Image(f.doc);
        Geste(f, cible, p, {});
        // The pointer also stays still on the thing for a move or two.
        Geste(f, cible, p, {p, p});
        QVERIFY(!f.doc.Modified);
        QCOMPARE(f.doc.iUndo(), 0);
        QCOMPARE(Image(f.doc), avant);
        if (cible == CibleRuche)
            QCOMPARE(visites, 2);
    }

    // A half double hive cannot turn: passing over it changes nothing.
    void biruchesNeTournentPas()
    {
        CarteALEcran f;
        AjouteRuche(f.doc, QStringLiteral("B2"), QLatin1Char('G'), {100, 100}, 0);
        f.vue.PoseRotation(true);
        Bouge(f.pbx(), {130, 115});
        Bouge(f.pbx(), {130, 140});
        QVERIFY(!f.doc.Modified);
        QCOMPARE(f.doc.iUndo(), 0);
    }

    // A real move: one undo step for the whole gesture, taken before the
    // first change, so that undo gives the map back as it was.
    void unGesteUneEtape_data() { cibles_data(); }
    void unGesteUneEtape()
    {
        QFETCH(int, cible);
        CarteALEcran f;
        const QPoint p = Prepare(f, cible);
        const QByteArray avant = Image(f.doc);
        const QPoint d = cible == CibleRotation ? QPoint(0, 5) : QPoint(20, 15);
        Geste(f, cible, p, {p + d, p + 2 * d, p + 3 * d});
        QVERIFY(f.doc.Modified);
        QCOMPARE(f.doc.iUndo(), 1);
        QVERIFY(Image(f.doc) != avant);
        ScriptedDialogue ui;
        QVERIFY(f.doc.Undo());
        QCOMPARE(Image(f.doc), avant);
    }

    // The bubble follows the pointer within a symbol: the queen over her
    // disc, the hive over the rest.
    void bulleSelonLaZone()
    {
        TS().BulleVisible = true;
        TS().BulleAuto = true;
        CarteALEcran f;
        TFigure* F = AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0, 6);
        const QString ruche = F->InfoRuche(0, true, QLatin1Char('\r'));
        const QString reine = F->InfoReine(QStringLiteral("\r"));
        QVERIFY(ruche != reine);
        Bouge(f.pbx(), {100 + 20, 100 + 25});
        QCOMPARE(f.pbx()->Bulle(), ruche);
        Bouge(f.pbx(), {100 + 35, 100 + 45});
        QCOMPARE(f.pbx()->Bulle(), reine);
        Bouge(f.pbx(), {100 + 20, 100 + 65});
        QCOMPARE(f.pbx()->Bulle(), ruche);
        Bouge(f.pbx(), {100 + 30, 100 + 50});
        QCOMPARE(f.pbx()->Bulle(), reine);
    }

    // The forward step and its limits, along one axis of a view 600 wide.
    void defilementAuto_data()
    {
        QTest::addColumn<int>("valeur");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("bord");
        QTest::addColumn<int>("attendu");
        QTest::newRow("vers la droite") << 100 << 560 << 10 << 110;
        QTest::newRow("jusqu'a la limite") << 1795 << 560 << 10 << 1800;
        QTest::newRow("a la limite") << 1800 << 560 << 10 << 1800;
        QTest::newRow("au-dela ne recule pas") << 2500 << 560 << 10 << 2500;
        QTest::newRow("au milieu") << 2500 << 300 << 10 << 2500;
        QTest::newRow("pres du bord gauche") << 2500 << 5 << 10 << 2490;
        QTest::newRow("glisser: pres du bord gauche") << 2500 << 5 << 0 << 2500;
        QTest::newRow("glisser: au-dela du bord gauche") << 2500 << -3 << 0 << 2490;
        QTest::newRow("jamais sous zero") << 4 << -3 << 0 << 0;
    }
    void defilementAuto()
    {
        QFETCH(int, valeur);
        QFETCH(int, position);
        QFETCH(int, bord);
        QFETCH(int, attendu);
        QCOMPARE(DefilementAuto(valeur, position, 600, bord, 10, 1800), attendu);
    }

    // Drawing a line or dragging a hive near the right and bottom edges of
    // a view already scrolled beyond the limits leaves it where it is.
    void defilementNeRamenePasEnArriere_data()
    {
        QTest::addColumn<bool>("ligne");
        QTest::newRow("ligne") << true;
        QTest::newRow("ruche") << false;
    }
    void defilementNeRamenePasEnArriere()
    {
        QFETCH(bool, ligne);
        CarteALEcran f;
        QScrollBar* h = f.vue.horizontalScrollBar();
        QScrollBar* v = f.vue.verticalScrollBar();
        QVERIFY(h->maximum() > 2500 && v->maximum() > 3500);
        h->setValue(2500);
        v->setValue(3500);
        const QPoint coin(2500, 3500);
        const QSize vue = f.vue.viewport()->size();
        const QPoint bord = coin + QPoint(vue.width() - 20, vue.height() - 20);
        if (ligne) {
            f.vue.ChoisitOutil(OutilLigne, 0);
            Clic(f.pbx(), coin + QPoint(100, 100));
            for (int i = 0; i < 10; ++i)
                Bouge(f.pbx(), bord);
            QCOMPARE(f.pbx()->PointsLigne(), 1);
        } else {
            AjouteRuche(f.doc, QStringLiteral("A1"), QLatin1Char('R'), coin + QPoint(100, 100), 0);
            Souris(f.pbx(), QEvent::MouseButtonPress, coin + QPoint(120, 130));
            Bouge(f.pbx(), bord, true);
            QVERIFY(f.doc.Modified);
        }
        QCOMPARE(h->value(), 2500);
        QCOMPARE(v->value(), 3500);
    }

    // Lines and texts of a past composition are only looked at.
    void archiveIntouchable_data()
    {
        QTest::addColumn<int>("cible");
        QTest::addColumn<bool>("clicDroit");
        QTest::newRow("glisser un point") << int(CiblePoint) << false;
        QTest::newRow("glisser un texte") << int(CibleTexte) << false;
        QTest::newRow("menu du point") << int(CiblePoint) << true;
        QTest::newRow("modifier le texte") << int(CibleTexte) << true;
    }
    void archiveIntouchable()
    {
        QFETCH(int, cible);
        QFETCH(bool, clicDroit);
        CarteALEcran f;
        f.doc.rrSorte = AncienneConfiguration;
        bool menu = false;
        f.vue.Crochets.menuPoint = [&](int, QPoint) { menu = true; };
        const QPoint p = Prepare(f, cible);
        const QByteArray avant = Image(f.doc);
        // No question may be asked: none is answered.
        ScriptedDialogue ui;
        if (clicDroit) {
            Bouge(f.pbx(), p);
            Clic(f.pbx(), p, Qt::RightButton);
        } else {
            Geste(f, cible, p, {p + QPoint(30, 30), p + QPoint(60, 40)});
        }
        QCOMPARE(Image(f.doc), avant);
        QVERIFY(!f.doc.Modified);
        QVERIFY(!menu);
        QVERIFY(ui.echanges(QStringLiteral("Saisie")).isEmpty());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Les anciennes configurations ne sont plus modifiables."));
    }

    // A colony brought back from the truck or the cellar lands in the part
    // of the map the view shows, wherever it is scrolled and whatever its
    // size.
    void colonieRameneeEnVue_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QPoint>("defilement");
        QTest::newRow("haut gauche") << QSize(640, 480) << QPoint(0, 0);
        QTest::newRow("loin") << QSize(640, 480) << QPoint(1500, 1200);
        QTest::newRow("grande vue") << QSize(1100, 800) << QPoint(900, 2000);
    }
    void colonieRameneeEnVue()
    {
        QFETCH(QSize, taille);
        QFETCH(QPoint, defilement);
        CarteALEcran f;
        f.vue.resize(taille);
        f.vue.horizontalScrollBar()->setValue(defilement.x());
        f.vue.verticalScrollBar()->setValue(defilement.y());
        const QRect vue(defilement, f.vue.viewport()->size());
        QCOMPARE(QPoint(f.vue.horizontalScrollBar()->value(), f.vue.verticalScrollBar()->value()), defilement);

        TOBox source;
        TFigure* R = AjouteRuche(source, QStringLiteral("R5"), QLatin1Char('R'), {3000, 4000}, 0);
        ByteWriter w;
        R->SaveToStream(w);
        for (int origine : {int(DuCamion), int(DeLaCave)}) {
            ByteReader r(w.data());
            TFigure* F = f.doc.UnPackRuche(r, origine, VersionStructure);
            QVERIFY(F);
            QVERIFY2(vue.contains(QRect(F->Pos, QSize(LargeurSymbole, HauteurSymbole))),
                     qPrintable(QStringLiteral("%1,%2").arg(F->Pos.x()).arg(F->Pos.y())));
        }
    }
};

TAVORIN_TEST(TestSourisCarte)
#include "TestSourisCarte.moc"
