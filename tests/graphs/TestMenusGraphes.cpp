// The main window opens the graphs: "Outils › Graphiques" on the
// monitored hives or the simulation, the hive menu on the current hive.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "graphs/GraphForm.h"
#include "graphs/VarForm.h"
#include "graphs/VarGraphForm.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/VisitForm.h"
#include "settings/Config.h"

#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Exploitation;

namespace {

// Looks through the top-level entries of the window's menu bar for one whose text equals titre
// exactly, mnemonic ampersand included, and returns its menu. It returns nullptr when no entry
// matches. The window must have a QMenuBar child, because the pointer findChild returns is used
// without a check.
QMenu* Menu(QWidget& w, const QString& titre)
{
    for (QAction* a : w.findChild<QMenuBar*>()->actions())
        if (a->text() == titre)
            return a->menu();
    return nullptr;
}

// Searches m depth first, in action order, for an action whose text equals texte exactly. Submenus
// are searched too, so the first match wins even when a later top-level entry has the same text. A
// null menu gives nullptr, so a top menu that Menu did not find reaches the caller as null.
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
    // The date is fixed first, so the graph titles below read "en 2025". The test data then holds
    // an apiary named Prairie with hives A1 and A2, recorded as the last apiary used.
    void init()
    {
        FixeDate(2025, 9, 1);
        m_dossier = new ExploitationTest;
        // A failed QVERIFY returns from init, and m_dossier stays allocated until cleanup deletes
        // it.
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
        // The monitored list is set after Go on purpose in the order A2,A1. The titles below keep
        // that order and do not sort it.
        TS().RuchesEnTest = QStringLiteral("A2,A1");
        // "&Graphiques" is a submenu inside "&Outils". Entree must find it here, because its
        // result is dereferenced at once.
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
        // The hive menu graphs only the current hive, here A1, and does not use the monitored
        // list.
        Entree(Menu(w, QStringLiteral("R&uche")), QStringLiteral("Courbe de poids"))->trigger();
        QCOMPARE(g->Liste(), QStringLiteral("A1"));
        g->close();
        Entree(Menu(w, QStringLiteral("R&uche")), QStringLiteral("Tests varroas"))->trigger();
        QVERIFY(g->windowTitle().endsWith(QStringLiteral("Chutes journalières de varroas dans A1")));
        g->close();
        // Opening graphs from the hive menu must leave the setting of monitored hives as it was.
        QCOMPARE(TS().RuchesEnTest, QStringLiteral("A2,A1"));
        QCOMPARE(w.findChildren<TGraphForm*>().size(), 1);
        Entree(graphiques, QStringLiteral("&Simulation varroas"))->trigger();
        auto* v = w.findChild<TVarGraphForm*>();
        QVERIFY(v && v->isVisible());
        // The simulation window's verdict is the text VarroaBilan builds, which always names a
        // count per 1000 bees.
        QVERIFY(v->Bilan().contains(QLatin1String("1000 abeilles")));
        v->close();
        // None of the messages the scripted dialogue recorded may report an entry as not yet
        // available.
        for (const auto& e : ui.echanges("Message"))
            QVERIFY2(!e.text.contains(QLatin1String("pas encore disponible")), qPrintable(e.text));
    }

    // "Outils › Varroas › Compter" counts for nobody; the visit editor's
    // "Compter sur photo" gets the count back into its varroa field.
    void compterSurPhoto()
    {
        // A uniform 300 × 200 JPEG in a temporary folder, so the form can load it without a file
        // dialog.
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("lange.jpg"));
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(qRgb(200, 190, 170));
        QVERIFY(image.save(photo, "JPG"));
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);

        QMenu* varroas = Entree(Menu(w, QStringLiteral("&Outils")), QStringLiteral("Varroas"))->menu();
        QVERIFY(varroas);
        QVERIFY(Entree(varroas, QStringLiteral("Encager des reines")));
        QAction* compter = Entree(varroas, QStringLiteral("Compter"));
        QVERIFY(compter);
        QCOMPARE(compter->statusTip(), QStringLiteral("sur une photo"));
        compter->trigger();
        auto* v = w.findChild<TVarForm*>();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("Recherche des varroas"));
        // Replacing the file chooser returns this photo instead of opening a dialog.
        v->ChoixFichier = [&photo] { return photo; };
        v->ChargerPhoto();
        QTest::mouseClick(v->ImageVarroas(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(v->TexteCompte(), QStringLiteral("1"));
        // Opened from "Outils" the window has no field to fill, so closing it with a count of 1
        // writes nowhere.
        v->close();

        for (TFigure* F : doc->Ruches.Items)
            if (F->NomR == QLatin1String("A2"))
                doc->SetFCour(F);
        Entree(Menu(w, QStringLiteral("&Visites")), QStringLiteral("Déclarer une visite"))->trigger();
        TVisitForm* f = w.FenetreVisite();
        QVERIFY(f && f->isVisible());
        QVERIFY(f->bPhotoLange);
        QCOMPARE(f->bPhotoLange->text(), QStringLiteral("Compter sur photo"));
        f->edVarroas->setText(QStringLiteral("5"));
        f->bPhotoLange->click();
        QCOMPARE(w.findChildren<TVarForm*>().size(), 1);
        QVERIFY(v->isVisible());
        QCOMPARE(v->TexteCompte(), QStringLiteral("0"));
        v->ChargerPhoto();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(v->ImageVarroas(), Qt::LeftButton, {}, QPoint(30 + 20 * i, 60));
        // The count goes back only when the window closes, so the field keeps the 5 typed in until
        // then.
        QCOMPARE(f->edVarroas->text(), QStringLiteral("5"));
        v->close();
        QCOMPARE(f->edVarroas->text(), QStringLiteral("3"));
        // Opened again and closed without a mark: the field stays.
        f->bPhotoLange->click();
        v->close();
        QCOMPARE(f->edVarroas->text(), QStringLiteral("3"));
        f->close();
        for (const auto& e : ui.echanges("Message"))
            QVERIFY2(!e.text.contains(QLatin1String("pas encore disponible")), qPrintable(e.text));
    }
};

TAVORIN_TEST(TestMenusGraphes)
#include "TestMenusGraphes.moc"
