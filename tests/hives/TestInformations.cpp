// The information views: the apiary's properties, visit dates and structure
// report, a hive's dates, particularities and last events, the alerts asked
// for from the menu, and the blocks of the information window.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/Alertes.h"
#include "documents/Classeur.h"
#include "settings/Config.h"
#include "hives/Informations.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QTest>

using namespace Exploitation;

namespace {

// A hive of kind R with one visit on each date, its dates in the apiary's.
TFigure* Ruche(TOBox& b, const QString& nom, const QList<TJourDate>& dates = {})
{
    // Each date adds an emptied visit (Clear(true)) whose first date slot is set, stored in order
    // in the hive's visits, and the same date goes into the apiary's visit dates.
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->cTyp = u'R';
    for (TJourDate d : dates) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = d;
        F->Visites.PlaceEnOrdre(v);
        b.DatesVisit.PlaceEnOrdre(d);
    }
    // A negative result from the ordered placement is taken as "not placed", and the hive is then
    // appended, so it always ends up in the list.
    if (b.Ruches.PlaceEnOrdre(F) < 0)
        b.Ruches.Ajoute(F);
    return F;
}

// A visit of F on d built by hand slot by slot.
TVisData& Visite(TFigure* F, TJourDate d)
{
    // The visit is stored by copy into the list, so the stored item is found again by its date and
    // returned by reference; the caller's writes then reach the hive. If no date matches, the last
    // item is returned.
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    F->Visites.PlaceEnOrdre(v);
    for (TVisData& x : F->Visites.Items)
        if (x.dw[0] == d)
            return x;
    return F->Visites.Items.last();
}

// Collects what a view would show in a memo window, text and title at the same index, so tests
// read them without any window.
struct Memo {
    QStringList textes, titres;
    MemoInfos fonction()
    {
        // The lambda captures this, so the Memo must outlive every call made through the returned
        // function.
        return [this](const QString& t, const QString& titre) {
            textes << t;
            titres << titre;
        };
    }
};

} // namespace

class TestInformations : public QObject {
    Q_OBJECT

private slots:
    // Today is fixed to 15 June 2025 before each test, so texts that depend on the current date do
    // not change from run to run.
    void init() { FixeDate(2025, 6, 15); }

    // ---- The apiary's properties ----------------------------------------

