// The QR windows from the main window's menus on the current apiary and
// hive: the label from the hive menu and from Fichier › Actions, the visit
// preparation from Visites › Préparer (key W) with the program's hive
// chooser.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "hives/RucheForm.h"
#include "net/Web.h"
#include "phone/PrepVisForm.h"
#include "phone/QrForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Exploitation;

namespace {

// An entry of a menu of the menu bar, through one level of submenus.
QAction* Entree(TmainForm& w, const QString& menu, const QString& texte)
{
    // Only top-level menus whose caption matches exactly, '&' mnemonic included, and that own a
    // submenu are searched.
    for (QAction* m : w.menuBar()->actions()) {
        if (m->text() != menu || !m->menu())
            continue;
        // An entry is tested before its own submenu, and the first match in menu order wins.
        // Submenus nested deeper than one level are not searched.
        for (QAction* a : m->menu()->actions()) {
            if (a->text() == texte)
                return a;
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text() == texte)
                        return b;
        }
    }
    // No match gives nullptr, which callers turn into a QVERIFY failure.
    return nullptr;
}

// Runs action on the first visible modal window of type T, within 4 s;
// whatever happens, that window is then closed.
template <typename T>
void SurFenetre(std::function<void(T*)> action)
{
    // The timer has no parent and polls every 5 ms. It stops and deletes itself only when a
    // matching window appears. It has to be started before the call that opens the modal window,
    // because exec blocks that call and only the timer can run inside the modal loop.
    auto* sonde = new QTimer;
    sonde->setInterval(5);
    QObject::connect(sonde, &QTimer::timeout, sonde, [sonde, action] {
        // A modal window of another type, or one not yet visible, leaves the timer polling.
        auto* m = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!m || !m->isVisible())
            return;
        // Stopping before action runs keeps this probe from firing again while action opens a
        // nested modal window with its own SurFenetre.
        sonde->stop();
        sonde->deleteLater();
        action(m);
        // If action left the window open, reject ends its exec so the triggering call returns.
        if (m->isVisible())
            m->reject();
    });
    sonde->start();
}

} // namespace

class TestEtiquettesMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    // Each test gets a fresh data folder with defaults, apiary Prairie holding A1 and A2, a user
    // address, a web site and an online check that answers true.
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        ConfigParDefaut();
        CalculeCouleurs();
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        TS().DernierRucher = QStringLiteral("Prairie");
        TS().Adresse = QStringLiteral("moi@exemple.fr");
        PoseSiteWeb(QStringLiteral("https://site.test/"));
        PoseEnLigne([] { return true; });
    }
    void cleanup()
    {
        // The online check and the web site are cleared before the folder is deleted, so no later
        // test sees them.
        PoseEnLigne({});
        PoseSiteWeb({});
        delete m_dossier;
        m_dossier = nullptr;
    }

    void etiquette_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entree");
        QTest::newRow("Ruche › Etiqueter") << QStringLiteral("R&uche") << QStringLiteral("Etiqueter");
    }
    void etiquette()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entree);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        TFigure* a2 = doc->Ruches.GetByName(QStringLiteral("A2"));
        QVERIFY(a2);
        // A2, the second hive, is made current so the label shows that hive rather than the first
        // one.
        doc->SetFCour(a2);
        QAction* a = Entree(w, menu, entree);
        QVERIFY(a);
        a->trigger();
        auto* f = w.findChild<TqrForm*>();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        // The label text for a hive is its name followed by a colon.
        QCOMPARE(f->re->toPlainText().trimmed(), QStringLiteral("A2:"));
        QVERIFY(!f->QRCodeBitmap().isNull());
        // No message was shown while the QR window opened.
        QVERIFY(ui.dernierTexte().isEmpty());
    }

    // The main window leaves out the apiary's own label entry.
    void pasDEntreeRucher()
    {
        ScriptedDialogue ui;
        TmainForm w;
        // Every QAction in the window is checked, not only those in the menu bar.
        for (QAction* a : w.findChildren<QAction*>())
            QVERIFY2(a->text() != QStringLiteral("Réaliser étiquettes"), "entrée présente");
        QVERIFY(Entree(w, QStringLiteral("R&uche"), QStringLiteral("Etiqueter")));
    }

    void preparation()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        // The hive list keeps the highest name first: the block, taken from
        // the last hive to the first, reads A1A2.
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        QStringList ordre;
        // Items holds A2 before A1. The initial address below lists them as A1A2, so the block is
        // built from the end of the list.
        for (const TFigure* F : doc->Ruches.Items)
            ordre.append(F->NomR);
        QCOMPARE(ordre, (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
        QAction* a = Entree(w, QStringLiteral("&Visites"), QStringLiteral("&Préparer"));
        QVERIFY(a);
        QCOMPARE(a->shortcut(), QKeySequence(Qt::Key_W));
        QString adresse, apresChoix, titre, legendeChoix, infoChoix;
        // The probe is registered before trigger, since trigger blocks until the preparation
        // window closes.
        SurFenetre<TprepVisForm>([&](TprepVisForm* f) {
            adresse = f->Adresse();
            // The chooser, ticking A2 only.
            SurFenetre<TRucheForm>([&](TRucheForm* c) {
                legendeChoix = c->windowTitle();
                for (QLabel* l : c->findChildren<QLabel*>())
                    if (l->text().startsWith(QStringLiteral("Construire")))
                        infoChoix = l->text();
                for (int i = 0; i < c->Liste()->count(); ++i)
                    if (c->Liste()->item(i)->text() == QLatin1String("A2"))
                        c->Liste()->item(i)->setCheckState(Qt::Checked);
                c->BoutonOk()->click();
            });
            f->bRuches->click();
            apresChoix = f->Adresse();
            titre = f->windowTitle();
            f->bFermer->click();
        });
        a->trigger();
        // Before any choice, every hive is sent (u=A1A2) and the '@' of the address is encoded as
        // %40. After A2 alone is ticked, u holds only A2.
        QCOMPARE(adresse, QStringLiteral("https://site.test/Trevalon.php?o=7&r=Prairie&m=moi%40exemple.fr&u=A1A2"));
        QCOMPARE(legendeChoix, QStringLiteral("Liste des ruches"));
        QCOMPARE(infoChoix, QStringLiteral("Construire la liste des ruches\n: Maximum 10"));
        QCOMPARE(apresChoix, QStringLiteral("https://site.test/Trevalon.php?o=7&r=Prairie&m=moi%40exemple.fr&u=A2"));
        // Only the title's start and end are fixed, so whatever lies between them may vary.
        QVERIFY2(titre.startsWith(QStringLiteral("Vister A2")) && titre.endsWith(QStringLiteral(" avec Trevalon")),
                 qPrintable(titre));
    }
};

TAVORIN_TEST(TestEtiquettesMain)
#include "TestEtiquettesMain.moc"
