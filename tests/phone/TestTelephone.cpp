// The phone link: the visit code read into the editor's values, the visits
// stored on the phone's date, and the exchanges with a phone application
// played by a server of the test on 127.0.0.1.
#include "Exploitation.h"
#include "FauxTelephone.h"
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "phone/CodeTelephone.h"
#include "phone/LienTelephone.h"
#include "settings/Config.h"
#include "visits/Validation.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

// R1, R12 and the nucleus T1 (one body, no super).
std::unique_ptr<TOBox> Rucher()
{
    // Builds a named apiary of three figures. The name's first letter picks type T or R, and
    // PlaceEnOrdre inserts each one into the box's hive list.
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Les Prés");
    for (const char* nom : {"R1", "R12", "T1"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        f->cTyp = nom[0] == 'T' ? QLatin1Char('T') : QLatin1Char('R');
        f->BlocReine[RnEtat] = 1;
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

TFigure* Ruche(TOBox& box, const QString& nom)
{
    // Exact name match, so "R1" never finds "R12". Callers dereference the result directly, so
    // they name only existing hives.
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// Records the replies of a link.
struct Reponses {
    QList<QList<QVariant>> recues;
    explicit Reponses(TLienTelephone& lien)
    {
        // Each reply is appended as [command, line, overflow flag]. The lambda captures this, so
        // the Reponses object must live as long as the link can still answer.
        lien.SurReponse = [this](const QString& c, const QString& l, bool trop) { recues << QList<QVariant>{c, l, trop}; };
    }
};

// Waits for the next reply; its command, line and overflow flag.
QList<QVariant> AttendReponse(Reponses& spy, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    // qWait keeps the event loop running every 10 ms so the link can read the socket and call
    // back.
    while (spy.recues.isEmpty() && t.elapsed() < ms)
        QTest::qWait(10);
    // takeFirst consumes the reply so the next call waits for a new one. On timeout it returns an
    // empty list, which fails the caller's size or value checks.
    return spy.recues.isEmpty() ? QList<QVariant>() : spy.recues.takeFirst();
}

struct Lien {
    FauxTelephone tel;
    TLienTelephone lien;
    bool ok = false;
    Lien()
    {
        // The link is pointed at the port the fake phone listens on before connecting.
        lien.setPort(tel.port());
        lien.setIntervalle(20);
        int etat = -1;
        // Connecte returning true does not mean connected yet. The state callback reports the
        // outcome, and the loop below waits up to 3 s for it.
        lien.SurEtat = [&etat](bool c) { etat = c ? 1 : 0; };
        ok = lien.Connecte(QStringLiteral("127.0.0.1"));
        QElapsedTimer t;
        t.start();
        while (ok && etat < 0 && t.elapsed() < 3000)
            QTest::qWait(10);
        ok = ok && etat == 1;
        // The callback captures the local etat by reference, so it is cleared before the
        // constructor returns and that variable goes away.
        lien.SurEtat = nullptr;
    }
};

} // namespace

class TestTelephone : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // The code as the editor's values, or the error that stops it.
    void decodage_data()
    {
        // Each row gives a code, the expected error (empty on success), the hives read in order,
        // the last visit's varroa text, the first visit's population (-1 when unset) and the
        // number of warnings.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QStringList>("ruches");
        QTest::addColumn<QString>("varroas");
        QTest::addColumn<int>("population");
        QTest::addColumn<int>("avertissements");

        // D12 fills the varroa text with "12" and e3 sets the population to 3. Per this row, ".7"
        // does not reach the varroa text.
        QTest::newRow("une ruche") << "{UR1`D12.7e3}" << "" << QStringList{"R1"} << "12" << 3 << 0;
        QTest::newRow("deux ruches") << "{UR1`e2UR12`e4}" << "" << QStringList{"R1", "R12"} << "" << 2 << 0;
        QTest::newRow("ruche inconnue") << "{UZZ`e2}" << "Ruche \"ZZ\" inconnue\r\rImpossible de continuer"
                                        << QStringList{} << "" << -1 << 0;
        // An unknown hive after a known one still refuses the whole code and returns no visits.
        QTest::newRow("inconnue après une connue") << "{UR1`e2UZZ`e3}"
                                                   << "Ruche \"ZZ\" inconnue\r\rImpossible de continuer"
                                                   << QStringList{} << "" << -1 << 0;
        // A name is matched whole, so "R" is not taken as a prefix of R1.
        QTest::newRow("nom entier seulement") << "{UR`e2}" << "Ruche \"R\" inconnue\r\rImpossible de continuer"
                                              << QStringList{} << "" << -1 << 0;
        // P is not a known item, so it and its digits are skipped. e1 still sets the population to
        // 1.
        QTest::newRow("lettre sans sens et ses chiffres") << "{UR1`P12e1}" << "" << QStringList{"R1"} << "" << 1 << 0;
        // CR and LF inside the code are skipped, so "D\r\n5" reads as 5 and "e\r\n2" as 2.
        QTest::newRow("caractères de contrôle sautés") << "{UR1`D\r\n5e\r\n2}" << "" << QStringList{"R1"} << "5" << 2 << 0;
        // A plan naming a super that the nucleus T1 lacks gives a warning about "La hausse 2"
        // rather than an error.
        QTest::newRow("plan d'une hausse absente") << "{UT1`J9|cc|`e1}" << "" << QStringList{"T1"} << "" << 1 << 1;
        // Item 99 is outside the list and is ignored, so the population stays at -1.
        QTest::newRow("item hors liste ignoré") << "{UR1`e99}" << "" << QStringList{"R1"} << "" << -1 << 0;
        QTest::newRow("sans accolade fermante") << "{UR1`e2" << "Elément de code non reconnu\r\rImpossible de continuer"
                                                << QStringList{} << "" << -1 << 0;
        // Free text after F runs up to the closing brace, and that brace still ends the code.
        QTest::newRow("texte terminé par l'accolade") << "{UR1`FBelle colonie}" << "" << QStringList{"R1"} << "" << -1 << 0;
    }
    void decodage()
    {
        QFETCH(QString, code);
        QFETCH(QString, erreur);
        QFETCH(QStringList, ruches);
        QFETCH(QString, varroas);
        QFETCH(int, population);
        QFETCH(int, avertissements);
        auto box = Rucher();
        // mid(1) drops the opening brace, since the decoder takes the code from the first item on.
        const TDecodageTelephone d = DecodeCodeTelephone(code.mid(1), *box);
        QCOMPARE(d.erreur, erreur);
        QCOMPARE(d.ok, erreur.isEmpty());
        QStringList lues;
        for (const auto& v : d.visites)
            lues << v.Ruche;
        QCOMPARE(lues, ruches);
        QCOMPARE(d.avertissements.size(), avertissements);
        if (avertissements)
            QVERIFY(d.avertissements.first().contains(QStringLiteral("La hausse 2")));
        if (!ruches.isEmpty()) {
            QCOMPARE(d.visites.last().Saisie.Varroas, varroas);
            QCOMPARE(d.visites.first().Saisie.Population, population);
        }
    }

    void remarquesEtDrapeaux()
    {
        auto box = Rucher();
        // Per the checks, c2 and c3 set bits 2 and 3 of Reine, and a1 sets bit 1 of Couvain. In
        // the remarks the tilde and "²" are dropped, and a second F item starts a new line joined
        // with CR LF.
        const auto d = DecodeCodeTelephone(QStringLiteral("UR1`c2c3a1a40FUne~ligne`FDeux²}"), *box);
        QVERIFY(d.ok);
        const VisitInput& in = d.visites.first().Saisie;
        QCOMPARE(in.Reine, (1 << 2) | (1 << 3));
        QCOMPARE(in.Couvain, 1 << 1);
        QCOMPARE(in.Remarques, QStringLiteral("Uneligne\r\nDeux"));
    }

    // Stored on the phone's date; an unknown hive stores nothing.
    void stockage()
    {
        ScriptedDialogue ui;
        auto box = Rucher();
        const auto d1 = DecodeCodeTelephone(QStringLiteral("UR1`e2D7}"), *box);
        // Stores each decoded visit under the given day. The result gives ok, the error text and
        // the hives touched.
        const auto s1 = StockeVisitesTelephone(*box, d1, J(2025, 6, 10));
        QVERIFY2(s1.ok, qPrintable(s1.erreur));
        QCOMPARE(s1.ruches, QStringList{"R1"});
        const auto d2 = DecodeCodeTelephone(QStringLiteral("UR1`e3}"), *box);
        QVERIFY(StockeVisitesTelephone(*box, d2, J(2025, 6, 12)).ok);
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        QCOMPARE(r1->Visites.Count(), 2);
        TVisite v;
        // vGet finds the visit by its day. Per these checks the population is stored in db[25] and
        // the varroa count in dw[3].
        QVERIFY(r1->Visites.vGet(J(2025, 6, 10), v) != AucunIndex);
        QCOMPARE(int(v.VisData.db[25]), 2);
        QCOMPARE(int(v.VisData.dw[3]), 7);
        QVERIFY(r1->Visites.vGet(J(2025, 6, 12), v) != AucunIndex);
        QCOMPARE(int(v.VisData.db[25]), 3);

        const auto d3 = DecodeCodeTelephone(QStringLiteral("UR12`e2UZZ`e3}"), *box);
        // The unknown ZZ refuses the import, so R12 gets nothing even though it decoded without
        // error.
        QVERIFY(!StockeVisitesTelephone(*box, d3, J(2025, 6, 14)).ok);
        QCOMPARE(Ruche(*box, QStringLiteral("R12"))->Visites.Count(), 0);
        // A date that is no real day is refused.
        const auto d4 = DecodeCodeTelephone(QStringLiteral("UR12`e2}"), *box);
        // Day 0 is not a real day.
        QVERIFY(!StockeVisitesTelephone(*box, d4, 0).ok);
        QCOMPARE(Ruche(*box, QStringLiteral("R12"))->Visites.Count(), 0);
    }

    // "Non" to "Avertir…" takes back every hive of the import.
    void avertirNon()
    {
        ScriptedDialogue ui;
        // Answers No to the confirmation question that OptAvertir asks before storing.
        ui.repond(RepNon);
        auto box = Rucher();
        const auto d = DecodeCodeTelephone(QStringLiteral("UR1`e2UR12`e4}"), *box);
        QVERIFY(!StockeVisitesTelephone(*box, d, J(2025, 6, 10), OptAvertir).ok);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).last().text,
                 QStringLiteral("Enregistrer cette visite du rucher \"Les Prés\" ?"));
        // A refusal leaves both hives without the imported visit.
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 0);
        QCOMPARE(Ruche(*box, QStringLiteral("R12"))->Visites.Count(), 0);
    }

    void datesTelephone_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("jour");
        // DateTelephone accepts only dd/mm/yyyy with two-digit day and month. It returns 0 for an
        // impossible day, for letters and for the short form.
        QTest::newRow("juste") << "10/06/2025" << int(J(2025, 6, 10));
        QTest::newRow("31 juin") << "31/06/2025" << 0;
        QTest::newRow("lettres") << "1a/06/2025" << 0;
        QTest::newRow("court") << "1/6/2025" << 0;
    }
    void datesTelephone()
    {
        QFETCH(QString, texte);
        QFETCH(int, jour);
        QCOMPARE(int(DateTelephone(texte)), jour);
    }

    void liste()
    {
        // Each entry is a date, an apiary name and a brace code. Entries are numbered from 1.
        const QString r = QStringLiteral("10/06/2025 Les Prés{UR1`e2}11/06/2025 Les Prés{UR12`e3}");
        const auto l = LitListeVisites(r);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[1].Numero, 2);
        QCOMPARE(l[1].Rucher, QStringLiteral("Les Prés"));
        // Code keeps what follows the opening brace, the closing brace included.
        QCOMPARE(l[1].Code, QStringLiteral("UR12`e3}"));
        // A listed line is the number, two spaces, the quoted apiary, and the weekday computed
        // from the date.
        QCOMPARE(LigneVisiteListee(l[0]), QStringLiteral("1  \"Les Prés\" visité mardi 10/06/2025"));
        QVERIFY(LitListeVisites(QString()).isEmpty());
    }

    void version_data()
    {
        // Each row gives the application choice, the reply whose first letter marks the version,
        // the scripted answer, whether SecuVersion says to stop, and the name in the question.
        QTest::addColumn<int>("choix");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<int>("bouton");  // 0: no question
        QTest::addColumn<bool>("arret");
        QTest::addColumn<QString>("nom");
        QTest::newRow("Sonavrel à jour") << 1 << "iX" << 0 << false << "";
        QTest::newRow("Sonavrel j: programme ancien") << 1 << "jX" << int(RepNon) << true << "Tavorin";
        QTest::newRow("Quillaro g: téléphone ancien") << 2 << "gX" << int(RepOui) << false << "Quillaro";
    }
    void version()
    {
        QFETCH(int, choix);
        QFETCH(QString, reponse);
        QFETCH(int, bouton);
        QFETCH(bool, arret);
        QFETCH(QString, nom);
        ScriptedDialogue ui;
        if (bouton)
            ui.repond(bouton);
        // SecuVersion also strips the leading version letter from the reply in place, as the next
        // check shows.
        QCOMPARE(SecuVersion(reponse, choix), arret);
        QCOMPARE(reponse, QStringLiteral("X"));
        if (bouton)
            QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Vous utilisez une version de ") + nom + QStringLiteral(" qui")));
    }

    // The quit question after the phone settings changed.
    void informerAvantQuitter_data()
    {
        QTest::addColumn<int>("choix");
        QTest::addColumn<bool>("aInformer");
        QTest::addColumn<int>("bouton");  // 0: no question
        QTest::addColumn<bool>("annule");
        QTest::newRow("rien à dire") << 1 << false << 0 << false;
        // With no application chosen, nothing is asked even though the phone is flagged to be
        // informed.
        QTest::newRow("aucune application") << 0 << true << 0 << false;
        // Yes cancels the quit and then shows the instruction to launch the application.
        QTest::newRow("Sonavrel, Oui") << 1 << true << int(RepOui) << true;
        QTest::newRow("Quillaro, Non") << 2 << true << int(RepNon) << false;
    }
    void informerAvantQuitter()
    {
        QFETCH(int, choix);
        QFETCH(bool, aInformer);
        QFETCH(int, bouton);
        QFETCH(bool, annule);
        ScriptedDialogue ui;
        if (bouton)
            ui.repond(bouton);
        // TS().UseMobil holds the chosen application, which the question names through
        // MobilAppNam.
        TS().UseMobil = quint8(choix);
        PoseTelephoneAInformer(aInformer);
        QCOMPARE(InformerTelephoneAvantQuitter(), annule);
        if (bouton)
            QCOMPARE(ui.echanges(QStringLiteral("Message")).first().text,
                     MobilAppNam(choix) + QStringLiteral(" doit être informé du changement\r\rProcéder maintenant ?"));
        if (annule)
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Lancer Sonavrel puis \"Ok\""));
        // Clears the flag so it does not carry into the next test.
        PoseTelephoneAInformer(false);
    }

    // ---- Over the network, with the phone played by the test ---------------

    void adresseRefusee_data()
    {
        // Connecte accepts only four dotted numbers of at most 255. A host name, a part above 255
        // and three parts are refused without connecting.
        QTest::addColumn<QString>("adresse");
        QTest::newRow("nom") << "localhost";
        QTest::newRow("trop grand") << "127.0.0.256";
        QTest::newRow("trois nombres") << "127.0.1";
    }
    void adresseRefusee()
    {
        QFETCH(QString, adresse);
        TLienTelephone lien;
        QVERIFY(!lien.Connecte(adresse));
        QVERIFY(!lien.estConnecte());
    }

    // The replies as they come: whole, split, absent, too long, cut.
    void reponses_data()
    {
        // Each row gives the byte segments the fake phone sends in order, whether it closes
        // afterwards, the line expected and the overflow flag.
        QTest::addColumn<QList<QByteArray>>("segments");
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<bool>("trop");
        QTest::newRow("i seul") << QList<QByteArray>{"i\r\n"} << false << "i" << false;
        // The link joins the segments until CR LF. Byte \xe9 must arrive as é, so the reply is
        // decoded as Latin-1.
        QTest::newRow("en morceaux") << QList<QByteArray>{"i10/06/2025 Les", " Pr\xe9s{UR1`e2", "}\r\n"} << false
                                     << "i10/06/2025 Les Prés{UR1`e2}" << false;
        // With no reply, the command is still reported once the wait ends, with an empty line.
        QTest::newRow("pas de réponse") << QList<QByteArray>{} << false << "" << false;
        // 2 MiB with no line end is reported with an empty line and the overflow flag set.
        QTest::newRow("2 Mio sans fin de ligne") << QList<QByteArray>{QByteArray(2 << 20, 'x')} << false << "" << true;
        // When the phone closes mid-line, the partial line is dropped and the line comes back
        // empty.
        QTest::newRow("coupé au milieu") << QList<QByteArray>{"i10/06/20"} << true << "" << false;
    }
    void reponses()
    {
        QFETCH(QList<QByteArray>, segments);
        QFETCH(bool, fermer);
        QFETCH(QString, attendu);
        QFETCH(bool, trop);
        Lien l;
        QVERIFY(l.ok);
        l.tel.repond(FauxTelephone::Reponse{segments, fermer});
        Reponses spy(l.lien);
        QVERIFY(l.lien.Envoie(QStringLiteral(">3"), 25));
        // While the first command awaits its reply, a second one is refused.
        QVERIFY(!l.lien.Envoie(QStringLiteral(">3"), 25)); // one command at a time
        const auto r = AttendReponse(spy, 5000);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].toString(), QStringLiteral(">3"));
        QCOMPARE(r[1].toString(), attendu);
        QCOMPARE(r[2].toBool(), trop);
        QCOMPARE(l.tel.recues, QStringList{">3"});
    }

    // The configuration line as the phone receives it.
    void configuration()
    {
        // The exploitation store must be ready before Ecrit can save the apiaries that
        // LignesConfig lists.
        ExploitationTest exp;
        QVERIFY(exp.prete());
        TS().Sonavrel = 1013;
        const QString bois = Exploitation::Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        QVERIFY(!bois.isEmpty());
        const QStringList ruches = Exploitation::Ruches(bois);
        QCOMPARE(ruches.size(), 2);
        QVERIFY(!Exploitation::Ecrit(QStringLiteral("Vide"), {}).isEmpty());
        // The settings word and its label come first, then the apiary marked with *, then its
        // hives as Ruches reads them. The empty apiary is expected to add no line.
        QCOMPARE(LignesConfig(true, false),
                 (QStringList{"1013\t(paramétrage de Sonavrel)", "*Bois\t(rucher)"} + ruches));
        Lien l;
        QVERIFY(l.ok);
        l.tel.repond(QByteArray("OK configuree\r\n"));
        Reponses spy(l.lien);
        QVERIFY(l.lien.Envoie(LigneConfig(), 7));
        QCOMPARE(AttendReponse(spy).value(1).toString(), QStringLiteral("OK configuree"));
        // The phone receives the word with 1024 set, then the apiary and its hives joined by
        // slashes. This is the bit that Mot drops on packing.
        QCOMPARE(l.tel.recues, QStringList{QString::number(1013 | 1024) + "/*Bois/" + ruches.join(u'/')});
    }

    // Deleting a visit: no reply awaited, then the list is asked again.
    void effacerPuisLister()
    {
        Lien l;
        QVERIFY(l.ok);
        Reponses spy(l.lien);
        // A wait of 0 means no reply is awaited, so the link is free at once for the next command.
        QVERIFY(l.lien.Envoie(QStringLiteral(">2 1"), 0));
        QVERIFY(!l.lien.enAttente());
        // The reply is queued before the second command so that the fake phone answers that
        // command.
        l.tel.repond(QByteArray("i11/06/2025 Les Pr\xe9s{UR12`e3}\r\n"));
        QVERIFY(l.lien.Envoie(QStringLiteral(">3"), 25));
        const auto r = AttendReponse(spy);
        QCOMPARE(r.value(1).toString(), QStringLiteral("i11/06/2025 Les Prés{UR12`e3}"));
        QCOMPARE(l.tel.recues, (QStringList{">2 1", ">3"}));
    }

    // The visit fetched from the phone ends in the hive's history; a
    // visit of another apiary (or a path) opens nothing.
    void importDepuisLeTelephone()
    {
        ScriptedDialogue ui;
        auto box = Rucher();
        Lien l;
        QVERIFY(l.ok);
        // The first entry names a path instead of an apiary. The second names the box's apiary and
        // carries D4.
        l.tel.repond(QByteArray("i10/06/2025 ../x{UR1`e2}10/06/2025 Les Pr\xe9s{UR1`D4e3}\r\n"));
        Reponses spy(l.lien);
        QVERIFY(l.lien.Envoie(QStringLiteral(">3"), 25));
        QString rep = AttendReponse(spy).value(1).toString();
        // The "i" mark passes the version check and is stripped, so the entries start the string.
        QVERIFY(!SecuVersion(rep, 1));
        QString statut;
        // Entry 1 is refused. The status names the box's apiary, and nothing is stored.
        QVERIFY(!TraiteVisite(rep, 1, *box, 0, &statut));
        QCOMPARE(statut, QStringLiteral("Visite de \"Les Prés\" non accessible"));
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 0);
        // Entry 2 matches the apiary and is stored on its day, D4 landing in dw[3]. The box is
        // then marked modified.
        QVERIFY(TraiteVisite(rep, 2, *box, 0, &statut));
        QCOMPARE(statut, QStringLiteral("Visite de \"Les Prés\" le 10/6/2025 enregistrée. Vous pouvez fermer cette fenêtre."));
        TVisite v;
        QVERIFY(Ruche(*box, QStringLiteral("R1"))->Visites.vGet(J(2025, 6, 10), v) != AucunIndex);
        QCOMPARE(int(v.VisData.dw[3]), 4);
        QVERIFY(box->Modified);
    }

    // Closing while a reply is awaited is safe.
    void fermetureEnAttente()
    {
        auto l = std::make_unique<Lien>();
        QVERIFY(l->ok);
        // The fake phone stops answering, so the command below stays awaited.
        l->tel.silence();
        QVERIFY(l->lien.Envoie(QStringLiteral(">3"), 25));
        l->lien.Deconnecte();
        QVERIFY(!l->lien.enAttente());
        // Lets queued events and timers run after the disconnect and before the link is destroyed.
        QTest::qWait(100);
        l.reset();
    }
};

TAVORIN_TEST(TestTelephone)
#include "TestTelephone.moc"
