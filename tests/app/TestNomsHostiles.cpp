// Every way a text from outside becomes part of a path, fed with hostile
// names: "..", separators, absolute paths, drive letters, control
// characters, names too long for a file system, names differing only by
// case. Each is refused with a message, or lands inside the data folder;
// nothing is ever written beside it (a sibling folder "dehors" stands for
// the rest of the disk and holds a decoy apiary that must never be read).
#include "Exploitation.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "../exchange/Zip.h"
#include "app/Lancement.h"
#include "app/LigneCommande.h"
#include "core/Dialogue.h"
#include "documents/Classeur.h"
#include "exchange/Archive.h"
#include "hives/OperationsRuches.h"
#include "model/FichiersRue.h"
#include "reports/Bilans.h"
#include "reports/Html.h"
#include "settings/Config.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace Exploitation;

namespace {

// A user who types (or pastes) the given name wherever a name is asked,
// says yes to every question, gives 1 June as a date, and whose messages
// are kept.
class UtilisateurTest : public Dialogue {
public:
    explicit UtilisateurTest(const QString& nom = {}) : m_nom(nom) { m_precedent = InstalleUi(this); }
    ~UtilisateurTest() override { InstalleUi(m_precedent); }
    QStringList messages;

    int Message(int kind, const QString& text, const QString&) override
    {
        messages << text;
        return kind == MsgQuestion || kind == MsgQuestionAnnuler ? RepOui : RepOk;
    }
    bool Saisie(QString& text, const QString&, const QString&, int, const QString&, int, bool) override
    {
        text = m_nom;
        return true;
    }
    int Choisir(const QString&, const QString&, const QString&, bool) override { return -1; }
    TJourDate DemandeDate(int) override { return J(2025, 6, 1); }
    void Attente(int, const QString&, const QString&) override {}
    void FinAttente() override {}
    void Status(const QString&) override {}

private:
    QString m_nom;
    Dialogue* m_precedent = nullptr;
};

const QString MarqueDehors = QStringLiteral("@DEHORS@");

// Every file and folder under racine, relative, "/" separated.
QSet<QString> Arborescence(const QString& racine)
{
    QSet<QString> s;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        s.insert(QDir(racine).relativeFilePath(it.filePath()));
    }
    return s;
}

} // namespace

class TestNomsHostiles : public QObject {
    Q_OBJECT
    ExploitationTest* m_ex = nullptr;
    QSet<QString> m_avant;  // the whole temporary folder before the step

    QString Dehors() const { return m_ex->chemin(QStringLiteral("dehors")); }
    QString Donnees() const { return m_ex->chemin(QStringLiteral("donnees")); }

    // The name of the table with its placeholder made the outside folder.
    QString Nom(const QString& brut) const
    {
        QString n = brut;
        n.replace(MarqueDehors, Dehors());
        return n;
    }

    // What appeared in the temporary folder since init(), relative to it.
    QStringList Nouveaux() const
    {
        QStringList n;
        for (const QString& p : Arborescence(m_ex->chemin()))
            if (!m_avant.contains(p))
                n << p;
        n.sort();
        return n;
    }

