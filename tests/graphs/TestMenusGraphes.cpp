// The main window opens the graphs: "Outils › Graphiques" on the
// monitored hives or the simulation, the hive menu on the current hive.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "graphs/GraphForm.h"
#include "graphs/VarGraphForm.h"
#include "settings/Config.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Exploitation;

namespace {

QMenu* Menu(QWidget& w, const QString& titre)
{
    for (QAction* a : w.findChild<QMenuBar*>()->actions())
        if (a->text() == titre)
            return a->menu();
    return nullptr;
}

QAction* Entree(QMenu* m, const QString& texte)
{
    if (!m)
        return nullptr;
    for (QAction* a : m->actions()) {
        if (a->text() == texte)
            return a;
        if (a->menu())
            if (QAction* b = Entree(a->menu(), texte))
                return b;
    }
    return nullptr;
}

} // namespace

class TestMenusGraphes : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        FixeDate(2025, 9, 1);
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        ConfigParDefaut();
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    void ouvertures()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        TS().RuchesEnTest = QStringLiteral("A2,A1");
        QMenu* graphiques = Entree(Menu(w, QStringLiteral("&Outils")), QStringLiteral("&Graphiques"))->menu();
        QVERIFY(graphiques);
        Entree(graphiques, QStringLiteral("Courbes de &poids"))->trigger();
        auto* g = w.findChild<TGraphForm*>();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->windowTitle(), QStringLiteral("\"Prairie\" en 2025: Poids de A2,A1 en kg"));
        g->close();
        Entree(graphiques, QStringLiteral("&Tests varroas"))->trigger();
        QCOMPARE(g->windowTitle(), QStringLiteral("\"Prairie\" en 2025: Chutes journalières de varroas dans A2,A1"));
        g->close();
        // The hive menu: the current hive alone, the monitored list kept.
        for (TFigure* F : doc->Ruches.Items)
            if (F->NomR == QLatin1String("A1"))
                doc->SetFCour(F);
        Entree(Menu(w, QStringLiteral("R&uche")), QStringLiteral("Courbe de poids"))->trigger();
        QCOMPARE(g->Liste(), QStringLiteral("A1"));
        g->close();
        Entree(Menu(w, QStringLiteral("R&uche")), QStringLiteral("Tests varroas"))->trigger();
        QVERIFY(g->windowTitle().endsWith(QStringLiteral("Chutes journalières de varroas dans A1")));
        g->close();
        QCOMPARE(TS().RuchesEnTest, QStringLiteral("A2,A1"));
        QCOMPARE(w.findChildren<TGraphForm*>().size(), 1);
        Entree(graphiques, QStringLiteral("&Simulation varroas"))->trigger();
        auto* v = w.findChild<TVarGraphForm*>();
        QVERIFY(v && v->isVisible());
        QVERIFY(v->Bilan().contains(QLatin1String("1000 abeilles")));
        v->close();
        for (const auto& e : ui.echanges("Message"))
            QVERIFY2(!e.text.contains(QLatin1String("pas encore disponible")), qPrintable(e.text));
    }
};

TAVORIN_TEST(TestMenusGraphes)
#include "TestMenusGraphes.moc"
