// The windows logic asks for are installed by the main window: every entry,
// the help pages on the web site, the frame-transfer hive found in another
// apiary of the year, and a clear word for the windows not built yet.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "platform/Plateforme.h"
#include "settings/Config.h"
#include "settings/ErreurEcriture.h"
#include "visits/Validation.h"

#include <QTest>
#include <QUrl>

using namespace Exploitation;

class TestFenetresMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;
    QList<QUrl> m_ouvertes;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        TS().DernierRucher = QStringLiteral("Prairie");
        m_ouvertes.clear();
        Plateforme::PoseOuvreurAdresses([this](const QUrl& u) {
            m_ouvertes << u;
            return true;
        });
    }
    void cleanup()
    {
        Plateforme::PoseOuvreurAdresses({});
        PoseFenetres({});
        delete m_dossier;
        m_dossier = nullptr;
    }

    void chaqueEntreeEstInstallee()
    {
        ScriptedDialogue ui;
        PoseFenetres({});
        const QStringList toutes = EntreesNonInstallees();
        QCOMPARE(toutes.size(), 10);
        {
            TmainForm w;
            QVERIFY2(EntreesNonInstallees().isEmpty(), qPrintable(EntreesNonInstallees().join(QLatin1Char(' '))));
        }
        // Entries that reach into the window go with it.
        QCOMPARE(EntreesNonInstallees(), toutes);
    }

    void fenetresPasEncoreConstruites_data()
    {
        QTest::addColumn<int>("entree");
        QTest::addColumn<QString>("message");
        QTest::newRow("photos") << 3 << QStringLiteral("Photos : pas encore disponible.");
    }
    void fenetresPasEncoreConstruites()
    {
        QFETCH(int, entree);
        QFETCH(QString, message);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TFigure* a1 = w.Classeur().Courant()->Ruches.GetByName(QStringLiteral("A1"));
        QVERIFY(a1);
        switch (entree) {
        case 3: Fenetre::Photos(QStringLiteral("Ajouter des photos"), a1, J(2025, 6, 15)); break;
        }
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), message);
    }

    // The supers naming is installed: a super placed is named from the stock.
    void nommageDesHausses()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TFigure* a1 = w.Classeur().Courant()->Ruches.GetByName(QStringLiteral("A1"));
        QVERIFY(a1);
        a1->Hausses.clear();
        ui.repondSaisie(QStringLiteral("H9.4.2"));
        Fenetre::NommageHausses(*a1, J(2025, 6, 15), 0, false);
        QCOMPARE(ui.echanges(QStringLiteral("Saisie")).value(0).title, QStringLiteral("Nommer la 1ère nouvelle hausse de A1"));
        QVERIFY(a1->Hausses.endsWith(QStringLiteral("\t+H9.4.2\r\n")));
    }

    void consulterLAideOuvreSaPage()
    {
        ScriptedDialogue ui;
        TmainForm w;
        ui.repond(RepOui);
        QVERIFY(DemandeAideEcriture(QStringLiteral("/donnees/Tavorin.ini")));
        QCOMPARE(m_ouvertes, QList<QUrl>{QUrl(QStringLiteral("https://www.tavorin.fr/doc/files/Utilisateurs.html"))});

        // With the Internet ignored the page is refused, and said so.
        TS().IgnoreWeb = true;
        ui.repond(RepOui);
        QVERIFY(DemandeAideEcriture(QStringLiteral("/donnees/Tavorin.ini")));
        QCOMPARE(m_ouvertes.size(), 1);
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Action impossible maintenant car internet est ignoré")));
    }

    void transfertVersUnAutreRucherDeLAnnee()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* prairie = w.Classeur().Courant();
        QCOMPARE(prairie->Nom, QStringLiteral("Prairie"));
        TFigure* a1 = prairie->Ruches.GetByName(QStringLiteral("A1"));

        // Two brood frames of A1 given to B1, an apiary not open yet.
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 15);
        v.VisData.db[4] = 2;
        v.SetToken(QLatin1Char('C'), QStringLiteral("B1"));
        TVisite avant;
        avant.Clear(true);
        QCOMPARE(AppliqueTransferts(*prairie, *a1, v, avant), QStringList{QStringLiteral("B1")});

        // Bois was opened for it; the visited apiary stays current.
        QCOMPARE(w.Classeur().Courant(), prairie);
        TOBox* bois = w.Classeur().DejaCharge({}, QStringLiteral("Bois"), false, false);
        QVERIFY(bois);
        QVERIFY(bois->Modified);
        const TFigure* b1 = bois->Ruches.GetByName(QStringLiteral("B1"));
        QVERIFY(b1->Visites.idFromDate(J(2025, 6, 15)) != AucunIndex);
        TVisite recue;
        b1->Visites.vGet(J(2025, 6, 15), recue);
        QCOMPARE(recue.GetToken(QLatin1Char('A')), QStringLiteral("~A1"));
        QCOMPARE(int(recue.VisData.db[3]), 2);
    }
};

TAVORIN_TEST(TestFenetresMain)
#include "TestFenetresMain.moc"
