// Files that cannot be read among good ones: a damaged apiary, a damaged
// truck file, an unreadable configuration. Each is named to the user once,
// keeps its bytes, and the other documents go on working.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/Lancement.h"
#include "documents/Classeur.h"
#include "documents/NomsRuches.h"
#include "model/FichiersRue.h"
#include "settings/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Exploitation;

namespace {

bool Remplace(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

// The messages that name the file.
int Mentions(const ScriptedDialogue& ui, const QString& chemin)
{
    int n = 0;
    for (const auto& e : ui.echanges(QStringLiteral("Message")))
        if (e.text.contains(QDir::toNativeSeparators(chemin)))
            ++n;
    return n;
}

QList<TOBox*> Ouverts(const TClasseur& c)
{
    QList<TOBox*> l;
    for (int i = 0; i < c.Count(); ++i)
        l << c.Document(i);
    return l;
}

} // namespace

const QByteArray Tronque("<tronqué>");

class TestFichiersIllisibles : public QObject {
    Q_OBJECT
    ExploitationTest* m_ex = nullptr;
    QString m_pre;        // the damaged apiary's file
    QByteArray m_abime;   // its bytes

    static void Dommages()
    {
        QTest::addColumn<QByteArray>("octets");  // Tronque: the first 40 bytes of a good file
        QTest::newRow("tronqué") << Tronque;
        QTest::newRow("vide") << QByteArray("", 0);
        QTest::newRow("zéros") << QByteArray(4096, '\0');
        QTest::newRow("version puis rien") << QByteArray(1, char(17));
    }

    // Bois and Val good, Pré damaged as the row says.
    void Prepare(const QByteArray& octets)
    {
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1"), QStringLiteral("B2")}).isEmpty());
        QVERIFY(!Ecrit(QStringLiteral("Val"), {QStringLiteral("V1")}).isEmpty());
        m_pre = Ecrit(QStringLiteral("Pré"), {QStringLiteral("P1"), QStringLiteral("P2")});
        QVERIFY(!m_pre.isEmpty());
        m_abime = octets == Tronque ? Contenu(m_pre).left(40) : octets;
        QVERIFY(Remplace(m_pre, m_abime));
    }

private slots:
    void init()
    {
        m_ex = new ExploitationTest;
        QVERIFY(m_ex->prete());
    }
    void cleanup()
    {
        delete m_ex;
        m_ex = nullptr;
    }

    // The last session reopens the three: the damaged one is named once and
    // left out; the two others open, change, save, and the walks over the
    // exploitation still see their hives; the damaged file keeps its bytes.
    void rucherAbimeParmiDesBons_data() { Dommages(); }
    void rucherAbimeParmiDesBons()
    {
        QFETCH(QByteArray, octets);
        Prepare(octets);
        TS().ChargerDernierRucher = true;
        TS().DernierRucher = QStringLiteral("Bois£Pré£Val£");
        ScriptedDialogue ui;
        TClasseur c;
        QCOMPARE(OuvreDocuments(c, {}), 2);
        QCOMPARE(c.CodeFin(), 0);
        QCOMPARE(c.Legende(0), QStringLiteral("Bois"));
        QCOMPARE(c.Legende(1), QStringLiteral("Val"));
        QCOMPARE(Mentions(ui, m_pre), 1);
        QVERIFY(ui.dernierTexte().contains(QStringLiteral("n'a pas pu être lu")));

        // The good ones work: a hive renamed everywhere, saved.
        c.Active(0);
        c.Courant()->Ruches.GetByName(QStringLiteral("B1"))->NomR = QStringLiteral("B9");
        c.Courant()->Modified = true;
        RemplaceReferences(QStringLiteral("B1"), QStringLiteral("B9"), Ouverts(c));
        QCOMPARE(c.SauverTout(), 1);
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Bois"))), QStringList({QStringLiteral("B9"), QStringLiteral("B2")}));

        // The walks pass it over without a second message.
        const TExploitationNoms noms = NomsExploitation(Ouverts(c));
        QStringList ruchers;
        for (const TRucherRuches& r : noms)
            ruchers << r.rucher;
        QCOMPARE(ruchers, QStringList({QStringLiteral("Bois"), QStringLiteral("Val")}));
        AllegerHistoriqueHausses(Ouverts(c));
        QCOMPARE(Mentions(ui, m_pre), 1);

        QVERIFY(c.ToutFermer());
        QCOMPARE(Contenu(m_pre), m_abime);
        QVERIFY(!QFileInfo::exists(m_pre + QStringLiteral(".bak")));
    }