    void proprietesDuRucher_data()
    {
        QTest::addColumn<QList<TJourDate>>("dates");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<TJourDate>("creation");
        QTest::addColumn<TJourDate>("restructure");
        QTest::addColumn<QString>("attendu");
        // Message lines are separated by carriage returns.
        const QString tete = QStringLiteral("Rucher \"Bois\"\r");
        // The hives' list ends with an empty line.
        const QString ruches = QStringLiteral(" :\r   - 2 ruches\r\r");
        // Visits in one year give "en 2024"; visits across two years give the range "en 2023 ..
        // 2024".
        QTest::newRow("une année")
            << QList<TJourDate>{J(2024, 5, 1), J(2024, 6, 1), J(2024, 7, 1)} << 0.0 << 0.0 << J(2024, 3, 1)
            << J(2025, 5, 2)
            << tete + QStringLiteral(" créé le 1/3/2024,  restructuré le 2/5/2025") + ruches
                   + QStringLiteral("3 visites en 2024.\r----\rPosition géographique inconnue.");
        QTest::newRow("deux années")
            << QList<TJourDate>{J(2023, 9, 1), J(2024, 5, 1)} << 0.0 << 0.0 << J(2023, 3, 1) << J(2025, 5, 2)
            << tete + QStringLiteral(" créé le 1/3/2023,  restructuré le 2/5/2025") + ruches
                   + QStringLiteral("2 visites en 2023 .. 2024.\r----\rPosition géographique inconnue.");
        // With no visit the count sentence shrinks to ".", and a zero creation date drops "créé
        // le". Coordinates (0, 0) give the unknown-position line, while 45.25 with longitude 0
        // still prints both values.
        QTest::newRow("sud, sans visite ni création")
            << QList<TJourDate>{} << -21.1 << 55.5 << TJourDate(0) << J(2025, 5, 2)
            << tete + QStringLiteral(" restructuré le 2/5/2025") + ruches
                   + QStringLiteral(".\r----\rLattitude: -21,1\rLongitude: 55,5");
        // Never restructured: no date made of nothing.
        QTest::newRow("jamais restructuré")
            << QList<TJourDate>{J(2025, 4, 3)} << 45.25 << 0.0 << J(2025, 1, 2) << TJourDate(0)
            << tete + QStringLiteral(" créé le 2/1/2025, ") + ruches
                   + QStringLiteral("1 visites en 2025.\r----\rLattitude: 45,25\rLongitude: 0");
    }
    void proprietesDuRucher()
    {
        QFETCH(QList<TJourDate>, dates);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(TJourDate, creation);
        QFETCH(TJourDate, restructure);
        QFETCH(QString, attendu);
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        b.Lat = float(lat);
        b.Long = float(lon);
        b.DCreation = creation;
        // A zero restructure date leaves the log empty; any other date logs one creation of R2 on
        // it.
        if (restructure)
            b.Modif.Place(restructure, QStringLiteral("R2"), u'c');
        // R1 carries the row's visit dates and R2 has none; together they make "2 ruches".
        Ruche(b, QStringLiteral("R1"), dates);
        Ruche(b, QStringLiteral("R2"));
        // The dialogs raised during the call are read back from ui by kind, title and text.
        ScriptedDialogue ui;
        InfoRucher(b);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().kind, int(MsgInformation));
        QCOMPARE(m.first().title, QStringLiteral("sur le rucher"));
        QCOMPARE(m.first().text, attendu);
    }

    void datesDuRucher()
    {
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1), J(2025, 6, 3)});
        Memo memo;
        ScriptedDialogue ui;
        VoirDatesRucher(b, memo.fonction());
        QCOMPARE(memo.textes.size(), 1);
        const QString tete = QStringLiteral("Liste des dates de visite du rucher \"Bois\"\r\r");
        QVERIFY(memo.textes.first().startsWith(tete));
        const QString liste = memo.textes.first().mid(tete.size());
        // The memo body is the apiary's own ListeDates with ",  " as separator and 255 as second
        // argument, so the view adds nothing after the heading.
        QCOMPARE(liste, b.DatesVisit.ListeDates(QStringLiteral(",  "), 255));
        // Newest first, both dates given.
        QVERIFY(liste.indexOf(QStringLiteral("3 Juin")) >= 0);
        QVERIFY(liste.indexOf(QStringLiteral("3 Juin")) < liste.indexOf(QStringLiteral("1er Mai")));
        // The dates go to the memo only; no message box is raised.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // ---- Structure changes ----------------------------------------------

    void modificationsDeStructure_data()
    {
        QTest::addColumn<QList<TJourDate>>("dates"); // newest first
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("attendu");
        // Each year opens with an empty line and " //year". Each entry reads "day Month", tab,
        // names, tab, action. Action c gives "créée", r gives "remisée", i gives "installée", and
        // the plural "installées" for "R1, R2".
        const QString tete = QStringLiteral("\tModification de \"Bois\"\r\r");
        QTest::newRow("une année, une ligne d'année")
            << QList<TJourDate>{J(2025, 5, 2), J(2025, 3, 1)} << QStringLiteral("ci")
            << QStringList{QStringLiteral("R3"), QStringLiteral("R1, R2")}
            << tete + QStringLiteral("\r //2025\r2 Mai\t R3\tcréée\r1er Mars\t R1, R2\tinstallées\r");
        QTest::newRow("deux années")
            << QList<TJourDate>{J(2025, 5, 2), J(2024, 10, 5), J(2024, 4, 7)} << QStringLiteral("cri")
            << QStringList{QStringLiteral("R3"), QStringLiteral("R2"), QStringLiteral("R1")}
            << tete
                   + QStringLiteral("\r //2025\r2 Mai\t R3\tcréée\r\r //2024\r5 Octobre\t R2\tremisée\r7 Avril\t R1\tinstallée\r");
        // An entry without a valid date is passed over and breaks no year.
        QTest::newRow("date invalide au milieu")
            << QList<TJourDate>{J(2025, 5, 2), TJourDate(0), J(2025, 1, 9)} << QStringLiteral("cxi")
            << QStringList{QStringLiteral("R3"), QStringLiteral("R9"), QStringLiteral("R1")}
            << tete + QStringLiteral("\r //2025\r2 Mai\t R3\tcréée\r9 Janvier\t R1\tinstallée\r");
    }
    void modificationsDeStructure()
    {
        QFETCH(QList<TJourDate>, dates);
        QFETCH(QString, actions);
        QFETCH(QStringList, noms);
        QFETCH(QString, attendu);
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        // Dates, Actions and slm are parallel lists filled index by index, so entry i is read from
        // all three together.
        for (int i = 0; i < dates.size(); ++i) {
            b.Modif.Dates << dates.at(i);
            b.Modif.Actions << actions.at(i);
            b.Modif.slm << noms.at(i);
        }
        Memo memo;
        ScriptedDialogue ui;
        VoirModificationsStructure(b, memo.fonction());
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        // The report is a single memo text, with no message box.
        QCOMPARE(memo.textes, QStringList{attendu});
    }

    void sansModificationDeStructure()
    {
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        Memo memo;
        ScriptedDialogue ui;
        VoirModificationsStructure(b, memo.fonction());
        QVERIFY(memo.textes.isEmpty());
        // An empty log gives a message and no memo.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune modification n'a été trouvée."));
    }

    // ---- The hive ---------------------------------------------------------

    void datesDeLaRuche()
    {
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        TFigure* F = Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1), J(2025, 6, 3)});
        Memo memo;
        {
            // No current hive: the menu asks for one and shows nothing.
            ScriptedDialogue ui;
            VoirDatesRuche(b, memo.fonction());
            QVERIFY(memo.textes.isEmpty());
            QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Aucune ruche n'est sélectionnée")));
            // The key does nothing either.
            InfoDatesRuche(b);
            // Still one message, the earlier "Aucune ruche" from VoirDatesRuche; InfoDatesRuche
            // added none.
            QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        }
        b.FCour = F;
        ScriptedDialogue ui;
        VoirDatesRuche(b, memo.fonction());
        // The memo lists the visits newest first, one full date per line.
        QCOMPARE(memo.textes, QStringList{QStringLiteral("Dates de visite de R1:\r\r3 Juin 2025\r1er Mai 2025\r")});
        QCOMPARE(memo.titres, QStringList{QStringLiteral("Dates de visite de R1")});
        InfoDatesRuche(b);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        // The key shows one message holding the hive's ListeDates with " " as separator and
        // arguments 6 and 2, newest date first.
        QCOMPARE(ui.dernierTexte(), F->Visites.ListeDates(QStringLiteral(" "), 6, 2));
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("3 Juin ")));
        QVERIFY(ui.dernierTexte().contains(QStringLiteral("1er Mai")));
        // Not on an ordinary apiary: the key shows nothing.
        b.rrSorte = RucherAtelier;
        InfoDatesRuche(b);
        // On a RucherAtelier apiary the count stays at one: no message was added.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
    }

    // The byte is read inverted. 0xFF shows none, with an empty title. 0, a byte never written,
    // shows every entry of ListeParticularites. Each cleared bit adds one line: 0xFF ^ 0x05 clears
    // bits 0 and 2 and gives two lines, and 0xFF ^ 0x80 clears the top bit and gives the last
    // entry alone.
    void particularites_data()
    {
        QTest::addColumn<int>("octet");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("aucune") << 0xFF << QString() << QStringLiteral("Acune particularité pour R1");
        QTest::newRow("octet jamais écrit") << 0 << QStringLiteral("Particularités de R1")
                                            << ListeParticularites().join(QLatin1Char('\r'));
        QTest::newRow("deux") << (0xFF ^ 0x05) << QStringLiteral("Particularités de R1")
                              << QStringLiteral("couvre-cadres transparent\rfond plastique");
        QTest::newRow("la dernière") << (0xFF ^ 0x80) << QStringLiteral("Particularités de R1")
                                     << QStringLiteral("demie biruche");
    }
    void particularites()
    {
        QFETCH(int, octet);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        F->PropRuche[PrParticularites] = quint8(octet);
        b.FCour = F;
        ScriptedDialogue ui;
        VoirParticularites(b);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().title, titre);
        QCOMPARE(m.first().text, texte);
    }

    void dernierEvenement_data()
    {
        // Each kind of last event has its own title, which starts with a blank.
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("titre");
        QTest::newRow("traitement") << 1 << QStringLiteral(" dernier Traitement");
        QTest::newRow("nourrissement") << 2 << QStringLiteral(" dernier Nourissement");
        QTest::newRow("hausse") << 3 << QStringLiteral(" dernier Mouvement");
        QTest::newRow("comptage") << 4 << QStringLiteral(" dernier Comptage");
    }
    void dernierEvenement()
    {
        QFETCH(int, quoi);
        QFETCH(QString, titre);
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1)});
        b.FCour = F;
        ScriptedDialogue ui;
        VoirDernier(b, quoi);
        // With only the helper's emptied visit, every kind finds nothing but still uses its own
        // title.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucun évènement n'a été trouvé.."));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).last().title, titre);
        // Two varroa counts: the newer one.
        Visite(F, J(2025, 5, 10)).dw[3] = 12;
        TVisData& v = Visite(F, J(2025, 6, 2));
        v.dw[3] = 20;
        v.db[28] = 3;
        VoirDernier(b, quoi);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).last().title, titre);
        // Only the count kind finds something. It shows the newer visit of 2 June, with 20 and 3
        // taken from its dw[3] and db[28] and the date written as d/m/yy; the older count of 12 is
        // not shown. The other kinds still find nothing in these visits.
        QCOMPARE(ui.dernierTexte(), quoi == DernierComptage ? QStringLiteral("2/6/25 : 20 en 3 jour(s)")
                                                            : QStringLiteral("Aucun évènement n'a été trouvé.."));
    }

    // ---- Alerts from the menu --------------------------------------------

    void alertes_data()
    {
        // Each row sets R1's queen state and the start-up alert conditions, then gives the single
        // message text the menu must show.
        QTest::addColumn<int>("etat");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("rien") << 2 << 0x07 << QStringLiteral("Aucune alerte n'a été trouvée.");
        QTest::newRow("orpheline") << 6 << 0x07 << QStringLiteral("R1 est orpheline\r");
        QTest::newRow("bourdonneuse") << 7 << 0x01 << QStringLiteral("R1 est bourdonneuse\r");
        // No alert wanted at start: asked for, the orphan is still told.
        QTest::newRow("orpheline sans alerte au démarrage") << 6 << 0x80 << QStringLiteral("R1 est orpheline\r");
    }
    void alertes()
    {
        QFETCH(int, etat);
        QFETCH(int, conditions);
        QFETCH(QString, attendu);
        // The alerts are read from an apiary loaded by TClasseur from the test folder, so the
        // folder must be ready and Ecrit's file written first.
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        // The state is set in memory after loading, so the alert comes from this value and not
        // from the file.
        c.Courant()->Ruches.GetByName(QStringLiteral("R1"))->BlocReine[RnEtat] = quint16(etat);
        // The menu gives every alert, whatever the start-up choices.
        TS().Conditions = quint8(conditions);
        ScriptedDialogue ui;
        VoirAlertes(c);
        // The call must leave the start-up conditions as it found them.
        QCOMPARE(int(TS().Conditions), conditions);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().text, attendu);
    }

    // ---- The information window's blocks ---------------------------------

    void blocs_data()
    {
        // Title and heading of a block, as kept in the content: the hive name carries "~", and the
        // attributes heading has no leading tab.
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("entete");
        QTest::newRow("synthèse") << 0 << QStringLiteral("\tTavorin - \"Bois\" - Ruche(s)") << QStringLiteral("\tRuche ~R1 : ");
        QTest::newRow("reine") << 1 << QStringLiteral("\tTavorin - \"Bois\" - Reine(s)")
                               << QStringLiteral("\tReine de ~R1 : ");
        QTest::newRow("attributs") << 2 << QStringLiteral("\tTavorin - \"Bois\" - Attribut(s)")
                                   << QStringLiteral("Attribut de ~R1 : ");
    }
    void blocs()
    {
        QFETCH(int, quoi);
        QFETCH(QString, titre);
        QFETCH(QString, entete);
        // Each legend is a heading followed by "$colour label" lines, and the ids index these
        // lists: idRempliss 2 picks "A surveiller" and idContour 1 picks "Reine marquée".
        TS().LegendeRemplissage = {QStringLiteral("Remplissage"), QStringLiteral("$0000FF Traitement varroa"),
                                   QStringLiteral("$00FF00 A surveiller")};
        TS().LegendeContour = {QStringLiteral("Contour"), QStringLiteral("$FF0000 Reine marquée")};
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1)});
        F->idRempliss = 2;
        F->idContour = 1;
        bool change = false;
        // The call starts from empty content, not in add mode; change reports that the content was
        // replaced.
        const QString contenu = RemplitInfos(quoi, *F, QStringLiteral("Bois"), {}, false, &change);
        QVERIFY(change);
        const QStringList lignes = contenu.split(QLatin1Char('\r'));
        QCOMPARE(lignes.value(0), titre);
        QCOMPARE(lignes.value(1), QString());
        QCOMPARE(lignes.value(2), entete);
        const QString corps = CorpsInfos(quoi, *F);
        QVERIFY(!corps.isEmpty());
        QVERIFY(contenu.endsWith(QStringLiteral("   ") + corps));
        // Every line of the body starts with three blanks.
        for (const QString& l : (QStringLiteral("   ") + corps).split(QLatin1Char('\r')))
            QVERIFY2(l.startsWith(QStringLiteral("   ")), qPrintable(l));
        // For attributes the body follows the heading directly, so title, empty line, heading and
        // two body lines make 5. The other blocks leave an empty line after the heading.
        if (quoi == InfosAttributs) {
            QCOMPARE(corps, QStringLiteral("A surveiller\r   Reine marquée"));
            QCOMPARE(lignes.size(), 5);
        } else {
            QCOMPARE(lignes.value(3), QString());
        }
        // LignesInfos counts the content's lines the same way as the split on '\r'; the window
        // takes its height from this count.
        QCOMPARE(LignesInfos(contenu), lignes.size());
    }

    void corpsDeLaSynthese()
    {
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1)});
        F->PropRuche[PrModele] = 1;
        // The body is InfoRuche with '\r' separators, with three blanks after each line break. The
        // model must give at least two lines, or the replacement would not be tested.
        QString attendu = F->InfoRuche(1, false, QLatin1Char('\r'));
        QVERIFY(attendu.contains(QLatin1Char('\r')));
        attendu.replace(QLatin1Char('\r'), QStringLiteral("\r   "));
        QCOMPARE(CorpsInfos(InfosSynthese, *F), attendu);
    }

    void derniersApercusDeLaReine()
    {
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        Visite(F, J(2025, 4, 20)).dw[1] = 1 << 1;   // queen seen
        Visite(F, J(2025, 5, 3)).db[31] = 1;        // fresh eggs
        Visite(F, J(2025, 5, 20)).dw[1] = 1 << 2;   // marked only
        Visite(F, J(2025, 6, 1)).dw[1] = 1 << 1;    // seen again
        const QString corps = CorpsInfos(InfosReine, *F);
        // The queen part is InfoReine indented the same way. Then come an empty indented line and
        // the two sightings. The 1 June sighting wins over 20 April, the marked-only visit of 20
        // May does not count, and the eggs date from 3 May.
        const QString reine = F->InfoReine(QStringLiteral("\r")).replace(QLatin1Char('\r'), QStringLiteral("\r   "));
        QCOMPARE(corps, reine + QStringLiteral("\r   \r   * Dernier aperçu de la reine le 1/6/2025")
                            + QStringLiteral("\r   * Dernier aperçu de ponte fraiche le 3/5/2025"));
        // Nothing seen: the queen alone.
        TFigure* G = Ruche(b, QStringLiteral("R2"), {J(2025, 6, 1)});
        // G has only the helper's emptied visit, so no sighting line is added.
        QVERIFY(!CorpsInfos(InfosReine, *G).contains(QStringLiteral("Dernier aperçu")));
    }

    void sansAttributRienNeChange()
    {
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        // change starts true, so the check below proves that RemplitInfos set it to false.
        bool change = true;
        const QString avant = QStringLiteral("\tdéjà là");
        // A hive with neither fill nor outline has no attribute block, so the earlier content
        // comes back unchanged.
        QCOMPARE(RemplitInfos(InfosAttributs, *F, QStringLiteral("Bois"), avant, false, &change), avant);
        QVERIFY(!change);
    }

    // Add mode over R1, R2 and R1 again: two blocks; without it, the last.
    void modeAjout_data()
    {
        QTest::addColumn<bool>("ajout");
        QTest::addColumn<QStringList>("references");
        QTest::newRow("ajout") << true << QStringList{QStringLiteral("~R1 : "), QStringLiteral("~R2 : ")};
        QTest::newRow("sans ajout") << false << QStringList{QStringLiteral("~R1 : ")};
    }
    void modeAjout()
    {
        QFETCH(bool, ajout);
        QFETCH(QStringList, references);
        TOBox b;
        TFigure* R1 = Ruche(b, QStringLiteral("R1"), {J(2025, 5, 1)});
        TFigure* R2 = Ruche(b, QStringLiteral("R2"), {J(2025, 5, 1)});
        QString contenu;
        bool change = false;
        // Each call starts from the previous result. In add mode R1, already present, is not added
        // twice; without add mode each call replaces the block.
        for (TFigure* F : {R1, R2, R1})
            contenu = RemplitInfos(InfosSynthese, *F, QStringLiteral("Bois"), contenu, ajout, &change);
        // Calls in add mode report no change, while replacing calls do.
        QCOMPARE(change, !ajout);
        QCOMPARE(contenu.count(QStringLiteral("\tRuche ~")), references.size());
        for (const QString& r : references)
            QCOMPARE(contenu.count(r), 1);
        // One title line, at the top.
        QCOMPARE(contenu.count(QStringLiteral("\tTavorin - ")), 1);
        QVERIFY(contenu.startsWith(QStringLiteral("\tTavorin - \"Bois\" - Ruche(s)\r")));
    }

    void titresImpression_data()
    {
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("titre");
        // Printing titles carry no apiary name, unlike the window titles.
        QTest::newRow("synthèse") << 0 << QStringLiteral("Tavorin - Synthèse de ruches");
        QTest::newRow("reines") << 1 << QStringLiteral("Tavorin - Reines");
    }
    void titresImpression()
    {
        QFETCH(int, quoi);
        QFETCH(QString, titre);
        QCOMPARE(TitreImpressionInfos(quoi), titre);
    }
};

TAVORIN_TEST(TestInformations)
#include "TestInformations.moc"
