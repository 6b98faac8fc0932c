// "tavorin elevage": the plan of a rearing as JSON, from the data folder's
// model, and one line on the error stream for bad input.
#include "Exploitation.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "queens/CommandeElevage.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

namespace {

// Same shape as in the other command tests: the code starts at −1, so a result that was never set
// cannot look like success.
struct Sortie {
    int code = -1;
    QString out, err;
};

// Runs "tavorin elevage" in-process, with both streams captured into the returned Sortie.
Sortie Lance(const QStringList& args, const QString& programme)
{
    Sortie s;
    QTextStream out(&s.out);
    QTextStream err(&s.err);
    s.code = CommandeElevage(args, programme, out, err);
    return s;
}

} // namespace

class TestElevCommande : public QObject {
    Q_OBJECT
private slots:
    void golden()
    {
        ExploitationTest ex;
        const QString data = ex.chemin(QStringLiteral("autres"));
        // The model lives under the data folder's Modèles subfolder, so the path carries a
        // non-ASCII name.
        QDir().mkpath(data + QStringLiteral("/Modèles"));
        QFile f(data + QStringLiteral("/Modèles/GR.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The model is written in CP1252. In the expected calendar the "*" line does not appear, "
        // Remérer" becomes the title, the blank line becomes "vide", and GAR, RP and CRs come back
        // spelled out in full.
        f.write(Cp1252::Encode(QStringLiteral("* Modèle J+1\r\n Remérer\r\n\r\nJ-1 : Orpheliner, poser la GAR\r\n"
                                              "J+9 : Retirer la RP\r\nJ+14 : Introduire les CRs\r\n")));
        f.close();
        // Transfer on 20/5/2025 with 12 days of incubation, judged on 5/6/2025, with --data
        // pointing to the folder that holds the model.
        const Sortie s = Lance({QStringLiteral("--transfert"), QStringLiteral("20/5/2025"), QStringLiteral("--incubation"),
                                QStringLiteral("12"), QStringLiteral("--jour"), QStringLiteral("5/6/2025"),
                                QStringLiteral("--data"), data},
                               ex.chemin(QStringLiteral("prog/Exe")));
        QCOMPARE(s.err, QString());
        QCOMPARE(s.code, 0);
        // Each stage's date is the transfer day plus its offset, for example −3 → 17/05 and 9 →
        // 29/05. The '@' in "modele" stands for the data folder, which changes with every run.
        QString attendu = QStringLiteral(R"({
  "transfert": "20/05/2025",
  "incubation": 12,
  "jour": "05/06/2025",
  "statut": 2,
  "texteStatut": "Elevage en cours",
  "stades": [
    {"position": 1, "decalage": -3, "date": "17/05/2025", "phase": "Stade embryonnaire : Ponte de l'oeuf", "action": ""},
    {"position": 2, "decalage": -2, "date": "18/05/2025", "phase": "Stade embryonnaire : Incubation de l'oeuf", "action": ""},
    {"position": 3, "decalage": -1, "date": "19/05/2025", "phase": "Stade embryonnaire : Incubation de l'oeuf", "action": "Insérer barette et cupules pour familiarisation"},
    {"position": 4, "decalage": 0, "date": "20/05/2025", "phase": "Stade larvaire : Nourrissement des larves", "action": ""},
    {"position": 5, "decalage": 1, "date": "21/05/2025", "phase": "Stade larvaire : Nourrissement des larves", "action": ""},
    {"position": 6, "decalage": 2, "date": "22/05/2025", "phase": "Stade larvaire : Nourrissement des larves", "action": "Récolte possible de C3J"},
    {"position": 7, "decalage": 3, "date": "23/05/2025", "phase": "Stade larvaire : Nourrissement des larves", "action": "Vérifier l'absence d'operculation,\ngarantie d'avoir greffé une larve de moins de 24h"},
    {"position": 8, "decalage": 4, "date": "24/05/2025", "phase": "Stade de prépupe (nymphose) : Repos", "action": "Cellule fragile, éviter tout déplacement"},
    {"position": 9, "decalage": 5, "date": "25/05/2025", "phase": "Stade de prépupe (nymphose) : Repos", "action": "Cellule fragile, éviter tout déplacement"},
    {"position": 10, "decalage": 6, "date": "26/05/2025", "phase": "Stade nymphal : Transformation larve -> nymphe", "action": "Cellule fragile, éviter tout déplacement"},
    {"position": 11, "decalage": 7, "date": "27/05/2025", "phase": "Stade nymphal : Nymphe", "action": "Cellule fragile, éviter tout déplacement"},
    {"position": 12, "decalage": 8, "date": "28/05/2025", "phase": "Stade nymphal : Nymphe", "action": "Les cellules sont mûres: \nRécolte C10J ou C11J possible"},
    {"position": 13, "decalage": 9, "date": "29/05/2025", "phase": "Emergence : Naissance de la reine", "action": ""}
  ],
  "modele": "@/Modèles/GR.txt",
  "calendrier": [
    {"style": "titre", "texte": "Remérer"},
    {"style": "vide", "texte": ""},
    {"style": "ligne", "texte": "vendredi 16 Mai : Orpheliner, poser la grille à reine"},
    {"style": "ligne", "texte": "mardi 27 Mai : Retirer la reine en ponte"},
    {"style": "ligne", "texte": "samedi 31 Mai : Introduire les cellules royales"}
  ]
}
)");
        // '@' is replaced by the real data path before the comparison, because the temporary
        // folder differs on each run.
        QCOMPARE(s.out, attendu.replace(QLatin1Char('@'), data));
    }

    void refus_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("debut");
        QTest::newRow("no transfer") << QStringList{} << "tavorin elevage: --transfert manque";
        QTest::newRow("bad date") << QStringList{"--transfert", "31/2/2025"} << "tavorin elevage: date de transfert incorrecte";
        // An incubation of 16 days is refused, while 12 is accepted in the golden test.
        QTest::newRow("incubation 16") << QStringList{"--transfert", "1/6/2025", "--incubation", "16"}
                                       << "tavorin elevage: La durée d'incubation est incorrecte: 16 jours";
        // The message itself gives the accepted range of objectives as 0 to 3.
        QTest::newRow("objective 4") << QStringList{"--transfert", "1/6/2025", "--objectif", "4"}
                                     << "tavorin elevage: objectif 4 hors de 0-3";
        QTest::newRow("unknown word") << QStringList{"--transfert", "1/6/2025", "x"}
                                      << "tavorin elevage: argument inattendu";
        // An option given as the last word, with no value after it, gets its own message.
        QTest::newRow("value missing") << QStringList{"--transfert"} << "tavorin elevage: --transfert attend une valeur";
    }
    void refus()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, debut);
        ExploitationTest ex;
        const Sortie s = Lance(args, ex.chemin(QStringLiteral("prog/Exe")));
        // A refusal returns 1, writes nothing to the output stream and writes exactly one line to
        // the error stream.
        QCOMPARE(s.code, 1);
        QVERIFY(s.out.isEmpty());
        QVERIFY2(s.err.startsWith(debut), qPrintable(s.err));
        QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
    }
};

TAVORIN_TEST(TestElevCommande)
#include "TestElevCommande.moc"
