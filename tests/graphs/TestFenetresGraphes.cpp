// The graph windows offscreen: the weights of the current apiary's hives,
// the hive named under the mouse, the options and monitored hives kept at
// closing; the varroa simulation with its events placed by clicking.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "graphs/GraphForm.h"
#include "graphs/VarGraphForm.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "visits/Catalogue.h"

#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<TOBox> Rucher()
{
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Les Prés");
    for (const char* nom : {"R1", "R2", "R3"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        f->ColRuche = 0x30A0F0;
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

TFigure* Ruche(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

void Pesee(TFigure& F, TJourDate d, int kg)
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    EcritChamp(v.VisData, CvPoids, Dec(kg));
    F.Visites.Add(v);
}

// TAVORIN_CAPTURE_GRAPHES=DIR saves each window as DIR/<nom>.png.
void Capture(QWidget& w, const char* nom)
{
    const QString dir = qEnvironmentVariable("TAVORIN_CAPTURE_GRAPHES");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QLatin1String(nom) + QStringLiteral(".png"));
}

} // namespace

class TestFenetresGraphes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 9, 1);
    }

    void courbesDePoids()
    {
        ScriptedDialogue ui;
        auto box = Rucher();
        TFigure* r2 = Ruche(*box, "R2");
        TFigure* r3 = Ruche(*box, "R3");
        r2->OldNames = QStringLiteral("A4,B7");
        Pesee(*r2, J(2025, 6, 1), 30);
        Pesee(*r3, J(2025, 7, 1), 20);
        TS().RuchesEnTest = QStringLiteral("R3,R2");
        TS().OptionsGraphiques = 385 | 16;
        TGraphForm f;
        f.Document = [&] { return box.get(); };
        f.Go(0, nullptr);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("\"Les Prés\" en 2025: Poids de R3,R2 en kg"));
        QCOMPARE(f.Liste(), QStringLiteral("R3,R2"));
        QVERIFY(f.TexteCote().contains(QStringLiteral("01/06/2025\t30,00 kg")));
        // Over R2's point: R2 named, made current, its former names told.
        const int x = 20 + 2 * 151, y = 400 - 300;
        QCOMPARE(RangCouleur(DepuisQColor(QColor(f.Graphe().image.pixel(x, y)))), 2);
        f.Survol(x, y);
        QCOMPARE(f.RucheBouton(), QStringLiteral("R2"));
        QCOMPARE(box->FCour, r2);
        QVERIFY2(f.TexteStatut().endsWith(QStringLiteral("R2 s'est appelée A4 puis B7")), qPrintable(f.TexteStatut()));
        Capture(f, "poids");
        // Opened for the list, another hive is added to it.
        f.Go(0, Ruche(*box, "R1"));
        QCOMPARE(f.Liste(), QStringLiteral("R3,R2,R1"));
        // Closing keeps the scale chosen and the monitored hives; the falls'
        // "Relier les points" stays.
        f.ChoisitEchelle(1);
        f.close();
        QCOMPARE(int(TS().OptionsGraphiques), 2 | 16 | 128 | 256);
        QCOMPARE(TS().RuchesEnTest, QStringLiteral("R3,R2,R1"));
        // Opened for one hive, the list of monitored hives stays.
        TGraphForm g;
        g.Document = [&] { return box.get(); };
        g.Go(1, r3);
        QCOMPARE(g.windowTitle(), QStringLiteral("\"Les Prés\" en 2025: Chutes journalières de varroas dans R3"));
        g.close();
        QCOMPARE(TS().RuchesEnTest, QStringLiteral("R3,R2,R1"));
        QVERIFY(ui.echanges("Message").isEmpty());
    }

    void simulation()
    {
        ScriptedDialogue ui;
        TVarGraphForm f;
        f.resize(900, 360);
        f.Go();
        QVERIFY(f.isVisible());
        QCOMPARE(f.J0(), 31);  // February: the month before 15 March
        QCOMPARE(f.Panneau(0), QStringLiteral("Date"));
        QCOMPARE(f.Panneau(2), QStringLiteral("Varroas / abeilles"));
        QCOMPARE(f.Bilan(), f.Resultat().bilan);
        QCOMPARE(f.Evenements()[57], quint8(1));
        QCOMPARE(f.Evenements()[303], quint8(2));
        // A click on the picture column of day 70 stores the flash
        // treatment at its calendar index and names that date.
        QWidget* s = f.Surface();
        const int x = 2 * 70 + 20;
        const int X = (x * s->width() + 744) / 745 - 2;
        ui.repondChoix(3);
        f.ImMouseDown(X, s->height() / 2);
        const int index = VarroaIndex(70, 31);
        QCOMPARE(f.Evenements()[size_t(index)], quint8(3));
        QCOMPARE(ui.echanges("Choisir").first().text, QStringLiteral("Quel évênement le 11 Avril ?\n") + VarroaChoix());
        QCOMPARE(ui.echanges("Choisir").first().title, QStringLiteral("Choisir la rubrique désirée"));
        QCOMPARE(f.Panneau(1), QStringLiteral("11 Avril"));
        QCOMPARE(f.Resultat().jours[69].code, 3);
        Capture(f, "simulation");
        // "Aucun" a day away clears it.
        ui.repondChoix(0);
        f.ImMouseDown(X + 2 * s->width() / 745, s->height() / 2);
        QCOMPARE(f.Evenements()[size_t(index)], quint8(0));
        // A new start month puts the automatic events back alone.
        ui.repondChoix(7);
        f.ImMouseDown(X, s->height() / 2);
        f.PoseMois(2);
        QCOMPARE(f.J0(), 59);
        int places = 0;
        for (quint8 c : f.Evenements())
            places += c != 0;
        QCOMPARE(places, 2);
        f.PoseVar0(20);
        QCOMPARE(f.Resultat().var0, 20);
        f.BasculeFond();
        QCOMPARE(f.Image().pixel(100, 110), QColor(Qt::white).rgb());
        QVERIFY(ui.reponsesEpuisees());
    }
};

TAVORIN_TEST(TestFenetresGraphes)
#include "TestFenetresGraphes.moc"
