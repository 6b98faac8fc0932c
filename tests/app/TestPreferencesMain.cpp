// The preferences from the main window: "Edition › Préférences" and the key
// "=", the entry other windows open a page through, the phone window
// without an application, and what the main window shows after "OK".
#include "../dialogs/Modal.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Fenetres.h"
#include "dialogs/OptionForm.h"
#include "phone/VoxForm.h"
#include "settings/Config.h"
#include "settings/ReglesOptions.h"
#include "visits/VisitForm.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Exploitation;

namespace {

QAction* EntreeEdition(TmainForm& w, const QString& texte)
{
    for (QAction* m : w.menuBar()->actions())
        if (m->text() == QLatin1String("&Edition") && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == texte)
                    return a;
    return nullptr;
}

// What the options window showed when it opened.
struct Vu {
    QString titre;
    int page = -1;
    QString avis;
    bool avisVisible = false;
};

Vu Regarde(QWidget* m)
{
    Vu v;
    v.titre = m->windowTitle();
    if (auto* p = m->findChild<QTabWidget*>(QStringLiteral("Pages")))
        v.page = p->currentIndex();
    if (auto* a = m->findChild<QLabel*>(QStringLiteral("Avis"))) {
        v.avis = a->text();
        v.avisVisible = a->isVisible();
    }
    return v;
}

} // namespace

class TestPreferencesMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        PoseFenetres({});
        delete m_dossier;
        m_dossier = nullptr;
    }

    void menuEtTouche()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        QAction* a = EntreeEdition(w, QStringLiteral("&Préférences"));
        QVERIFY(a);
        QCOMPARE(a->shortcut(), QKeySequence(Qt::Key_Equal));
        // No other command of the window takes "=".
        int avecEgal = 0;
        for (QAction* b : w.findChildren<QAction*>())
            if (b->shortcut() == QKeySequence(Qt::Key_Equal))
                ++avecEgal;
        QCOMPARE(avecEgal, 1);

        // Opened a first time on the phone page, "=" comes back to it.
        Vu vu;
        SurModal([&vu](QWidget* m) {
            vu = Regarde(m);
            qobject_cast<QDialog*>(m)->reject();
        });
        Fenetre::Preferences(Options::PageTelephone);
        QCOMPARE(vu.titre, QStringLiteral("Options générales"));
        QCOMPARE(vu.page, int(Options::PageTelephone));
        QVERIFY(!vu.avisVisible);
        vu = {};
        SurModal([&vu](QWidget* m) {
            vu = Regarde(m);
            qobject_cast<QDialog*>(m)->reject();
        });
        a->trigger();
        QCOMPARE(vu.titre, QStringLiteral("Options générales"));
        QCOMPARE(vu.page, int(Options::PageTelephone));
        // The message of a missing window is gone.
        for (const auto& e : ui.echanges(QStringLiteral("Message")))
            QVERIFY2(!e.text.contains(QStringLiteral("pas encore disponible")), qPrintable(e.text));
    }

    // After "OK" the main window shows the new settings: the panel on its
    // side (or none) at once.
    void voletApresOk_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("zone");
        QTest::newRow("none") << 0 << false << int(Qt::LeftDockWidgetArea);
        QTest::newRow("right") << 1 << true << int(Qt::RightDockWidgetArea);
        QTest::newRow("left") << 2 << true << int(Qt::LeftDockWidgetArea);
    }
    void voletApresOk()
    {
        QFETCH(int, position);
        QFETCH(bool, visible);
        QFETCH(int, zone);
        ScriptedDialogue ui;
        TS().PositionVoletExp = position == 2 ? 1 : 2;
        TmainForm w;
        w.Go();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SurModal([position](QWidget* m) {
            m->findChild<QGroupBox*>(QStringLiteral("PositionVoletExp"))
                ->findChildren<QRadioButton*>()
                .at(position)
                ->click();
            m->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        w.OuvrePreferences(Options::PageAffichage);
        QCOMPARE(int(TS().PositionVoletExp), position);
        auto* volet = w.findChild<QDockWidget*>(QStringLiteral("Exploitation"));
        QVERIFY(volet);
        QCOMPARE(volet->isVisible(), visible);
        if (visible)
            QCOMPARE(int(w.dockWidgetArea(volet)), zone);
    }

    // New extra honeys reach the visit window already open; the honey
    // chosen there stays chosen.
    void mielsDeLaVisiteOuverte()
    {
        ScriptedDialogue ui;
        TS().AutresMiels = QStringLiteral("Lierre");
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A1"))));
        w.CmdDeclarerVisite();
        TVisitForm* v = w.FenetreVisite();
        const int lierre = v->cboxMiels->findText(QStringLiteral("Lierre"));
        QVERIFY(lierre >= 0);
        QCOMPARE(v->cboxMiels->findText(QStringLiteral("Sarrasin noir")), -1);
        v->cboxMiels->setCurrentIndex(lierre);
        SurModal([](QWidget* m) {
            m->findChild<QPlainTextEdit*>(QStringLiteral("AutresMiels"))->setPlainText(QStringLiteral("Lierre\nSarrasin noir"));
            m->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        w.OuvrePreferences(Options::PageAffichage);
        QCOMPARE(TS().AutresMiels, QStringLiteral("Lierre,Sarrasin noir"));
        QCOMPARE(v->cboxMiels->findText(QStringLiteral("Sarrasin noir")), lierre + 1);
        QCOMPARE(v->cboxMiels->currentIndex(), lierre);
        // The visit begun is dropped.
        ui.repond(RepNon);
        v->close();
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Enregistrer les modifications ?"));
    }

    // The phone window without an application sends the user to the phone
    // page of the options, with the notice, and does nothing else.
    void telephoneSansApplication()
    {
        ScriptedDialogue ui;
        TS().UseMobil = 0;
        TmainForm w;
        w.Go();
        TVoxForm vox;
        Vu vu;
        SurModal([&vu](QWidget* m) {
            vu = Regarde(m);
            qobject_cast<QDialog*>(m)->reject();
        });
        vox.Go(false);
        QCOMPARE(vu.titre, QStringLiteral("Options générales"));
        QCOMPARE(vu.page, int(Options::PageTelephone));
        QVERIFY(vu.avisVisible);
        QCOMPARE(vu.avis, QStringLiteral("Préciser quelle application est utilisée"));
        QVERIFY(!vox.isVisible());
        QCOMPARE(int(TS().UseMobil), 0);
        QVERIFY(ui.echanges(QStringLiteral("Choisir")).isEmpty());
    }
};

TAVORIN_TEST(TestPreferencesMain)
#include "TestPreferencesMain.moc"
