// Queen caging without its window: the calendar text of the stored cycles,
// their numbering in text order, a long value read whole, deleting one of
// two cycles of the same day, the fill colour of the caged queens and the
// caging written into the visits of the right apiary.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "queens/Encagement.h"
#include "settings/Config.h"

#include <QTest>

namespace {

const QString Sup2 = QStringLiteral("\u00B2");
const QString Livre = QStringLiteral("\u00A3");

QString Entree(TJourDate d, const QString& rucher, const QString& ruches)
{
    return QString::number(d) + Sup2 + rucher + Livre + ruches;
}

TFigure* Ruche(TOBox& b, const QString& nom)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    b.Ruches.Ajoute(F);
    return F;
}

} // namespace

class TestEncagement : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 6, 15); }

    void calendrierDeuxCycles()
    {
        // Two cycles, the second caged at the end of June: its work runs
        // into July.
        const QString valeur = Entree(J(2025, 6, 2), QStringLiteral("Prairie"), QStringLiteral("R1"))
            + QLatin1Char('|') + Entree(J(2025, 6, 25), QStringLiteral("Bois"), QStringLiteral("R2,R3"));
        const TCalendrierEncag c = Construire(valeur, {}, QStringLiteral("Prairie"), QStringLiteral("Les Ruchers"));
        QVERIFY(!c.erreur);
        const QString attendu = QStringLiteral(
            " * Calendrier d'encagement de reines dans \"Les Ruchers\" *\n"
            "\n"
            "\tCycle 1 (Prairie)\n"
            "   * Lun 02/06/25: Encager reine de R1\n"
            "   * Mer 11/06/25: Détruire toutes CR, traiter varroase\n"
            "   * Lun 23/06/25: Si aucun couvain mâle, libérer reine et traiter\n"
            "   * Jeu 26/06/25: Si couvain mâle trouvé, libérer reine et traiter\n"
            "\n"
            "\tCycle 2 (Bois)\n"
            "   * Mer 25/06/25: Encager reine de R2,R3\n"
            "   * Ven 04/07/25: Détruire toutes CR, traiter varroase\n"
            "   * Mer 16/07/25: Si aucun couvain mâle, libérer reine et traiter\n"
            "   * Sam 19/07/25: Si couvain mâle trouvé, libérer reine et traiter\n");
        QCOMPARE(c.texte, attendu);
        QCOMPARE(c.numeros, (QList<int>{1, 2}));

        // Filtered on one apiary, the other keeps its number.
        const TCalendrierEncag b = Construire(valeur, QStringLiteral("Bois"), QStringLiteral("Prairie"), {});
        QVERIFY(b.texte.startsWith(QStringLiteral(" * Calendrier d'encagement de reines *\n\n\tCycle 2 (Bois)\n")));
        QCOMPARE(b.montres.size(), 1);
    }

    void numerotationTexte()
    {
        // Sorted as texts: an entry without apiary counts as the current one.
        QList<TCycleEncag> cycles;
        const QString valeur = Entree(J(2025, 6, 20), {}, QStringLiteral("B")) + QLatin1Char('|')
            + Entree(J(2025, 5, 1), QStringLiteral("Prairie"), QStringLiteral("A"));
        QVERIFY(LitCycles(valeur, cycles));
        const TCalendrierEncag c = Construire(valeur, {}, QStringLiteral("Courant"), {});
        QCOMPARE(c.montres.size(), 2);
        QCOMPARE(c.montres[0].ruches, QStringList{QStringLiteral("A")});
        QVERIFY(c.texte.contains(QStringLiteral("\tCycle 2 (Courant)")));
    }

    void valeurLongue()
    {
        // Dozens of cycles make a value far above 2047 characters: every
        // cycle is read, none turns into a data error.
        QString valeur;
        int n = 0;
        while (valeur.size() < 3000) {
            valeur = AjouteCycle(valeur, J(2025, 4, 1 + n % 28), QStringLiteral("Rucher du bas"),
                                 QStringLiteral("R%1,R%2").arg(n).arg(n + 100));
            ++n;
        }
        const TCalendrierEncag c = Construire(valeur, {}, {}, {});
        QVERIFY(!c.erreur);
        QCOMPARE(c.montres.size(), n);
        QCOMPARE(c.texte.count(QStringLiteral("\tCycle ")), n);
    }

    void erreurDeDonnee_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::newRow("no number") << QString(QStringLiteral("abc") + Sup2 + QStringLiteral("P") + Livre + QStringLiteral("R1"));
        QTest::newRow("no day") << QString(QStringLiteral("0") + Sup2 + QStringLiteral("P") + Livre + QStringLiteral("R1"));
        QTest::newRow("month 13") << QString(QString::number(J(2025, 13, 1)) + Sup2 + Livre + QStringLiteral("R1"));
    }
    void erreurDeDonnee()
    {
        QFETCH(QString, valeur);
        QVERIFY(Construire(valeur, {}, {}, {}).erreur);
    }

    void supprimeUnDeuxMemeJour()
    {
        // Two cycles of the same day in the same apiary: each entry of the
        // drop-down removes its own entry only.
        QString valeur = AjouteCycle({}, J(2025, 6, 2), QStringLiteral("Prairie"), QStringLiteral("R1"));
        valeur = AjouteCycle(valeur, J(2025, 7, 1), QStringLiteral("Prairie"), QStringLiteral("R9"));
        valeur = AjouteCycle(valeur, J(2025, 6, 2), QStringLiteral("Prairie"), QStringLiteral("R2"));
        const TCalendrierEncag c = Construire(valeur, {}, {}, {});
        QCOMPARE(c.montres.size(), 3);
        int deR2 = -1;
        for (int i = 0; i < c.montres.size(); ++i)
            if (c.montres[i].ruches == QStringList{QStringLiteral("R2")})
                deR2 = i;
        QVERIFY(deR2 >= 0);
        const QString reste = SupprimeCycle(valeur, c.montres[deR2].index);
        QCOMPARE(reste, Entree(J(2025, 6, 2), QStringLiteral("Prairie"), QStringLiteral("R1")) + QLatin1Char('|')
                            + Entree(J(2025, 7, 1), QStringLiteral("Prairie"), QStringLiteral("R9")));
        // The first entry goes without leaving a separator behind.
        QCOMPARE(SupprimeCycle(reste, 0), Entree(J(2025, 7, 1), QStringLiteral("Prairie"), QStringLiteral("R9")));
        QCOMPARE(SupprimeCycle(reste, 5), reste);
    }

    void remplissage()
    {
        QCOMPARE(IndexRemplissageEncagee(LegendeRemplissageUsine()), 5);
        QCOMPARE(IndexRemplissageEncagee({QStringLiteral("Titre"), QStringLiteral("$00FF00 Autre")}), -1);
        TOBox b;
        TFigure* r1 = Ruche(b, QStringLiteral("R1"));
        TFigure* r2 = Ruche(b, QStringLiteral("R2"));
        QCOMPARE(ColoreRuches(b, {QStringLiteral("R1"), QStringLiteral("X")}, 5), 1);
        QCOMPARE(int(r1->idRempliss), 5);
        QCOMPARE(int(r2->idRempliss), 0);
        QVERIFY(b.Modified);
    }

    void integreDansSonRucher()
    {
        // Two apiaries with hives of the same names: only the cycle's own
        // apiary receives the caging, in one undo step.
        TOBox prairie, bois;
        prairie.Nom = QStringLiteral("Prairie");
        bois.Nom = QStringLiteral("Bois");
        TFigure* p1 = Ruche(prairie, QStringLiteral("R1"));
        Ruche(prairie, QStringLiteral("R2"));
        TFigure* b1 = Ruche(bois, QStringLiteral("R1"));
        // R2 already has a visit that day: it keeps what it held.
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 2);
        v.VisData.dw[1] = 1;
        v.Rem = QStringLiteral("Calme");
        prairie.Ruches.GetByName(QStringLiteral("R2"))->EnregistreVisite(v);

        QCOMPARE(IntegreEncagement(prairie, J(2025, 6, 2), {QStringLiteral("R1"), QStringLiteral("R2"),
                                                            QStringLiteral("R7")}),
                 2);
        TVisite lu;
        QVERIFY(p1->Visites.vGet(J(2025, 6, 2), lu) != AucunIndex);
        QCOMPARE(lu.VisData.dw[1] & BitEncagee, BitEncagee);
        QVERIFY(prairie.Ruches.GetByName(QStringLiteral("R2"))->Visites.vGet(J(2025, 6, 2), lu) != AucunIndex);
        QCOMPARE(int(lu.VisData.dw[1]), int(BitEncagee | 1));
        QCOMPARE(lu.Rem, QStringLiteral("Calme"));
        QVERIFY(prairie.DatesVisit.Count() > 0);
        QVERIFY(prairie.Modified);
        QVERIFY(b1->Visites.vGet(J(2025, 6, 2), lu) == AucunIndex);
        QVERIFY(!bois.Modified);

        QVERIFY(prairie.Undo());
        QVERIFY(prairie.Ruches.GetByName(QStringLiteral("R1"))->Visites.vGet(J(2025, 6, 2), lu) == AucunIndex);
    }
};

TAVORIN_TEST(TestEncagement)
#include "TestEncagement.moc"
