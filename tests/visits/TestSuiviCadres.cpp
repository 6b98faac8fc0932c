// The frame-gift tree on hives whose exchanges loop, the proposed root,
// what a receiving hive got, and the hive equipment and map frame colours.
#include "Fabrique.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "model/Figure.h"
#include "visits/Encadrement.h"
#include "visits/EquipementCadres.h"
#include "visits/SuiviCadres.h"

#include <QMap>
#include <QTest>
#include <memory>

// Keeps hives in memory, created on first request, and gives the frame-tracking functions a name
// lookup over them. A hive and its apiary name both live as long as the test object or until init
// clears them.
class TestSuiviCadres : public QObject {
    Q_OBJECT

    std::map<QString, std::unique_ptr<TFigure>> m_ruches;
    // Apiary name of each hive, set only when Ruche creates it. An empty value adds nothing after
    // the hive's name, while "Haut" makes R3 appear as "R3 (Haut)".
    QMap<QString, QString> m_ruchers;

    // Creates the hive on its first request: it is reset with reSet(0) and named. Later calls
    // return the same hive and ignore the rucher argument, so a hive's apiary can only be set on
    // the first call.
    TFigure& Ruche(const QString& nom, const QString& rucher = {})
    {
        auto& r = m_ruches[nom];
        if (!r) {
            r = std::make_unique<TFigure>();
            r->reSet(0);
            r->NomR = nom;
            m_ruchers[nom] = rucher;
        }
        return *r;
    }
    // Files a visit dated the given day of June 2025 through PlaceEnOrdre. Tokens such as "C=R2"
    // name the other hives, and cases is the slot string handed to FabriqueVisite.
    static void Visite(TFigure& r, int jour, const QStringList& tokens, const QString& cases = {})
    {
        r.Visites.PlaceEnOrdre(FabriqueVisite(cases, tokens, {}, J(2025, 6, jour)));
    }
    // The returned lambda captures this, so it must not outlive the test object. An unknown name
    // gives nullptr and leaves rucher untouched. A known name fills rucher from m_ruchers.
    ChercheRuche Cherche()
    {
        return [this](const QString& nom, QString& rucher) -> TFigure* {
            auto it = m_ruches.find(nom);
            if (it == m_ruches.end())
                return nullptr;
            rucher = m_ruchers.value(nom);
            return it->second.get();
        };
    }

private slots:
    // Hives are cleared before every slot, so no visit or apiary carries over from an earlier
    // slot.
    void init()
    {
        m_ruches.clear();
        m_ruchers.clear();
        ReinitialiseTS();
    }

    // R1 gives to R2 on the 1st, R2 to R3 on the 5th, and R3 back to R1 on the 8th. The walk must
    // stop on reaching R1 again instead of looping forever.
    void boucleDEchangesSeTermine()
    {
        Visite(Ruche("R1"), 1, {"C=R2"});
        Visite(Ruche("R2"), 5, {"C=R3", "B=R1,X9"});
        Visite(Ruche("R3", "Haut"), 8, {"C=R1"});

        const QList<TNoeudCadres> n = DiagrammeCadres({"R1"}, true, true, Cherche());
        QStringList lignes;
        QList<int> parents;
        for (const TNoeudCadres& x : n) {
            lignes << x.ligne;
            parents << x.parent;
        }
        QCOMPARE(lignes, (QStringList{"", "C R1   R2 1/6/2025", "C R2   R3 (Haut) 5/6/2025", "C R3   R1 8/6/2025",
                                      "B R2   R1 5/6/2025", "B R2   X9 5/6/2025"}));
        // Node 0 is the empty root. R2's two provision gifts hang under node 1, the R1 to R2 gift,
        // after R2's brood branch. In the associated text those "B" lines are written with "P".
        QCOMPARE(parents, (QList<int>{-1, 0, 1, 2, 1, 1}));
        QCOMPARE(TexteAssocie(n), u"C R1 -> R2 1/6/2025\rC R2 -> R3 (Haut) 5/6/2025\rC R3 -> R1 8/6/2025\r"
                                  "P R2 -> R1 5/6/2025\rP R2 -> X9 5/6/2025"_qs);

        // Brood only: the provision gifts are left out.
        QCOMPARE(DiagrammeCadres({"R1"}, true, false, Cherche()).size(), 4);
        // Two roots on the same loop: the second is not developed again.
        QCOMPARE(DiagrammeCadres({"R1", "R2"}, true, true, Cherche()).size(), 7);
    }

    // Twelve recipients in one token: the tree keeps the root plus only EnfantsMaxParVisite of
    // them, so the remaining names of that visit are dropped.
    void auPlusDixParVisite()
    {
        QStringList noms;
        for (int i = 0; i < 12; ++i)
            noms << QStringLiteral("N%1").arg(i);
        Visite(Ruche("R1"), 1, {"C=" + noms.join(',')});
        QCOMPARE(DiagrammeCadres({"R1"}, true, true, Cherche()).size(), 1 + EnfantsMaxParVisite);
    }