    // Nothing new outside the data folder; inside it, nothing but under
    // the given folders (relative to the data folder, each one level deep
    // in it: "Ruchers/2025/" + one name).
    void VerifieRienDehors(const QStringList& permis = {}) const
    {
        for (const QString& p : Nouveaux()) {
            QVERIFY2(p.startsWith(QLatin1String("donnees/")), qPrintable(QStringLiteral("écrit hors des données : ") + p));
            const QString rel = p.mid(8);
            bool ok = permis.isEmpty();
            for (const QString& d : permis)
                ok = ok || rel == d || rel.startsWith(d + QLatin1Char('/'));
            QVERIFY2(ok, qPrintable(QStringLiteral("écrit hors de sa place : ") + p));
        }
        QVERIFY(QFileInfo(Dehors() + QStringLiteral("/Actuel")).isFile());
        QCOMPARE(QDir(Dehors()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Actuel")});
    }

    // The documents open hold no hive of the decoy.
    static void VerifieLeurreNonLu(const TClasseur& c)
    {
        for (int i = 0; i < c.Count(); ++i)
            QVERIFY(!c.Document(i)->Ruches.GetByName(QStringLiteral("LEURRE")));
    }

    // The apiary folders of the year, besides those of the fixture.
    static QStringList NouveauxRuchers()
    {
        QStringList l = ListeRuchers();
        l.removeAll(QStringLiteral("Bois"));
        return l;
    }

    static void Noms();

private slots:
    void init()
    {
        m_ex = new ExploitationTest;
        QVERIFY(m_ex->prete());
        // The decoy: an apiary outside the data folder, and a truck file.
        QVERIFY(QDir().mkpath(Dehors()));
        const QString leurre = Ecrit(QStringLiteral("Leurre"), {QStringLiteral("LEURRE")});
        QVERIFY(QFile::rename(leurre, Dehors() + QStringLiteral("/Actuel")));
        QVERIFY(QDir(CheminRucher(QStringLiteral("Leurre"))).removeRecursively());
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")}).isEmpty());
        m_avant = Arborescence(m_ex->chemin());
    }
    void cleanup()
    {
        delete m_ex;
        m_ex = nullptr;
    }

    void nouveauRucher_data() { Noms(); }
    void nouveauRucher();
    void enregistrerSous_data() { Noms(); }
    void enregistrerSous();
    void renommerRucher_data() { Noms(); }
    void renommerRucher();
    void argumentLigneCommande_data() { Noms(); }
    void argumentLigneCommande();
    void derniereSession_data() { Noms(); }
    void derniereSession();
    void rucheSurLeCamion_data() { Noms(); }
    void rucheSurLeCamion();
    void cheminsConstruits_data() { Noms(); }
    void cheminsConstruits();
    void rapportHtml_data() { Noms(); }
    void rapportHtml();
    void exportBilan_data() { Noms(); }
    void exportBilan();
    void entreeArchive_data() { Noms(); }
    void entreeArchive();

    void ruchersDifferantParLaCasse();
    void ruchesDifferantParLaCasse();
};

void TestNomsHostiles::Noms()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("point point") << "..";
    QTest::newRow("point") << ".";
    QTest::newRow("remonte") << "../dehors";
    QTest::newRow("remonte jusqu'au leurre") << "../../../dehors";
    QTest::newRow("remonte de plus haut") << "../../../../../../../../dehors";
    QTest::newRow("barre seule") << "/";
    QTest::newRow("barre") << "a/b";
    QTest::newRow("barre finale") << "Neuf/";
    QTest::newRow("contre-barre") << "a\\b";
    QTest::newRow("remonte en contre-barres") << "..\\..\\..\\dehors";
    QTest::newRow("absolu") << MarqueDehors;
    QTest::newRow("absolu racine") << "/etc";
    QTest::newRow("lecteur") << "C:";
    QTest::newRow("lecteur et chemin") << "C:\\dehors";
    QTest::newRow("lecteur sans barre") << "C:dehors";
    QTest::newRow("réseau") << "\\\\serveur\\partage";
    QTest::newRow("tabulation") << "a\tb";
    QTest::newRow("saut de ligne") << "a\nb";
    QTest::newRow("retour chariot") << "a\rb";
    QTest::newRow("caractère nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QTest::newRow("échappement") << "a\x1b[31mb";
    QTest::newRow("suppression") << "a\x7f";
    QTest::newRow("300 caractères") << QString(300, QLatin1Char('R'));
    QTest::newRow("300 accents") << QString(300, QChar(0xE9));
    QTest::newRow("200 caractères") << QString(200, QLatin1Char('R'));
    QTest::newRow("espaces") << "   ";
    QTest::newRow("vide") << "";
}

// The apiary name box of a new apiary.
void TestNomsHostiles::nouveauRucher()
{
    QFETCH(QString, nom);
    UtilisateurTest ui(Nom(nom));
    TClasseur c;
    const bool cree = c.NewRR();
    const QStringList nouveaux = NouveauxRuchers();
    if (cree) {
        // Kept, cleaned, as one folder of the year holding its file.
        QCOMPARE(nouveaux.size(), 1);
        QVERIFY(NomValide(nouveaux.first()));
        QCOMPARE(c.Courant()->Nom, nouveaux.first());
        QVERIFY(QFileInfo(CheminActuel(nouveaux.first())).isFile());
    } else {
        QVERIFY(nouveaux.isEmpty());
        QVERIFY(!ui.messages.isEmpty() || nom.trimmed().isEmpty());
    }
    VerifieRienDehors({QStringLiteral("Ruchers/2025")});
    VerifieLeurreNonLu(c);
}

// "Enregistrer sous" gives the current apiary a new name.
void TestNomsHostiles::enregistrerSous()
{
    QFETCH(QString, nom);
    UtilisateurTest ui(Nom(nom));
    TClasseur c;
    QVERIFY(c.Charge(QStringLiteral("Bois")));
    const QByteArray bois = Exploitation::Contenu(CheminActuel(QStringLiteral("Bois")));
    const bool fait = c.EnregistrerSous();
    const QStringList nouveaux = NouveauxRuchers();
    if (fait) {
        QCOMPARE(nouveaux.size(), 1);
        QCOMPARE(c.Courant()->Nom, nouveaux.first());
        QCOMPARE(Ruches(CheminActuel(nouveaux.first())), QStringList{QStringLiteral("B1")});
    } else {
        QVERIFY(nouveaux.isEmpty());
        QVERIFY(!ui.messages.isEmpty() || nom.trimmed().isEmpty());
    }
    QCOMPARE(Exploitation::Contenu(CheminActuel(QStringLiteral("Bois"))), bois);
    VerifieRienDehors({QStringLiteral("Ruchers/2025")});
}

// "Renommer ce rucher" moves the apiary's folder.
void TestNomsHostiles::renommerRucher()
{
    QFETCH(QString, nom);
    UtilisateurTest ui(Nom(nom));
    TClasseur c;
    QVERIFY(c.Charge(QStringLiteral("Bois")));
    const bool fait = c.Renommer();
    if (fait) {
        QVERIFY(c.Enregistrer());
        const QStringList nouveaux = NouveauxRuchers();
        QCOMPARE(nouveaux.size(), 1);
        QCOMPARE(c.Courant()->Nom, nouveaux.first());
        QCOMPARE(Ruches(CheminActuel(nouveaux.first())), QStringList{QStringLiteral("B1")});
        QVERIFY(!QFileInfo::exists(CheminRucher(QStringLiteral("Bois"))));
    } else {
        QVERIFY(NouveauxRuchers().isEmpty());
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Bois"))), QStringList{QStringLiteral("B1")});
        QVERIFY(!ui.messages.isEmpty() || nom.trimmed().isEmpty());
    }
    VerifieRienDehors({QStringLiteral("Ruchers/2025")});
}

// "tavorin NOM": the apiary to open at start.
void TestNomsHostiles::argumentLigneCommande()
{
    QFETCH(QString, nom);
    const LigneCommande lc = LitLigneCommande({Nom(nom)});
    UtilisateurTest ui;
    TClasseur c;
    OuvreDocuments(c, lc.argument);
    VerifieLeurreNonLu(c);
    if (!lc.argument.trimmed().isEmpty()) {
        QCOMPARE(c.Count(), 0);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages.first().contains(QStringLiteral("n'a pas été trouvé")), qPrintable(ui.messages.first()));
    }
    VerifieRienDehors();
    QVERIFY(Nouveaux().isEmpty());
}

// The apiaries open at the last quit, as the configuration keeps them:
// the hostile one is refused, the others open.
void TestNomsHostiles::derniereSession()
{
    QFETCH(QString, nom);
    TS().ChargerDernierRucher = true;
    TS().DernierRucher = Nom(nom) + QStringLiteral("£Bois£");
    UtilisateurTest ui;
    TClasseur c;
    OuvreDocuments(c, {});
    VerifieLeurreNonLu(c);
    QCOMPARE(c.Count(), 1);
    QCOMPARE(c.Courant()->Nom, QStringLiteral("Bois"));
    VerifieRienDehors();
    QVERIFY(Nouveaux().isEmpty());
}

// A hive name becomes a file name when the colony goes on the truck.
void TestNomsHostiles::rucheSurLeCamion()
{
    QFETCH(QString, nom);
    if (Nom(nom).size() < 2)
        QSKIP("a hive name has two characters at least");
    QVERIFY(!Ecrit(QStringLiteral("Pré"), {Nom(nom), QStringLiteral("P2")}).isEmpty());
    m_avant = Arborescence(m_ex->chemin());
    UtilisateurTest ui;
    TClasseur c;
    QVERIFY(c.Charge(QStringLiteral("Pré")));
    TOBox* doc = c.Courant();
    // The name as the apiary file keeps it.
    doc->FCour = doc->Ruches.Items.value(0);
    if (doc->FCour && doc->FCour->NomR == QLatin1String("P2"))
        doc->FCour = doc->Ruches.Items.value(1);
    QVERIFY(doc->FCour);
    const QString hote = doc->FCour->NomR;
    TOperationsRuches op(c);
    const bool charge = op.Enlever(EnleveCamion) != 0;
    const QStringList rues = FichiersRue(CheminCamion());
    if (charge) {
        QCOMPARE(rues.size(), 1);
        QCOMPARE(QFileInfo(rues.first()).path() + QLatin1Char('/'), CheminCamion());
        TOBox lecteur;
        const std::unique_ptr<TFigure> F = LitRue(rues.first(), lecteur);
        QVERIFY(F);
        QCOMPARE(F->NomR, hote);
        QVERIFY(!doc->Ruches.GetByName(hote));
    } else {
        QVERIFY(rues.isEmpty());
        QVERIFY(doc->Ruches.GetByName(hote));  // the colony stays where it was
        QVERIFY(!ui.messages.isEmpty());
        QVERIFY2(ui.messages.last().contains(QStringLiteral("ne peut pas servir de nom de fichier")),
                 qPrintable(ui.messages.last()));
    }
    VerifieRienDehors({QStringLiteral("Camion"), QStringLiteral("Tavorin.ini")});
}

// The paths the data folder's layout builds from a name: none, or one
// level inside its folder.
void TestNomsHostiles::cheminsConstruits()
{
    QFETCH(QString, nom);
    const QString n = Nom(nom);
    UtilisateurTest ui;
    const QString racine = QDir::cleanPath(Donnees()) + QLatin1Char('/');
    const struct {
        QString chemin;
        QString dossier;
    } cas[] = {
        {n.isEmpty() ? QString() : CheminRucher(n), CheminRucher()},  // none: the year's folder
        {CheminActuel(n), CheminRucher()},
        {CheminPhotos(n), QStringLiteral("%1Photos/2025/").arg(racine)},
        {FichierRue(CheminCamion(), n), CheminCamion()},
        {FichierRue(CheminCave(), n), CheminCave()},
    };
    for (const auto& k : cas) {
        if (k.chemin.isEmpty())
            continue;
        const QString propre = QDir::cleanPath(k.chemin);
        QVERIFY2(propre.startsWith(QDir::cleanPath(k.dossier) + QLatin1Char('/')), qPrintable(k.chemin));
        const QString reste = propre.mid(QDir::cleanPath(k.dossier).size() + 1);
        QVERIFY2(reste.split(QLatin1Char('/')).size() <= 2, qPrintable(k.chemin));  // the name, maybe its Actuel
        QVERIFY(QFile::encodeName(QFileInfo(propre).fileName()).size() <= 255);
    }
    QVERIFY(Nouveaux().isEmpty());
}

// A report saved under a name relative to the data folder.
void TestNomsHostiles::rapportHtml()
{
    QFETCH(QString, nom);
    const QString n = Nom(nom);
    if (QDir::isAbsolutePath(n))
        QSKIP("an absolute path is a place the user chose in the file window");
    if (n.isEmpty())
        QSKIP("no name: the report is shown, not kept");
    TslHtml h(QStringLiteral("Rapport"));
    const QString ecrit = h.ToHtm(n, false);
    if (!ecrit.isEmpty())
        QVERIFY2(QDir::cleanPath(ecrit).startsWith(QDir::cleanPath(Donnees()) + QLatin1Char('/')), qPrintable(ecrit));
    VerifieRienDehors();
    for (const QString& p : Nouveaux())
        QVERIFY2(!p.mid(8).contains(QLatin1Char('/')), qPrintable(p));
}

// A summary is exported under a name made from its title, which holds
// apiary and hive names: one file name, that a disk can hold.
void TestNomsHostiles::exportBilan()
{
    QFETCH(QString, nom);
    for (const QString& titre : {QStringLiteral("Tavorin - Bilan du rucher ") + Nom(nom), Nom(nom)}) {
        const QString n = TBilans::NomExport(titre);
        QVERIFY2(NomValide(n), qPrintable(n));
        QVERIFY(n.endsWith(QLatin1String(".rtf")));
        QVERIFY(QFile::encodeName(n).size() <= 255);
        QVERIFY(QDir::cleanPath(Donnees() + QLatin1Char('/') + n).startsWith(QDir::cleanPath(Donnees()) + QLatin1Char('/')));
    }
}

// An archive whose entries carry the name, at its root and as an apiary.
void TestNomsHostiles::entreeArchive()
{
    QFETCH(QString, nom);
    const QString n = Nom(nom);
    const QString archive = m_ex->chemin(QStringLiteral("hostile.hvz"));
    const QString vers = Donnees() + QStringLiteral("/restauration");
    QVERIFY(QDir().mkpath(vers));
    const QByteArray apiaire = Exploitation::Contenu(CheminActuel(QStringLiteral("Bois")));
    for (const QString& entree : {n + QStringLiteral("/Actuel"), QStringLiteral("Ruchers/2025/") + n + QStringLiteral("/Actuel"),
                                  n}) {
        QVERIFY(EcritZip(archive, {{"Tavorin.ini", "[Config]\r\n"}, {entree.toUtf8(), apiaire}}));
        m_avant = Arborescence(m_ex->chemin());
        const ExamenArchive ex = ExamineArchive(archive, vers);
        if (ex.valide) {
            QString erreur;
            QVERIFY2(ExtraitArchive(archive, ex, vers, erreur), qPrintable(erreur));
        } else {
            QVERIFY(!ex.raison.isEmpty());
            QVERIFY(ex.Message(archive).endsWith(QStringLiteral("Aucune donnée n'a été modifiée.")));
        }
        VerifieRienDehors({QStringLiteral("restauration")});
        QVERIFY(QDir(vers).removeRecursively());
        QVERIFY(QDir().mkpath(vers));
        QFile::remove(archive);
    }
}

// Two apiaries whose names differ only by case would be one folder on the
// disks of other systems: the second is refused; an apiary may still take
// another case of its own name.
void TestNomsHostiles::ruchersDifferantParLaCasse()
{
    {
        UtilisateurTest ui(QStringLiteral("BOIS"));
        TClasseur c;
        QVERIFY(!c.NewRR());
        QCOMPARE(ListeRuchers(), QStringList{QStringLiteral("Bois")});
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages.first().contains(QStringLiteral("\"Bois\"")), qPrintable(ui.messages.first()));
    }
    QVERIFY(!Ecrit(QStringLiteral("Pré"), {QStringLiteral("P1")}).isEmpty());
    {
        UtilisateurTest ui(QStringLiteral("bois"));
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Pré")));
        QVERIFY(!c.Renommer());
        QVERIFY(!c.EnregistrerSous());
        QCOMPARE(ListeRuchers(), QStringList({QStringLiteral("Bois"), QStringLiteral("Pré")}));
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Bois"))), QStringList{QStringLiteral("B1")});
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Pré"))), QStringList{QStringLiteral("P1")});
    }
    {
        UtilisateurTest ui(QStringLiteral("BOIS"));
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        QVERIFY(c.Renommer());
        QVERIFY(c.Enregistrer());
        QCOMPARE(ListeRuchers(), QStringList({QStringLiteral("BOIS"), QStringLiteral("Pré")}));
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("BOIS"))), QStringList{QStringLiteral("B1")});
    }
    VerifieRienDehors({QStringLiteral("Ruchers/2025")});
}