    // Opened on demand it is named each time, and never replaced.
    void rucherAbimeOuvertALaDemande()
    {
        Prepare(Tronque);
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(!c.Charge(QStringLiteral("Pré")));
        QVERIFY(!c.Charge(QStringLiteral("Pré")));
        QCOMPARE(c.Count(), 0);
        QCOMPARE(Mentions(ui, m_pre), 2);
        QVERIFY(c.Charge(QStringLiteral("Val")));
        QCOMPARE(c.Count(), 1);
        TOBox lu;
        QCOMPARE(lu.LoadFromFile(m_pre), 0);
        QVERIFY(!lu.SaveToFile(m_pre));
        QCOMPARE(Contenu(m_pre), m_abime);
    }

    // A walk over the exploitation that meets it first names it once, however
    // many walks follow.
    void rucherAbimeVuParLesParcours()
    {
        Prepare(Tronque);
        ScriptedDialogue ui;
        NomsExploitation();
        NomsExploitation();
        QCOMPARE(RemplaceReferences(QStringLiteral("P1"), QStringLiteral("P7")), QStringList());
        QCOMPARE(Mentions(ui, m_pre), 1);
        QCOMPARE(Contenu(m_pre), m_abime);
    }

    // A damaged truck file: named once, kept; the good one beside it is
    // still rewritten.
    void fichierRueAbime()
    {
        ScriptedDialogue ui;
        TFigure bon;
        bon.NomR = QStringLiteral("R1");
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 5, 2);
        v.Pool = QStringLiteral("A:~R4²");
        bon.Visites.PlaceEnOrdre(v);
        QVERIFY(EcritRue(CheminCamion() + QStringLiteral("R1.Rue"), bon));
        const QString abime = CheminCamion() + QStringLiteral("R2.Rue");
        QVERIFY(Remplace(abime, Contenu(CheminCamion() + QStringLiteral("R1.Rue")).left(12)));
        const QByteArray avant = Contenu(abime);

        const TExploitationNoms noms = NomsExploitation();
        QCOMPARE(noms.last().ruches, QStringList({QStringLiteral("R1"), QStringLiteral("R2")}));
        QCOMPARE(RemplaceReferences(QStringLiteral("R4"), QStringLiteral("R5")), QStringList{QStringLiteral("R1")});
        QCOMPARE(RemplaceReferences(QStringLiteral("R5"), QStringLiteral("R6")), QStringList{QStringLiteral("R1")});
        QCOMPARE(Mentions(ui, abime), 1);
        QCOMPARE(Contenu(abime), avant);
        TOBox l;
        QVERIFY(LitRue(abime, l) == nullptr);
        QCOMPARE(Mentions(ui, abime), 1);
    }

    // A configuration file that cannot be read: the user is told where its
    // bytes are kept, the program goes on with the factory settings, and
    // the next save leaves the kept copy alone.
    void configurationIllisible()
    {
        const QString ini = FichierConfig();
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Config]\r\nNomExploitation=Le Rucher du Val\r\n");
            QVERIFY(f.resize(17 * 1024 * 1024));  // beyond what a configuration may be
        }
        ScriptedDialogue ui;
        QVERIFY(DemarreConfig());
        QCOMPARE(Mentions(ui, ini), 1);
        const QString bak = ini + QStringLiteral(".bak");
        QVERIFY2(ui.dernierTexte().contains(QDir::toNativeSeparators(bak)), qPrintable(ui.dernierTexte()));
        QCOMPARE(QFileInfo(bak).size(), 17 * 1024 * 1024);
        QVERIFY(TS().NomExploitation.isEmpty());
        QVERIFY(SauveConfig());
        QVERIFY(ChargeConfig());
        QCOMPARE(QFileInfo(bak).size(), 17 * 1024 * 1024);
        QVERIFY(Contenu(bak).startsWith("[Config]\r\nNomExploitation=Le Rucher du Val"));
    }
};

TAVORIN_TEST(TestFichiersIllisibles)
#include "TestFichiersIllisibles.moc"
