// A saved visit opens the windows of other parts through their entries: the
// supers naming when supers are placed or removed and the supers are
// followed by name.
#include "Fabrique.h"
#include "Jours.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Fenetres.h"
#include "settings/Config.h"
#include "visits/Validation.h"
#include "visits/VisitInput.h"

#include <QTest>

class TestEntreesFenetres : public QObject {
    Q_OBJECT
private slots:
    // Removes the installed window entries and resets the settings, so GestionHausses does not
    // leak into other tests.
    void cleanup()
    {
        PoseFenetres({});
        ReinitialiseTS();
    }

    void nommageDesHausses_data()
    {
        // Visit cases saved for R1 on 15 June 2025, and whether supers are followed by name.
        QTest::addColumn<QString>("cases");
        QTest::addColumn<bool>("gestion");
        QTest::addColumn<QString>("attendu");  // "hive date entry small", empty: not asked
        QTest::newRow("one super placed") << "b16=0" << true << "R1 15/06/2025 0 0";
        // This row expects the callback to receive entry 6 with the small-super flag set.
        QTest::newRow("two small supers placed") << "b16=0x86" << true << "R1 15/06/2025 6 1";
        QTest::newRow("supers not followed by name") << "b16=0" << false << "";
        QTest::newRow("no super change") << "b2=1" << true << "";
    }
    void nommageDesHausses()
    {
        QFETCH(QString, cases);
        QFETCH(bool, gestion);
        QFETCH(QString, attendu);
        ScriptedDialogue ui;
        TS().GestionHausses = gestion;
        QString vu;
        TFenetres f;
        // The callback records its arguments as one string. vu stays empty when the save does not
        // ask for supers naming.
        f.NommageHausses = [&vu](TFigure& ruche, TJourDate date, int entree, bool haussette) {
            vu = ruche.NomR + QLatin1Char(' ') + JourVersDate(date).toString(QStringLiteral("dd/MM/yyyy"))
                 + QLatin1Char(' ') + QString::number(entree) + QLatin1Char(' ') + QString::number(int(haussette));
        };
        PoseFenetres(f);
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The session is built by hand as a new visit (mode 'e') with an empty origin.
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Mode = u'e';
        s.Visite = FabriqueVisite(cases, {}, {}, J(2025, 6, 15));
        s.Origine.Clear(true);
        // Taken from R1 before saving, so the session holds the hive's state from before this
        // visit.
        s.Avant = CompteActuel(*r1);
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        // Also checked for the rows that expect no call, where vu must still be empty.
        QCOMPARE(vu, attendu);
    }
};

TAVORIN_TEST(TestEntreesFenetres)
#include "TestEntreesFenetres.moc"