    void racineProposee()
    {
        // R5 <- R4 <- R6 <- R5: a loop where every hive received frames.
        Visite(Ruche("R5"), 9, {"A=R4"});
        Visite(Ruche("R4"), 7, {"M=R6"});
        Visite(Ruche("R6"), 6, {"A=R5"});
        // Every hive of the loop received frames, so no outside giver exists and the hive asked
        // about is proposed itself.
        QCOMPARE(RacineProposee(Ruche("R5"), Cherche()), QStringLiteral("R5"));
        // An older gift to R6 came from a hive that received nothing.
        Visite(Ruche("R6"), 2, {"A=R8"});
        // R8 is created with no visits, so the lookup finds it and it has received nothing.
        Ruche("R8");
        QCOMPARE(RacineProposee(Ruche("R5"), Cherche()), QStringLiteral("R8"));
    }

    void infoReception()
    {
        // b3=2 and b6=1 give the two "ajoutés" lines, the A token adds no line, and the D token is
        // split on '£' into one transfer line per destination.
        Visite(Ruche("R2"), 5, {u"D=R5: 2CC, reine nouvelle£R6: 1CV"_qs, "A=R1"}, "b3=2 b6=1");
        QCOMPARE(InfoReception(Ruche("R2"), J(2025, 6, 5)),
                 u"Ruche(tte) R2:\r2 cadres de couvain ajoutés\r1 cadre de provision ajouté\rDivision:\r"
                 "Transfert vers R5: 2CC, reine nouvelle\rTransfert vers R6: 1CV"_qs);
        // On a day without a visit only the heading remains.
        QCOMPARE(InfoReception(Ruche("R2"), J(2025, 6, 6)), u"Ruche(tte) R2:"_qs);
    }

    void equipement()
    {
        TFigure& r = Ruche("R1");
        QCOMPARE(TitreEquipement("R1", 1), u"R1 : Equipement du corps 2"_qs);
        QCOMPARE(TitreEquipement("R1", 3), u"R1 : Equipement de la hausse 2"_qs);
        QCOMPARE(TexteFormat(0, 0), u"Dadant corps"_qs);
        QCOMPARE(TexteFormat(0, 2), u"Dadant hausse"_qs);
        // Format cycles back to the first format of the zone's kind.
        QCOMPARE(int(CycleEquipement(5 << 5, 1, 0)), 0);
        QCOMPARE(int(CycleEquipement(5 << 5, 1, 2)), 1 << 5);
        QCOMPARE(int(CycleEquipement(4, 4, 0)), 0);
        QCOMPARE(TexteForme(CycleEquipement(0, 2, 0)), u"Hoffman"_qs);
        QCOMPARE(TexteMatiere(CycleEquipement(0, 3, 0)), u"Plastique"_qs);

        r.Cadres[12 + 5] = 0x08 | 3; // body 2, frame 6: plastic
        // Every frame of body 2, at Cadres[12] onward, takes format 1 while frame 6 keeps its
        // plastic material. Frame 0 of body 1 stays 0.
        CycleColonneEquipement(r, 1, 1);
        for (int i = 0; i < CadresParZone; ++i)
            QCOMPARE(FormatCadre(r.Cadres[12 + i], 1), 1);
        QCOMPARE(TexteMatiere(r.Cadres[12 + 5]), u"Plastique"_qs);
        QCOMPARE(r.Cadres[0], quint8(0));
        QCOMPARE(LignesEquipement(13), 10);
    }

    // Defaults are loaded before CalculeCouleurs, and both run before the colour lists are read
    // from TS().
    void encadrement()
    {
        ConfigParDefaut();
        CalculeCouleurs();
        const QStringList l = LignesChoixEncadrement(false);
        QCOMPARE(l.first(), u" \t Aucune couleur, aucun attribut"_qs);
        QCOMPARE(l.size(), TS().LegendeRemplissage.size());
        QCOMPARE(l.at(1), TS().LegendeRemplissage.at(1));
        QVERIFY(l.size() > 2);
        QCOMPARE(CouleurEncadrement(1, false), TS().CouleursRemplissage.at(1));
        // An index beyond the fill colours gives 0 rather than failing.
        QCOMPARE(CouleurEncadrement(99, false), quint32(0));
        QCOMPARE(TitreChoixEncadrement(true), u"Contour du Encad. Cliquer sur une ligne pour choisir"_qs);
        QList<TFigure*> r{&Ruche("A"), &Ruche("B")};
        r.at(1)->idContour = 1;
        // Two hives are given and B already has contour 1. The expected 1 therefore matches the
        // one hive whose contour actually changes. With true the contour is set and the fill
        // idRempliss is left at 0.
        QCOMPARE(AppliqueEncadrement(r, 1, true), 1);
        QCOMPARE(int(r.at(0)->idContour), 1);
        QCOMPARE(int(r.at(0)->idRempliss), 0);
    }
};

TAVORIN_TEST(TestSuiviCadres)
#include "TestSuiviCadres.moc"
