// The phone window, offscreen, against a phone played by the test: the
// list shown, a click that imports the visit into its apiary.
#include "FauxTelephone.h"
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "phone/VoxForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestVoxForm : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    void listerPuisImporter()
    {
        ScriptedDialogue ui;
        TOBox box;
        box.Nom = QStringLiteral("Les Prés");
        auto* r1 = new TFigure(&box);
        r1->reSet(1);
        r1->NomR = QStringLiteral("R1");
        r1->cTyp = QLatin1Char('R');
        box.Ruches.PlaceEnOrdre(r1);

        FauxTelephone tel;
        TS().UseMobil = 1;
        TS().IPvox = QStringLiteral("127.0.0.1");
        TVoxForm f;
        f.lien()->setPort(tel.port());
        f.lien()->setIntervalle(20);
        f.OuvreRucher = [&box](const QString& nom) { return nom == box.Nom ? &box : nullptr; };
        f.Go(false);
        QVERIFY(f.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f.bVisites->isEnabled(), 5000);
        tel.repond(QByteArray("i10/06/2025 ../x{UR1`e2}10/06/2025 Les Pr\xe9s{UR1`D4e3}\r\n"));
        f.bVisites->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.lstVisites->count(), 2, 5000);
        QCOMPARE(f.lstVisites->item(1)->text(), QStringLiteral("2  \"Les Prés\" visité mardi 10/06/2025"));
        // A visit of an apiary that is not one of the year opens nothing.
        f.TraiteVisite(1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Visite de \"../x\" non accessible"));
        f.TraiteVisite(2);
        QCOMPARE(r1->Visites.Count(), 1);
        TVisite v;
        QVERIFY(r1->Visites.vGet(J(2025, 6, 10), v) != AucunIndex);
        QVERIFY(f.Memo->GetText().contains(QStringLiteral("le 10/6/2025 enregistrée")));
        QCOMPARE(tel.recues, QStringList{">3"});
        f.close();
        QCOMPARE(TS().IPvox, QStringLiteral("127.0.0.1"));
    }

    // Configuration mode: the configuration line goes out as soon as the
    // link is up; silence is "sent, not confirmed".
    void configuration()
    {
        ScriptedDialogue ui;
        FauxTelephone tel;
        TS().UseMobil = 2;
        TS().IPvox = QStringLiteral("127.0.0.1");
        TS().Sonavrel = 5;
        TVoxForm f;
        f.lien()->setPort(tel.port());
        f.lien()->setIntervalle(10);
        f.Go(true);
        QVERIFY(!f.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(tel.recues.size(), 1, 5000);
        QVERIFY(tel.recues.first().startsWith(QStringLiteral("1029")));
        QTRY_VERIFY_WITH_TIMEOUT(!ui.echanges(QStringLiteral("Attente")).isEmpty(), 5000);
        QVERIFY(ui.echanges(QStringLiteral("Attente")).first().text.contains(QStringLiteral("non confirmée")));
    }
};

TAVORIN_TEST(TestVoxForm)
#include "TestVoxForm.moc"
