// The simple actions that move colonies: loading hives onto the truck and
// unloading them into an apiary, over a data folder. A colony is never in
// two places nor lost: a truck file goes only once the apiary holding its
// colony is saved, a name clash without a new name leaves the colony on
// the truck, and a hive comes off the truck exactly as its file held it.
#include "../model/FixturesRucher.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "documents/Classeur.h"
#include "hives/OperationsRuches.h"
#include "model/FichiersRue.h"
#include "settings/Config.h"
#include "visits/Catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Exploitation;

namespace {

const TJourDate Depart = J(2025, 6, 10);
const TJourDate Arrivee = J(2025, 6, 12);

QString Rue(const QString& nom)
{
    return CheminCamion() + nom + QStringLiteral(".Rue");
}

// The move noted in F's visit of d (db[24]), -1 without a visit that day.
int Mouvement(const TFigure& F, TJourDate d)
{
    TVisite v;
    if (F.Visites.vGet(d, v) == AucunIndex)
        return -1;
    return v.VisData.db[24];
}

// The log entries of doc as "action:names" (names sorted), newest first.
QStringList Journal(const TOBox& doc)
{
    QStringList l;
    for (int i = 0; i < doc.Modif.Actions.size(); ++i) {
        QStringList noms = doc.Modif.slm.value(i).split(QStringLiteral(", "));
        noms.sort();
        l << QString(doc.Modif.Actions.at(i)) + QLatin1Char(':') + noms.join(QStringLiteral(", "));
    }
    return l;
}

QStringList Tries(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TestActionsCamion : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // R1 and R2 leave Bois for the truck and arrive in Prairie, which has
    // its own R1. Quitting without saving Prairie leaves both on the truck;
    // the next time, the clash is not settled: R1 stays on the truck, R2
    // comes and its file goes once Prairie is saved.
    void allerEtRetour()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")}, 0, NomActuel, J(2025, 1, 1), J(2025, 6, 1));
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("P1"), QStringLiteral("R1")});
        {
            TClasseur c;
            TOperationsRuches op(c);
            QVERIFY(c.Charge(QStringLiteral("Bois")));
            TOBox* bois = c.Courant();
            // R1 was visited on the day of departure: that visit keeps its remark.
            TVisite v;
            v.Clear(true);
            v.VisData.dw[0] = Depart;
            v.Rem = QStringLiteral("Belle colonie");
            bois->Ruches.GetByName(QStringLiteral("R1"))->EnregistreVisite(v);
            const int etapes = bois->nUndo();

            QCOMPARE(op.ChargerCamion({QStringLiteral("R1"), QStringLiteral("R2")}, Depart), 2);
            QCOMPARE(bois->nUndo(), etapes + 1);
            QVERIFY(bois->Ruches.Items.isEmpty());
            QCOMPARE(Journal(*bois).first(), QStringLiteral("x:R1, R2"));
            QVERIFY(bois->DatesVisit.Items.isEmpty());
            QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty()); // no "into a visit?" question
            TOBox l;
            for (const QString& nom : {QStringLiteral("R1"), QStringLiteral("R2")}) {
                std::unique_ptr<TFigure> F = LitRue(Rue(nom), l);
                QVERIFY2(F, qPrintable(nom));
                QCOMPARE(F->NomR, nom);
                QCOMPARE(Mouvement(*F, Depart), 4);
                QCOMPARE(Mouvement(*F, Aujourdhui()), -1);
                QCOMPARE(F->Visites.Count(), 2);
            }
            std::unique_ptr<TFigure> r1 = LitRue(Rue(QStringLiteral("R1")), l);
            TVisite lue;
            r1->Visites.vGet(Depart, lue);
            QCOMPARE(lue.Rem, QStringLiteral("Belle colonie"));
            QVERIFY(c.Enregistrer());
        }
        const QByteArray r1Rue = Contenu(Rue(QStringLiteral("R1")));
        const QByteArray r2Rue = Contenu(Rue(QStringLiteral("R2")));
        const QByteArray prairieAvant = Contenu(CheminActuel(QStringLiteral("Prairie")));
        {
            TClasseur c;
            TOperationsRuches op(c);
            QVERIFY(c.Charge(QStringLiteral("Prairie")));
            TOBox* prairie = c.Courant();
            TOBox camion;
            QVERIFY(op.LitCamion(camion));
            QCOMPARE(camion.Ruches.Items.size(), 2);
            int renommages = 0;
            op.OuvreRenommage = [&](int mode, const QString&) {
                ++renommages;
                QCOMPARE(mode, 0);
                QCOMPARE(prairie->FCour->Visites.Count(), 3); // the hive brought, not Prairie's own R1
                QVERIFY(op.Renommer(QStringLiteral("R7"), false));
            };
            QCOMPARE(op.DechargerCamion(camion, {QStringLiteral("R1"), QStringLiteral("R2")}, Arrivee), 2);
            QCOMPARE(renommages, 1);
            QCOMPARE(ui.echanges(QStringLiteral("Message")).value(0).text,
                     QStringLiteral("R1 existe déjà dans le rucher \"Prairie\"..\rIl faut renommer cette ruche apportée."));
            QStringList noms;
            for (const TFigure* F : prairie->Ruches.Items)
                noms << F->NomR;
            QCOMPARE(Tries(noms), QStringList({QStringLiteral("P1"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R7")}));
            const TFigure* r7 = prairie->Ruches.GetByName(QStringLiteral("R7"));
            QCOMPARE(Mouvement(*r7, Arrivee), 6);
            QCOMPARE(Mouvement(*r7, Depart), 4);
            QCOMPARE(r7->OldNames, QStringLiteral("R1"));
            QCOMPARE(Mouvement(*prairie->Ruches.GetByName(QStringLiteral("R1")), Arrivee), -1);
            for (TJourDate d : {J(2025, 6, 1), Depart, Arrivee})
                QVERIFY(prairie->DatesVisit.Items.contains(d));
            QVERIFY(Journal(*prairie).contains(QStringLiteral("i:R2, R7")));
            // Not saved yet: the colonies keep their truck files, which are
            // offered no more.
            QCOMPARE(Contenu(Rue(QStringLiteral("R1"))), r1Rue);
            QCOMPARE(Contenu(Rue(QStringLiteral("R2"))), r2Rue);
            TOBox encore;
            QVERIFY(!op.LitCamion(encore));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Déchargement impossible:\rLe camion est vide"));

            ui.repond(RepNon); // "Sauver Prairie ?"
            QVERIFY(c.FermePourQuitter());
        }
        QCOMPARE(Contenu(Rue(QStringLiteral("R1"))), r1Rue);
        QCOMPARE(Contenu(Rue(QStringLiteral("R2"))), r2Rue);
        QCOMPARE(Contenu(CheminActuel(QStringLiteral("Prairie"))), prairieAvant);
        {
            TClasseur c;
            TOperationsRuches op(c);
            QVERIFY(c.Charge(QStringLiteral("Prairie")));
            TOBox* prairie = c.Courant();
            TOBox camion;
            QVERIFY(op.LitCamion(camion));
            op.OuvreRenommage = [](int, const QString&) {}; // the rename window closed without a name
            const QList<TJourDate> dates = prairie->DatesVisit.Items;
            const int avant = int(ui.echanges(QStringLiteral("Message")).size());
            QCOMPARE(op.DechargerCamion(camion, {QStringLiteral("R1")}, Arrivee), 0);
            QStringList textes;
            for (const auto& e : ui.echanges(QStringLiteral("Message")).mid(avant))
                textes << e.text;
            QCOMPARE(textes, QStringList({QStringLiteral("R1 existe déjà dans le rucher \"Prairie\"..\rIl faut renommer cette ruche apportée."),
                                          QStringLiteral("R1 reste sur le camion."), QStringLiteral("Aucune ruche n'est affectée !")}));
            QCOMPARE(prairie->Ruches.Items.size(), 2);
            QCOMPARE(Mouvement(*prairie->Ruches.GetByName(QStringLiteral("R1")), Arrivee), -1);
            QCOMPARE(prairie->DatesVisit.Items, dates);
            QCOMPARE(op.DechargerCamion(camion, {QStringLiteral("R2")}, Arrivee), 1);
            QVERIFY(c.Enregistrer());
        }
        QCOMPARE(Contenu(Rue(QStringLiteral("R1"))), r1Rue);
        QVERIFY(!QFileInfo::exists(Rue(QStringLiteral("R2"))));
        QCOMPARE(Tries(Ruches(CheminActuel(QStringLiteral("Prairie")))),
                 QStringList({QStringLiteral("P1"), QStringLiteral("R1"), QStringLiteral("R2")}));
    }

    // A hive whose truck file cannot be written (another colony's file is
    // there) stays, without the loading in its visit; the others go.
    void chargerSansFichierLaisseLaRuche()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")}, 0, NomActuel, J(2025, 1, 1), J(2025, 6, 1));
        QVERIFY(QDir().mkpath(CheminCamion()));
        {
            QFile f(Rue(QStringLiteral("R2")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("autre colonie");
        }
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* bois = c.Courant();
        QCOMPARE(op.ChargerCamion({QStringLiteral("R1"), QStringLiteral("R2")}, Depart), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Une ruche \"R2\" est déjà sur le camion.\r\rImpossible de continuer"));
        const TFigure* r2 = bois->Ruches.GetByName(QStringLiteral("R2"));
        QVERIFY(r2);
        QCOMPARE(r2->Visites.Count(), 1);
        QCOMPARE(Mouvement(*r2, Depart), -1);
        QVERIFY(!bois->DatesVisit.Items.contains(Depart));
        QVERIFY(!bois->Ruches.GetByName(QStringLiteral("R1")));
        QCOMPARE(Contenu(Rue(QStringLiteral("R2"))), QByteArray("autre colonie"));
    }

    // A truck file of an older format, read in the version the setting
    // gives, comes into the apiary whole; undoing the unloading leaves it
    // on the truck even once the apiary is saved.
    void fichierAncienEtAnnulation()
    {
        ScriptedDialogue ui;
        QVERIFY(QDir().mkpath(CheminCamion()));
        {
            QFile f(Rue(QStringLiteral("A12")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fixtures::Ruche(12, QStringLiteral("A12"), 'T'));
        }
        TS().VersionCamionCave = 12;
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("P1")});
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        TOBox* prairie = c.Courant();
        TOBox camion;
        QVERIFY(op.LitCamion(camion));
        QCOMPARE(op.DechargerCamion(camion, {QStringLiteral("A12")}, Arrivee), 1);
        const TFigure* a12 = prairie->Ruches.GetByName(QStringLiteral("A12"));
        QVERIFY(a12);
        QCOMPARE(a12->cTyp, QChar(u'T'));
        QCOMPARE(a12->OldNames, fixtures::AnciensNoms);
        QCOMPARE(a12->Hausses, fixtures::Historique);
        QCOMPARE(a12->ColRuche, fixtures::Couleur);
        QCOMPARE(a12->Visites.Count(), 3);
        QCOMPARE(Mouvement(*a12, Arrivee), 6);
        QCOMPARE(prairie->FCour, a12);

        const QByteArray fichier = Contenu(Rue(QStringLiteral("A12")));
        QVERIFY(prairie->Undo());
        QVERIFY(!prairie->Ruches.GetByName(QStringLiteral("A12")));
        QVERIFY(c.Enregistrer());
        QCOMPARE(Contenu(Rue(QStringLiteral("A12"))), fichier);
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Prairie"))), QStringList{QStringLiteral("P1")});
        TOBox encore;
        QVERIFY(op.LitCamion(encore));
        QCOMPARE(encore.Ruches.Items.size(), 1);
    }
};

TAVORIN_TEST(TestActionsCamion)
#include "TestActionsCamion.moc"
