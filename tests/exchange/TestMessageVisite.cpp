// Visits read from a text message: the code cut into groups of hives with
// their visit, the questions asked, and what is stored.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "exchange/MessageVisite.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "settings/Config.h"

#include <QTest>

#include <memory>

namespace {

// Builds the test apiary "Rucher du bois" with five hives whose names overlap as prefixes (R1,
// AR1, R12), so that a lookup matching part of a name rather than the whole name would show up in
// the rows below.
std::unique_ptr<TOBox> Bois()
{
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Rucher du bois");
    for (const char* nom : {"R1", "AR1", "R12", "T3", "R2"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        f->cTyp = QLatin1Char('R');
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

// Linear search on the exact NomR that returns the first match or nullptr. The callers here
// dereference the result at once, so they only ask for hives that Bois creates.
TFigure* Ruche(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// Reads one cell of a visit named as a letter and an index: "b5" gives VisData.db[5] and "w1"
// gives VisData.dw[1]. Any first letter other than 'b' reads dw. The index is not checked against
// the arrays, so the rows only name cells that the parser fills.
int Case(const TVisite& v, const QString& c)
{
    const int i = c.mid(1).toInt();
    return c.startsWith(u'b') ? v.VisData.db[i] : v.VisData.dw[i];
}

} // namespace

class TestMessageVisite : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function and each data row. The settings go back to their defaults
        // and the day is fixed at 15 June 2025, so no result depends on the real date or on an
        // earlier test.
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    void lecture_data()
    {
        // reponses are the answers queued, in order, for the questions the parser asks. An empty
        // erreur means the message must be accepted, and date is the day number that J gives.
        // groupes holds each non-empty group's hives joined by a blank.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("reponses");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<int>("date");
        QTest::addColumn<QStringList>("groupes");
        QTest::addColumn<QString>("slot");   // of the last group's visit
        QTest::addColumn<int>("valeur");

        // Every accepted row dates its visit 15/03/2024, whether the year is written 24 or 2024.
        const int mars = J(2024, 3, 15);
        // Text outside the braces is ignored and the apiary name ends at the backquote. R1 and T3,
        // written together in one bracket, form one group, and s4 and v3 land in db[2] and db[5],
        // as exempleStocke checks.
        QTest::newRow("exemple") << "Bonjour {b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`} merci" << QList<int>{} << ""
                                 << mars << QStringList{"R1 T3"} << "b5" << 3;
        QTest::newRow("date avec blanc") << "{b15/03/24 [R1]e3}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b25" << 3;
        QTest::newRow("année entière") << "{b15/03/2024[R1]e3}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b25" << 3;
        QTest::newRow("date impossible") << "{b31/02/24[R1]e3}" << QList<int>{} << "Date invalide : 31/02/24" << 0
                                         << QStringList{} << "" << 0;
        // A decimal value, with a point or a comma, stores 0 rather than 3, while a blank after 12
        // still gives 12.
        QTest::newRow("3.5 vaut 0") << "{b15/03/24[R1]e3.5}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b25" << 0;
        QTest::newRow("3,5 vaut 0") << "{b15/03/24[R1]e3,5}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b25" << 0;
        QTest::newRow("12 et blanc") << "{b15/03/24[R1]e12 }" << QList<int>{} << "" << mars << QStringList{"R1"} << "b25" << 12;
        // The c values are stored in dw[1]: c0,2 gives 5 and c2,2 gives 4, while c40, outside the
        // word, leaves it at 0.
        QTest::newRow("c0,2") << "{b15/03/24[R1]c0,2}" << QList<int>{} << "" << mars << QStringList{"R1"} << "w1" << 5;
        QTest::newRow("c2,2") << "{b15/03/24[R1]c2,2}" << QList<int>{} << "" << mars << QStringList{"R1"} << "w1" << 4;
        QTest::newRow("c40 hors mot") << "{b15/03/24[R1]c40}" << QList<int>{} << "" << mars << QStringList{"R1"} << "w1" << 0;
        QTest::newRow("deux groupes") << "{b15/03/24[R1]s4[R12]s5}" << QList<int>{} << "" << mars << QStringList{"R1", "R12"}
                                      << "b2" << 5;
        // A hive named in two groups stays only in the later one: [R1T3] shrinks to T3 and the
        // second group holds R1.
        QTest::newRow("ruche dans deux groupes") << "{b15/03/24[R1T3]s4[R1]s5}" << QList<int>{} << "" << mars
                                                 << QStringList{"T3", "R1"} << "b2" << 5;
        QTest::newRow("sans date") << "{[R1]s4}" << QList<int>{} << "Date non trouvée" << 0 << QStringList{} << "" << 0;
        QTest::newRow("sans fin") << "{b15/03/24[R1]s4" << QList<int>{} << "Fin de synthèse non trouvée" << 0 << QStringList{}
                                  << "" << 0;
        QTest::newRow("sans début") << "b15/03/24[R1]s4}" << QList<int>{} << "Début de synthèse non trouvé" << 0
                                    << QStringList{} << "" << 0;
        // The error quotes the characters read up to the unknown letter, here "1]S" for an
        // upper-case S.
        QTest::newRow("commande inconnue") << "{b15/03/24[R1]S3}" << QList<int>{} << "Commande \"1]S\" inconnue" << 0
                                           << QStringList{} << "" << 0;
        // CR LF pairs inside a date, a hive name or a value are skipped, so the text reads as
        // {b15/03/24[R1]s4}.
        QTest::newRow("CR LF dans les valeurs") << "{b15/03/\r\n24[R\r\n1]s\r\n4}" << QList<int>{} << "" << mars
                                                << QStringList{"R1"} << "b2" << 4;
        QTest::newRow("R1 n'est pas AR1") << "{b15/03/24[R1]s4}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b2" << 4;
        // The lookup given in lecture never finds another apiary, so a foreign name leads to a
        // question. Answering Non ends with this error, while Oui reads the hives into the open
        // box.
        QTest::newRow("chemin comme rucher, Non") << "{b15/03/24a..\\..\\x`[R1]s4}" << QList<int>{RepNon}
                                                  << "Rucher inconnu, charger le rucher de destination" << 0 << QStringList{}
                                                  << "" << 0;
        QTest::newRow("autre rucher, Oui") << "{b15/03/24aAutre`[R1]s4}" << QList<int>{RepOui} << "" << mars
                                           << QStringList{"R1"} << "b2" << 4;
        // Z9 is not in the box. The question about it is answered Non, and the group keeps R1
        // only.
        QTest::newRow("ruche introuvable ignorée") << "{b15/03/24[R1Z9]s4}" << QList<int>{RepNon} << "" << mars
                                                   << QStringList{"R1"} << "b2" << 4;
        QTest::newRow("essaim hors liste") << "{b15/03/24[R1]K99s4}" << QList<int>{} << "" << mars << QStringList{"R1"} << "b2" << 4;
    }
    void lecture()
    {
        QFETCH(QString, texte);
        QFETCH(QList<int>, reponses);
        QFETCH(QString, erreur);
        QFETCH(int, date);
        QFETCH(QStringList, groupes);
        QFETCH(QString, slot);
        QFETCH(int, valeur);
        ScriptedDialogue ui;
        for (int r : reponses)
            ui.repond(r);
        auto box = Bois();
        bool rrDif = true;
        // Only the apiaries of the year open; none here.
        const TMessageVisite m = LitMessage(texte, box.get(), [](const QString&) -> TOBox* { return nullptr; }, &rrDif);
        QCOMPARE(m.erreur, erreur);
        QCOMPARE(m.ok, erreur.isEmpty());
        // Groups left with no hive are not compared, so the list holds only the groups that still
        // name hives.
        QStringList lus;
        for (const auto& g : m.groupes)
            if (!g.ruches.isEmpty())
                lus << g.ruches.join(u' ');
        QCOMPARE(lus, groupes);
        if (m.ok) {
            QCOMPARE(int(m.date), date);
            QCOMPARE(Case(m.groupes.last().visite, slot), valeur);
            QVERIFY(m.groupes.last().visite.GetToken(u'N').isEmpty());
        }
    }

    void exempleStocke()
    {
        ScriptedDialogue ui;
        auto box = Bois();
        TMessageVisite m = LitMessage(QStringLiteral("{b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`}"), box.get());
        QVERIFY(m.ok);
        // StockeMessage returns one line per stored hive, in the order of the group.
        QCOMPARE(StockeMessage(m), (QStringList{"Visite de R1 enregistrée", "Visite de T3 enregistrée"}));
        for (const char* nom : {"R1", "T3"}) {
            TVisite v;
            // vGet looks up the visit of 15/03/2024 and returns AucunIndex when there is none.
            // Each of R1 and T3 gets s4 in db[2], v3 in db[5] and the F text as its remark.
            QVERIFY(Ruche(*box, QString::fromLatin1(nom))->Visites.vGet(J(2024, 3, 15), v) != AucunIndex);
            QCOMPARE(int(v.VisData.db[2]), 4);
            QCOMPARE(int(v.VisData.db[5]), 3);
            QCOMPARE(v.GetRem(), QStringLiteral("2 cadres de miel"));
        }
        // R1 has exactly one visit and AR1, whose name contains R1, has none.
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 1);
        QCOMPARE(Ruche(*box, QStringLiteral("AR1"))->Visites.Count(), 0);
        QVERIFY(box->Modified);
        // Everything goes back with one undo.
        QVERIFY(box->Undo());
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 0);
    }

    // The wrong name is replaced where it was read, then all is read again.
    void correctionDuNom()
    {
        ScriptedDialogue ui;
        ui.repond(RepOui);
        ui.repondSaisie(QStringLiteral("R12"));
        auto box = Bois();
        // The question about the unknown R9 is answered Oui, and the name typed in is R12.
        const TMessageVisite m = LitMessage(QStringLiteral("{b15/03/24F R9 `[R9]s4}"), box.get());
        QVERIFY(m.ok);
        QCOMPARE(m.groupes.first().ruches, QStringList{"R12"});
        // Only the R9 between brackets is rewritten; the same letters inside the F remark stay.
        // The groups come from reading the corrected text.
        QCOMPARE(m.texte, QStringLiteral("{b15/03/24F R9 `[R12]s4}"));
    }
};

TAVORIN_TEST(TestMessageVisite)
#include "TestMessageVisite.moc"