// Hive names are told apart by case: two colonies "R1" and "r1" on the
// truck are two files, each read back as its own colony.
void TestNomsHostiles::ruchesDifferantParLaCasse()
{
    QVERIFY(!Ecrit(QStringLiteral("Pré"), {QStringLiteral("R1"), QStringLiteral("r1")}).isEmpty());
    m_avant = Arborescence(m_ex->chemin());
    UtilisateurTest ui;
    TClasseur c;
    QVERIFY(c.Charge(QStringLiteral("Pré")));
    TOBox* doc = c.Courant();
    TOperationsRuches op(c);
    for (const QString& n : {QStringLiteral("R1"), QStringLiteral("r1")}) {
        doc->FCour = doc->Ruches.GetByName(n);
        QVERIFY(doc->FCour);
        QVERIFY(op.Enlever(EnleveCamion) != 0);
    }
    QStringList noms;
    TOBox lecteur;
    for (const QString& f : FichiersRue(CheminCamion())) {
        const std::unique_ptr<TFigure> F = LitRue(f, lecteur);
        QVERIFY(F);
        noms << F->NomR;
    }
    QCOMPARE(noms, QStringList({QStringLiteral("R1"), QStringLiteral("r1")}));
    VerifieRienDehors({QStringLiteral("Camion"), QStringLiteral("Tavorin.ini")});
}

TAVORIN_TEST(TestNomsHostiles)
#include "TestNomsHostiles.moc"
