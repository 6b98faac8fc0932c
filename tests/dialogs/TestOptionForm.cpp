// "Options générales" offscreen: the page it opens on, every control
// showing its field and writing it back on "OK" only (and into the file
// written afterwards), the line limits, the e-mail shown, what acts at once
// (the beep, a backup folder chosen with "+", the phone application), the
// factory values, the remarks menu file, the legends and the super piles.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "core/Utilisateur.h"
#include "dialogs/OptionForm.h"
#include "net/Web.h"
#include "phone/LienTelephone.h"
#include "platform/Plateforme.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "settings/FichierIni.h"
#include "settings/ReglesOptions.h"
#include "visits/AideSaisie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <functional>

namespace {

// What a control shows, whatever its kind: a check box its state, a group
// of radio buttons the index checked (-1 none), a month-day picker its
// code, a list of tick boxes their bits, a combo box its index (its text
// when editable), the text of the others.
QVariant Lit(QWidget* w)
{
    // The first cast that matches decides how the control is read, so TrbRe is tried before
    // QPlainTextEdit. Any other control returns an invalid QVariant, which no expected value
    // equals.
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked();
    // An editable combo box is read by its text because the value can be typed, as for the text
    // sizes, where "x" is not in the list.
    if (auto* b = qobject_cast<QComboBox*>(w))
        return b->isEditable() ? QVariant(b->currentText()) : QVariant(b->currentIndex());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* r = qobject_cast<TrbRe*>(w))
        return r->toPlainText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->value();
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        // A checked item i sets bit i: items 0 and 3 checked read as 1 | 8 = 9.
        int bits = 0;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                bits |= 1 << i;
        return bits;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // Only direct children are counted, so radio buttons inside a nested group are ignored. A
        // group with none is read as a month-day pair instead.
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (!radios.isEmpty()) {
            for (int i = 0; i < radios.size(); ++i)
                if (radios.at(i)->isChecked())
                    return i;
            return -1;
        }
        auto* mois = g->findChild<QComboBox*>(QStringLiteral("mois"));
        auto* jour = g->findChild<QComboBox*>(QStringLiteral("jour"));
        // The combo indexes are 0-based while month and day are 1-based, hence the + 1: indexes 9
        // and 14 give 15 October, encoded by CodeMoisJour.
        if (mois && jour)
            return int(Options::CodeMoisJour(mois->currentIndex() + 1, jour->currentIndex() + 1));
    }
    return {};
}

// Changes a control as the user would.
void Pose(QWidget* w, const QVariant& v)
{
    // The box is clicked rather than set, so handlers that react to a user's click run, such as
    // the beep that changes at once. The click is skipped when the state already matches, since
    // clicking would toggle it back.
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        if (c->isChecked() != v.toBool())
            c->click();
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        if (b->isEditable())
            b->setEditText(v.toString());
        else
            b->setCurrentIndex(v.toInt());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(v.toString());
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(v.toString());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(v.toInt());
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // The bits of v set each item's state, the reverse of Lit: 9 ticks items 0 and 3 and
        // unticks the rest.
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(v.toInt() & (1 << i) ? Qt::Checked : Qt::Unchecked);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (!radios.isEmpty()) {
            // v must be a valid button index. Clicking rather than calling setChecked lets the
            // form react as it would to a user.
            radios.at(v.toInt())->click();
            return;
        }
        // MoisDuCode and JourDuCode split the code into 1-based values, and each combo gets the
        // value minus one. The month is set first so the day list has that month's length when the
        // day is chosen.
        const quint16 code = quint16(v.toInt());
        g->findChild<QComboBox*>(QStringLiteral("mois"))->setCurrentIndex(Options::MoisDuCode(code) - 1);
        g->findChild<QComboBox*>(QStringLiteral("jour"))->setCurrentIndex(Options::JourDuCode(code) - 1);
    }
}

// One control and its field: the field set to a before opening, the
// control expected to show montre; the control changed to b, the field
// expected to be attendu after "OK".
struct Cas {
    // The object name of the control, searched for anywhere in the form.
    const char* objet;
    // lit and pose read and write the field in a TSettings record; the ENTIER, BOOLEEN, TEXTE and
    // SONAVREL macros build them as a pair.
    std::function<QVariant(const TSettings&)> lit;
    std::function<void(TSettings&, const QVariant&)> pose;
    // a is stored before opening, montre is what the control must show, b is what is put into the
    // control, and attendu is the field after OK. They differ when the control shows a transformed
    // value.
    QVariant a, montre, b, attendu;
};

// The written value is converted to the field's own type. remove_reference_t is needed for array
// elements such as Criteres[0], whose decltype is a reference.
#define ENTIER(f)                                                                                   \
    [](const TSettings& s) { return QVariant(int(s.f)); }, [](TSettings& s, const QVariant& v) { \
        s.f = std::remove_reference_t<decltype(s.f)>(v.toInt());                                                             \
    }
#define BOOLEEN(f)                                                                                   \
    [](const TSettings& s) { return QVariant(bool(s.f)); }, [](TSettings& s, const QVariant& v) { \
        s.f = v.toBool();                                                                            \
    }
// Each macro expands to two lambdas, the reader then the writer, which fill lit and pose of a Cas
// in one go.
#define TEXTE(f)                                                                                         \
    [](const TSettings& s) { return QVariant(s.f); }, [](TSettings& s, const QVariant& v) { s.f = v.toString(); }

// The voice settings are written only when the voice application is chosen.
#define SONAVREL                                                                                 \
    [](const TSettings& s) { return QVariant(int(s.Sonavrel)); }, [](TSettings& s, const QVariant& v) { \
        s.UseMobil = 1;                                                                             \
        s.Sonavrel = quint16(v.toInt());                                                            \
    }

// Literals are decoded as UTF-8 so the accented names in the cases keep their characters.
QString S(const char* t)
{
    return QString::fromUtf8(t);
}

// Built once on the first call and shared by champs_data and champs, which index it by row number.
// The first member of each pair names the test row.
const std::vector<std::pair<const char*, Cas>>& Cases()
{
    // Some rows show a derived value. AutoChangerRuche 0x19 shows 9, and 6 stores 0x16, so the
    // bits above the low four stay. DureeIncubation 13 shows index 2, and index 4 stores 15 (days
    // minus 11), while 0 shows -1 and stays 0. NombreSauvegardes 2 shows index 1, and index 0
    // stores 1. Seuil 0x13 shows 3, and 10 stores 0x1A, keeping bit 4. AutresMiels turns commas
    // into lines and back. A text size of "x" keeps 12.
    static const std::vector<std::pair<const char*, Cas>> cases = {
        {"beekeeper block",
         {"Apiculteur", TEXTE(Apiculteur), S("DUPONT, Zoé\n3 rue\n\n29000 Quimper\n02 98\nzoe@x.fr\nDSV 12\nSIRET 9"),
          S("DUPONT, Zoé\n3 rue\n\n29000 Quimper\n02 98\nzoe@x.fr\nDSV 12\nSIRET 9"), S("MARTIN, Léa\n1 place"),
          S("MARTIN, Léa\n1 place")}},
        {"veterinarian", {"Veterinaire", TEXTE(Veterinaire), S("Dr Hervé\nA1\nA2\n06"), S("Dr Hervé\nA1\nA2\n06"),
                          S("Dr Paul\n\n\n07"), S("Dr Paul\n\n\n07")}},
        {"sanitary agent",
         {"AgentSanitaire", TEXTE(AgentSanitaire), S("Agent\nB1"), S("Agent\nB1"), S("Autre\nB2\nB3"), S("Autre\nB2\nB3")}},
        {"click on a hive", {"ClicSurRuche", ENTIER(ClicSurRuche), 1, 1, 0, 0}},
        {"panel side", {"PositionVoletExp", ENTIER(PositionVoletExp), 1, 1, 0, 0}},
        {"show queens", {"MontrerReines", BOOLEEN(MontrerReines), false, false, true, true}},
        {"text size", {"TailleTextes", ENTIER(TailleTextes), 18, S("18"), S("14"), 14}},
        {"text size not a number", {"TailleTextes", ENTIER(TailleTextes), 12, S("12"), S("x"), 12}},
        {"texts on black", {"TextesSurFondNoir", BOOLEEN(TextesSurFondNoir), true, true, false, false}},
        {"slide show", {"DiapoSurFond", BOOLEEN(DiapoSurFond), false, false, true, true}},
        {"printable zone", {"DeplacerSiHorsPage", BOOLEEN(DeplacerSiHorsPage), true, true, false, false}},
        {"visit zoom", {"ZoomVisite", BOOLEEN(ZoomVisite), true, true, false, false}},
        {"ascending dates", {"DatesVisitesCroissantes", BOOLEEN(DatesVisitesCroissantes), true, true, false, false}},
        {"windows that follow, higher bits kept", {"AutoChangerRuche", ENTIER(AutoChangerRuche), 0x19, 9, 6, 0x16}},
        {"extra honeys", {"AutresMiels", TEXTE(AutresMiels), S("Châtaignier,Bruyère"), S("Châtaignier\nBruyère"),
                          S("Lierre\nThym"), S("Lierre,Thym")}},
        {"bubble transparent", {"BulleTransparente", BOOLEEN(BulleTransparente), true, true, false, false}},
        {"bubble placed", {"BulleAuto", BOOLEEN(BulleAuto), false, false, true, true}},
        {"bubble ages", {"BulleAges", BOOLEEN(BulleAges), true, true, false, false}},
        {"minimal weight", {"PoidsMinimum", ENTIER(PoidsMinimum), 20, S("20"), S("18"), 18}},
        {"sufficient weight", {"PoidsSuffisant", ENTIER(PoidsSuffisant), 40, S("40"), S("45"), 45}},
        {"half weighings shown only", {"DemiesPesees", ENTIER(OptionsGraphiques), 385, true, false, 385}},
        {"reopen apiaries", {"ChargerDernierRucher", BOOLEEN(ChargerDernierRucher), false, false, true, true}},
        {"window place", {"RestaurerPosition", BOOLEEN(RestaurerPosition), true, true, false, false}},
        {"hatching date", {"DemDateEclos", BOOLEEN(DemDateEclos), false, false, true, true}},
        {"cellar", {"Cave", BOOLEEN(Cave), true, true, false, false}},
        {"incubation", {"DureeIncubation", ENTIER(DureeIncubation), 13, 2, 4, 15}},
        {"incubation out of range kept", {"DureeIncubation", ENTIER(DureeIncubation), 0, -1, -1, 0}},
        {"supers managed", {"GestionHausses", BOOLEEN(GestionHausses), false, false, true, true}},
        {"super prefix", {"PrefixeNomHausses", TEXTE(PrefixeNomHausses), S("H2"), S("H2"), S("K7"), S("K7")}},
        {"keep remarks", {"Conserver", BOOLEEN(Conserver), true, true, false, false}},
        {"update warning", {"MiseAJour", ENTIER(MiseAJour), 2, 2, 0, 0}},
        {"backup places", {"NombreSauvegardes", ENTIER(NombreSauvegardes), 2, 1, 0, 1}},
        {"weight source", {"SourcePoids", TEXTE(SourcePoids), S("/home/z/poids.csv"), S("/home/z/poids.csv"),
                           S("/tmp/p.csv"), S("/tmp/p.csv")}},
        {"alert cellar, bit 6 kept", {"Conditions4", ENTIER(Conditions), 0x50, true, false, 0x40}},
        {"alert feeding", {"Conditions3", ENTIER(Conditions), 0, false, true, 0x08}},
        {"alert orphan", {"Conditions2", ENTIER(Conditions), 0x04, true, false, 0}},
        {"alert drone layer", {"Conditions1", ENTIER(Conditions), 0, false, true, 0x02}},
        {"alert rearing", {"Conditions0", ENTIER(Conditions), 0x01, true, false, 0}},
        {"sounds", {"Conditions7", ENTIER(Conditions), 0x80, true, false, 0}},
        {"old composition", {"AncienneComposition", ENTIER(AncienneComposition), 1, 1, 2, 2}},
        {"productive", {"Critere0", ENTIER(Criteres[0]), 1, 1, 3, 3}},
        {"gentle", {"Critere1", ENTIER(Criteres[1]), 2, 2, 0, 0}},
        {"cleaning", {"Critere2", ENTIER(Criteres[2]), 3, 3, 1, 1}},
        {"ignore the Internet", {"IgnoreWeb", BOOLEEN(IgnoreWeb), true, true, false, false}},
        {"weather page", {"Meteo", TEXTE(Meteo), S("https://meteo.test/"), S("https://meteo.test/"),
                          S("https://autre.test/"), S("https://autre.test/")}},
        {"mail", {"Adresse", TEXTE(Adresse), S("zoe@exemple.fr"), S("zoe@exemple.fr"), S("lea@x.fr"), S("lea@x.fr")}},
        {"wintering start", {"DebutHiver", ENTIER(DebutHiver), 10 << 5 | 15, 10 << 5 | 15, 12 << 5 | 1, 12 << 5 | 1}},
        {"wintering end", {"FinHiver", ENTIER(FinHiver), 4 << 5 | 30, 4 << 5 | 30, 2 << 5 | 29, 2 << 5 | 29}},
        {"season", {"SaisonSur2ans", BOOLEEN(SaisonSur2ans), true, 1, 0, false}},
        {"phone application", {"UseMobil", ENTIER(UseMobil), 2, 2, 3, 3}},
        {"sound threshold", {"Seuil", SONAVREL, 0x13, 3, 10, 0x1A}},
        {"echo understood", {"EchoCompris", SONAVREL, 0x11, true, false, 0x01}},
        {"echo not understood", {"EchoNonCompris", SONAVREL, 0, false, true, 0x20}},
        {"action coding", {"Codage", SONAVREL, 0x40, true, false, 0}},
        {"quit", {"Quitter", SONAVREL, 0, false, true, 0x80}},
        {"erase", {"Effacer", SONAVREL, 0x200, true, false, 0}},
    };
    return cases;
}

QString Lire(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened reads as an empty string, so a missing file compares as empty
    // text.
    return f.open(QIODevice::ReadOnly) ? Cp1252::Decode(f.readAll()) : QString();
}

bool Ecrire(const QString& chemin, const QString& texte)
{
    // Parent folders are created first so the open does not fail for want of them. write returns
    // -1 on error, which makes the result false.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(Cp1252::Encode(texte)) >= 0;
}

QPushButton* Bouton(QWidget* w, const char* nom)
{
    // Every name passed here is plain ASCII, so the Latin-1 conversion keeps it intact.
    return w->findChild<QPushButton*>(QString::fromLatin1(nom));
}

} // namespace

// init gives each test a fresh ExploitationTest and cleanup deletes it. The tests set the TS()
// record directly before building a TOptionForm, whose Prepare shows the values.
class TestOptionForm : public QObject {
    Q_OBJECT
    ExploitationTest* m_ex = nullptr;

private slots:
    void init()
    {
        m_ex = new ExploitationTest;
        // The test goes on only if the setup reports itself ready.
        QVERIFY(m_ex->prete());
        // The system beep and the phone flag are global. They are forced off before and after each
        // test so that one test setting them cannot change the next one's result.
        BipSysteme(false);
        PoseTelephoneAInformer(false);
    }
    void cleanup()
    {
        BipSysteme(false);
        PoseTelephoneAInformer(false);
        delete m_ex;
        m_ex = nullptr;
    }

    void pages()
    {
        ScriptedDialogue ui;
        TOptionForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Options générales"));
        auto* onglets = f.findChild<QTabWidget*>(QStringLiteral("Pages"));
        QVERIFY(onglets);
        // Eleven pages, titled in the order of Options::NomsPages.
        QCOMPARE(onglets->count(), 11);
        for (int i = 0; i < onglets->count(); ++i)
            QCOMPARE(onglets->tabText(i), Options::NomsPages().at(i));
    }

    void ouverture_data()
    {
        QTest::addColumn<int>("avant");    // page shown at the previous opening
        QTest::addColumn<int>("demandee");
        QTest::addColumn<QString>("onglet");
        const QStringList n = Options::NomsPages();
        // Each page is requested after the form was last shown on the page three further on,
        // wrapping round. The page opened therefore comes from the request, not from the one
        // remembered.
        for (int p = 0; p < Options::NbPages; ++p)
            QTest::addRow("page %d", p) << (p + 3) % Options::NbPages << p << n.at(p);
        // 12 and 11 name no page, so both fall back to the page shown at the previous opening, 7
        // and 4.
        QTest::newRow("'=': the page shown last") << 7 << 12 << n.at(7);
        QTest::newRow("past the pages: the page shown last") << 4 << 11 << n.at(4);
    }
    void ouverture()
    {
        QFETCH(int, avant);
        QFETCH(int, demandee);
        QFETCH(QString, onglet);
        ScriptedDialogue ui;
        TOptionForm f;
        f.Prepare(avant);
        // Prepare followed by reject records avant as the page last shown, which the second
        // Prepare can fall back on.
        f.reject();
        f.Prepare(demandee);
        auto* onglets = f.findChild<QTabWidget*>(QStringLiteral("Pages"));
        QCOMPARE(onglets->tabText(onglets->currentIndex()), onglet);
        QCOMPARE(f.PageCourante(), onglets->currentIndex());
        // No notice unless one is given.
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("Avis"))->isHidden());
    }

    void avis()
    {
        ScriptedDialogue ui;
        TOptionForm f;
        f.Prepare(Options::PageTelephone, QStringLiteral("Préciser quelle application est utilisée"));
        auto* avis = f.findChild<QLabel*>(QStringLiteral("Avis"));
        QVERIFY(!avis->isHidden());
        QCOMPARE(avis->text(), QStringLiteral("Préciser quelle application est utilisée"));
        QCOMPARE(f.PageCourante(), int(Options::PageTelephone));
    }

    void champs_data()
    {
        // One row per entry of Cases, named by its label and carrying only the index.
        QTest::addColumn<int>("cas");
        for (size_t i = 0; i < Cases().size(); ++i)
            QTest::newRow(Cases()[i].first) << int(i);
    }
    void champs()
    {
        QFETCH(int, cas);
        const Cas& c = Cases()[size_t(cas)].second;
        ScriptedDialogue ui;
        // The field is set through the case's writer, then read back as avant, the value that
        // Cancel must keep.
        c.pose(TS(), c.a);
        const QVariant avant = c.lit(TS());
        TOptionForm f;
        // Page 0 is enough, because findChild reaches controls on every page.
        f.Prepare(0);
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(c.objet));
        QVERIFY2(w, c.objet);
        QCOMPARE(Lit(w), c.montre);

        // Cancel leaves the record alone.
        Pose(w, c.b);
        // The control is changed before reject, so the check proves that Cancel discards an edit
        // rather than never having seen one.
        f.reject();
        QCOMPARE(c.lit(TS()), avant);

        // OK writes it back.
        f.Prepare(0);
        // Prepare reloads the controls from the record and undoes the earlier edit, so b is set
        // again before OK.
        Pose(w, c.b);
        f.accept();
        QCOMPARE(c.lit(TS()), c.attendu);

        // And the file written afterwards holds it.
        QVERIFY(SauveConfig());
        ReinitialiseTS();
        QVERIFY(ChargeConfig());
        QCOMPARE(c.lit(TS()), c.attendu);
    }

    void entreeRefusee_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("lignesApres");
        // Return adds a line only while the memo is under its limit: 8 lines for the beekeeper, 4
        // for the veterinarian and the agent. "1\n\n\n" is already 4 lines, so Return is refused
        // even though three of them are empty.
        QTest::newRow("beekeeper, 7 lines") << QStringLiteral("Apiculteur") << QStringLiteral("1\n2\n3\n4\n5\n6\n7") << 8;
        QTest::newRow("beekeeper, a ninth line refused")
            << QStringLiteral("Apiculteur") << QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8") << 8;
        QTest::newRow("veterinarian, 3 lines") << QStringLiteral("Veterinaire") << QStringLiteral("1\n2\n3") << 4;
        QTest::newRow("veterinarian, a fifth refused") << QStringLiteral("Veterinaire") << QStringLiteral("1\n2\n3\n4") << 4;
        QTest::newRow("agent, a fifth refused") << QStringLiteral("AgentSanitaire") << QStringLiteral("1\n\n\n") << 4;
        QTest::newRow("agent, one line") << QStringLiteral("AgentSanitaire") << QStringLiteral("Agent") << 2;
    }
    void entreeRefusee()
    {
        QFETCH(QString, memo);
        QFETCH(QString, texte);
        QFETCH(int, lignesApres);
        ScriptedDialogue ui;
        TOptionForm f;
        f.Prepare(0);
        auto* m = f.findChild<QPlainTextEdit*>(memo);
        QVERIFY(m);
        m->setPlainText(texte);
        // The cursor is put at the end so that Return would add a new last line rather than split
        // an existing one.
        m->moveCursor(QTextCursor::End);
        QTest::keyClick(m, Qt::Key_Return);
        QCOMPARE(m->document()->blockCount(), lignesApres);
        // Other keys still type.
        QTest::keyClicks(m, QStringLiteral("xy"));
        // At the limit only Return is filtered; ordinary characters are still accepted on the last
        // line.
        QVERIFY(m->toPlainText().endsWith(QStringLiteral("xy")));
    }

    void virguleRefusee()
    {
        ScriptedDialogue ui;
        TOptionForm f;
        f.Prepare(Options::PageAffichage);
        auto* m = f.findChild<QPlainTextEdit*>(QStringLiteral("AutresMiels"));
        // The comma key is dropped as it is typed, so "Ronce, mure" becomes "Ronce mure". Typing
        // still marks the honeys as edited.
        QTest::keyClicks(m, QStringLiteral("Ronce, mure"));
        QCOMPARE(m->toPlainText(), QStringLiteral("Ronce mure"));
        QVERIFY(f.MielsModifies);
        f.accept();
        QCOMPARE(TS().AutresMiels, QStringLiteral("Ronce mure"));
    }

    // The honeys are written only when edited.
    void mielsNonModifies()
    {
        ScriptedDialogue ui;
        // An irregular value, with empty entries and a trailing comma, makes any rewrite visible.
        // Left unedited, it must come back unchanged after OK.
        TS().AutresMiels = QStringLiteral("Lierre,,Thym,");
        TOptionForm f;
        f.Prepare(0);
        f.accept();
        QVERIFY(!f.MielsModifies);
        QCOMPARE(TS().AutresMiels, QStringLiteral("Lierre,,Thym,"));
    }

    void adresseDuBlocApiculteur_data()
    {
        QTest::addColumn<QString>("apiculteur");
        QTest::addColumn<QString>("montre");
        QTest::newRow("line 6 of the block")
            << QStringLiteral("DUPONT\nrue\n\n29000\n02\nzoe@ici.fr\nDSV\nSIRET") << QStringLiteral("zoe@ici.fr");
        QTest::newRow("the labels left in") << QStringLiteral("NOM, prénom\nrue\n\n29000\n02\nzoe@ici.fr\nDSV\nSIRET")
                                            << QStringLiteral("kept@x.fr");
        QTest::newRow("short block") << QStringLiteral("DUPONT\nzoe@ici.fr") << QStringLiteral("kept@x.fr");
    }
    void adresseDuBlocApiculteur()
    {
        QFETCH(QString, apiculteur);
        QFETCH(QString, montre);
        ScriptedDialogue ui;
        TS().Apiculteur = apiculteur;
        TS().Adresse = QStringLiteral("kept@x.fr");
        TOptionForm f;
        f.Prepare(Options::PageInternet);
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("Adresse"))->text(), montre);
        f.accept();
        QCOMPARE(TS().Adresse, montre);
    }

    // "Messages sonores" switches the beep at once; Cancel puts it back.
    void bipAussitot()
    {
        ScriptedDialogue ui;
        TS().Conditions = 0;
        BipSysteme(false);
        TOptionForm f;
        f.Prepare(Options::PageAlertes);
        auto* sons = f.findChild<QCheckBox*>(QStringLiteral("Conditions7"));
        // The click switches the beep at once but leaves Conditions untouched. reject then
        // restores the beep to its state when the form opened.
        sons->click();
        QVERIFY(BipSystemeActif());
        QCOMPARE(int(TS().Conditions), 0);
        f.reject();
        QVERIFY(!BipSystemeActif());

        f.Prepare(Options::PageAlertes);
        // The same form, prepared again, shows the box unticked. Clicking it and accepting keeps
        // the beep on and stores bit 7, 0x80.
        sons->click();
        f.accept();
        QVERIFY(BipSystemeActif());
        QCOMPARE(int(TS().Conditions), 0x80);
    }

    // A folder chosen with "+" is stored at once, in the record and in the
    // file, and stays after Cancel.
    void dossierPlus_data()
    {
        QTest::addColumn<int>("niveau");
        // One row for the first backup folder and one for the second, each chosen with its own
        // "+".
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 2") << 2;
    }
    void dossierPlus()
    {
        QFETCH(int, niveau);
        ScriptedDialogue ui;
        // The config file is written first so that it exists to be read back with TFichierIni once
        // the folder is chosen.
        QVERIFY(SauveConfig());
        const QString un = m_ex->chemin(QStringLiteral("sauve1"));
        const QString deux = m_ex->chemin(QStringLiteral("sauve2"));
        QVERIFY(QDir().mkpath(un));
        QVERIFY(QDir().mkpath(deux));
        TS().NombreSauvegardes = 2;
        // For level 2, folder 1 is set to an existing folder, because the level-2 "+" is enabled
        // only while folder 1 is valid, as dossier2 checks.
        TS().Sauvegardes = niveau == 2 ? un : QString();
        TOptionForm f;
        QString titre;
        // The chooser is replaced so no folder dialog opens. It records the title it was given and
        // returns the folder to use.
        f.ChoisirDossier = [&](const QString&, const QString& t) {
            titre = t;
            return niveau == 2 ? deux : un;
        };
        f.Prepare(Options::PageDonnees);
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("Plus") + (niveau == 2 ? QStringLiteral("Sauvegardes2")
                                                                                 : QStringLiteral("Sauvegardes")))
                    ->isEnabled());
        // SetFolder returns true once a folder is chosen. It stores the folder in the record, the
        // line edit and the file at once, so the reject below cannot undo it.
        QVERIFY(f.SetFolder(niveau));
        QCOMPARE(titre, QStringLiteral("Dossier de sauvegarde de niveau %1").arg(niveau));
        const QString attendu = niveau == 2 ? deux : un;
        QCOMPARE(niveau == 2 ? TS().Sauvegardes2 : TS().Sauvegardes, attendu);
        QCOMPARE(f.findChild<QLineEdit*>(niveau == 2 ? QStringLiteral("Sauvegardes2") : QStringLiteral("Sauvegardes"))->text(),
                 attendu);
        f.reject();
        QCOMPARE(niveau == 2 ? TS().Sauvegardes2 : TS().Sauvegardes, attendu);
        TFichierIni ini;
        QVERIFY(ini.Charge(FichierConfig()));
        QCOMPARE(ini.Lit(QStringLiteral("Donnees"), niveau == 2 ? QStringLiteral("Sauvegardes2") : QStringLiteral("Sauvegardes")),
                 attendu);
        // A cancelled choice changes nothing.
        f.ChoisirDossier = [](const QString&, const QString&) { return QString(); };
        f.Prepare(Options::PageDonnees);
        // An empty path from the chooser means the choice was cancelled: SetFolder returns false
        // and the stored folder stays.
        QVERIFY(!f.SetFolder(niveau));
        QCOMPARE(niveau == 2 ? TS().Sauvegardes2 : TS().Sauvegardes, attendu);
    }

    void dossier2_data()
    {
        QTest::addColumn<bool>("dossier1Valide");
        QTest::newRow("folder 1 exists") << true;
        QTest::newRow("folder 1 missing") << false;
    }
    void dossier2()
    {
        QFETCH(bool, dossier1Valide);
        ScriptedDialogue ui;
        const QString un = m_ex->chemin(QStringLiteral("sauve1"));
        if (dossier1Valide)
            QVERIFY(QDir().mkpath(un));
        TS().Sauvegardes = un;
        TS().NombreSauvegardes = 1;
        TOptionForm f;
        f.Prepare(Options::PageDonnees);
        // The form is shown and exposed because every child of a hidden window reports isVisible
        // as false, which would make the visibility checks meaningless.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* champ2 = f.findChild<QLineEdit*>(QStringLiteral("Sauvegardes2"));
        auto* plus2 = f.findChild<QPushButton*>(QStringLiteral("PlusSauvegardes2"));
        // Folder 2 shows only with two backup places.
        QVERIFY(!champ2->isVisible());
        QVERIFY(!plus2->isVisible());
        // The second radio button stands for two backup places (index 1 stores 2); choosing it
        // reveals folder 2 and its "+".
        f.findChild<QGroupBox*>(QStringLiteral("NombreSauvegardes"))->findChildren<QRadioButton*>().at(1)->click();
        QVERIFY(champ2->isVisible());
        QVERIFY(plus2->isVisible());
        QCOMPARE(plus2->isEnabled(), dossier1Valide);
        // With folder 1 missing, each typed character is refused with an error message: two keys
        // give two messages and an empty field.
        QTest::keyClicks(champ2, QStringLiteral("/s"));
        if (dossier1Valide) {
            QCOMPARE(champ2->text(), QStringLiteral("/s"));
            QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        } else {
            QCOMPARE(champ2->text(), QString());
            QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 2);
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Le dossier 1 n'est pas valide\r\rDésigner un emplacement local"));
            QCOMPARE(ui.echanges(QStringLiteral("Message")).first().kind, int(MsgErreur));
        }
        // The "+" of level 2 follows folder 1 as it is typed.
        f.findChild<QLineEdit*>(QStringLiteral("Sauvegardes"))->setText(m_ex->chemin(QStringLiteral("ailleurs")));
        // The "ailleurs" folder is never created, so folder 1 becomes invalid and the level-2 "+"
        // is disabled as soon as it is typed.
        QVERIFY(!plus2->isEnabled());
        f.reject();
    }

    void application_data()
    {
        QTest::addColumn<int>("choix");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("aide");
        QTest::addColumn<bool>("reglages");
        // The description, the help button and the Sonavrel settings follow the choice. Choice 0
        // has no help, and only choice 1 shows the settings group.
        QTest::newRow("none") << 0 << QStringLiteral("Téléphone non utilisé") << false << false;
        QTest::newRow("Sonavrel") << 1 << QStringLiteral("L'application Sonavrel\ncommunique par WiFi (TCP/IP)") << true
                                  << true;
        QTest::newRow("Quillaro")
            << 2 << QStringLiteral("L'application Quillaro\nlancée sur un téléphone sous Android\ncommunique par WiFi (TCP/IP)")
            << true << false;
        QTest::newRow("Trevalon")
            << 3
            << QStringLiteral("L'application client/serveur Trevalon\nappelée avec tout téléphone connecté\ncommunique par mèle")
            << true << false;
    }
    void application()
    {
        QFETCH(int, choix);
        QFETCH(QString, description);
        QFETCH(bool, aide);
        QFETCH(bool, reglages);
        ScriptedDialogue ui;
        // Open on another choice, then click this one: the window follows at once.
        TS().UseMobil = quint8((choix + 1) % 4);
        TOptionForm f;
        // The form opens on the next choice round the four, which makes the click a real change:
        // choix 3 opens on 0.
        f.Prepare(Options::PageTelephone);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.findChild<QGroupBox*>(QStringLiteral("UseMobil"))->findChildren<QRadioButton*>().at(choix)->click();
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("DescriptionApplication"))->text(), description);
        QCOMPARE(Bouton(&f, "AideApplication")->isVisible(), aide);
        QCOMPARE(f.findChild<QGroupBox*>(QStringLiteral("ReglagesSonavrel"))->isVisible(), reglages);
        // Nothing is stored before "OK".
        QCOMPARE(int(TS().UseMobil), (choix + 1) % 4);
        f.reject();
    }

    // The help button opens the page of the application chosen.
    void aideApplication_data()
    {
        QTest::addColumn<int>("choix");
        QTest::addColumn<QString>("page");
        // The page is built on the site set with PoseSiteWeb. The Sonavrel and Quillaro pages sit
        // under doc; the Trevalon page does not.
        QTest::newRow("Sonavrel") << 1 << QStringLiteral("https://site.test/doc/Sonavrel/files/Dmarrer.html");
        QTest::newRow("Quillaro") << 2 << QStringLiteral("https://site.test/doc/Quillaro/files/Dmarrer.html");
        QTest::newRow("Trevalon") << 3 << QStringLiteral("https://site.test/Trevalon/files/Usage.html");
    }
    void aideApplication()
    {
        QFETCH(int, choix);
        QFETCH(QString, page);
        ScriptedDialogue ui;
        QList<QUrl> ouvertes;
        // The opener is replaced to collect the URLs instead of launching a browser. It and the
        // site are reset right after the click, before any check can fail.
        Plateforme::PoseOuvreurAdresses([&ouvertes](const QUrl& u) {
            ouvertes << u;
            return true;
        });
        PoseSiteWeb(QStringLiteral("https://site.test/"));
        TS().IgnoreWeb = false;
        TS().UseMobil = quint8(choix);
        TOptionForm f;
        f.Prepare(Options::PageTelephone);
        Bouton(&f, "AideApplication")->click();
        PoseSiteWeb({});
        Plateforme::PoseOuvreurAdresses({});
        QCOMPARE(ouvertes.size(), 1);
        QCOMPARE(ouvertes.first().toString(), page);
        f.reject();
    }

    // The weight-graph source is chosen with a file dialog, kept on "OK".
    void sourcePoids()
    {
        ScriptedDialogue ui;
        TS().SourcePoids = QStringLiteral("/ancien/poids.csv");
        TOptionForm f;
        QString depart;
        QString rendu = QStringLiteral("/nouveau/balance.csv");
        // The chooser receives the field's current path as its starting point and returns the
        // chosen file; an empty result means the choice was cancelled.
        f.ChoisirFichier = [&](const QString& d) {
            depart = d;
            return rendu;
        };
        f.Prepare(Options::PageDonnees);
        Bouton(&f, "ChoixSourcePoids")->click();
        QCOMPARE(depart, QStringLiteral("/ancien/poids.csv"));
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("SourcePoids"))->text(), rendu);
        // The field changes at once, but the record waits for OK.
        QCOMPARE(TS().SourcePoids, QStringLiteral("/ancien/poids.csv"));
        // A cancelled choice keeps the field.
        rendu.clear();
        Bouton(&f, "ChoixSourcePoids")->click();
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("SourcePoids"))->text(), QStringLiteral("/nouveau/balance.csv"));
        f.accept();
        QCOMPARE(TS().SourcePoids, QStringLiteral("/nouveau/balance.csv"));
    }

    // With the voice application the settings word is rewritten (other bits
    // cleared) and the phone marked to be told; otherwise it is left alone.
    void motSonavrel_data()
    {
        QTest::addColumn<int>("application");
        QTest::addColumn<int>("avant");
        QTest::addColumn<int>("apres");
        QTest::addColumn<bool>("informer");
        // 2933 is 0xB75. With the voice application it becomes 0x275, losing 0x900, and because
        // the word changed the phone is marked to be told. 0x2F5 has none of those bits, so
        // nothing changes and no flag is set. Other applications leave the word as it is.
        QTest::newRow("voice, other bits cleared") << 1 << 2933 << (2933 & ~0x900) << true;
        QTest::newRow("voice, nothing changed") << 1 << 0x2F5 << 0x2F5 << false;
        QTest::newRow("Quillaro: the word stays") << 2 << 2933 << 2933 << false;
        QTest::newRow("no phone: the word stays") << 0 << 1013 << 1013 << false;
    }
    void motSonavrel()
    {
        QFETCH(int, application);
        QFETCH(int, avant);
        QFETCH(int, apres);
        QFETCH(bool, informer);
        ScriptedDialogue ui;
        TS().UseMobil = quint8(application);
        TS().Sonavrel = quint16(avant);
        TOptionForm f;
        f.Prepare(Options::PageTelephone);
        f.accept();
        QCOMPARE(int(TS().Sonavrel), apres);
        QCOMPARE(TelephoneAInformer(), informer);
        // The form's own TelephoneModifie flag matches the global flag.
        QCOMPARE(f.TelephoneModifie, informer);
    }

    void nouvelleApplication()
    {
        ScriptedDialogue ui;
        TS().UseMobil = 0;
        TOptionForm f;
        f.Prepare(Options::PageTelephone);
        f.findChild<QGroupBox*>(QStringLiteral("UseMobil"))->findChildren<QRadioButton*>().at(2)->click();
        f.accept();
        // Changing the application is enough to mark the phone to be told, even when it is not the
        // voice application.
        QCOMPARE(int(TS().UseMobil), 2);
        QVERIFY(TelephoneAInformer());
    }

    void parDefaut_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("ok");
        // Non leaves the form as it was. Oui fills the controls with factory values, which reach
        // the record only with OK, not with Annuler.
        QTest::newRow("Non") << int(RepNon) << true;
        QTest::newRow("Oui then Annuler") << int(RepOui) << false;
        QTest::newRow("Oui then OK") << int(RepOui) << true;
    }
    void parDefaut()
    {
        QFETCH(int, reponse);
        QFETCH(bool, ok);
        ScriptedDialogue ui;
        TS().Apiculteur = QStringLiteral("DUPONT");
        TS().Conditions = 0;
        TS().Criteres = {0, 0, 0};
        TS().DureeIncubation = 12;
        TS().AutresMiels = QStringLiteral("Lierre");
        TS().LegendeRemplissage = {QStringLiteral("Titre"), QStringLiteral("$0000FF Reine encagée")};
        TS().Piles = {QStringLiteral("H1"), QString(), QStringLiteral("H3"), QString(), QString(), QString()};
        // A full copy of the record is kept to compare the fields the reset must leave alone, or
        // must keep when the reset is cancelled.
        const TSettings avant = TS();
        TOptionForm f;
        f.Prepare(Options::PageAlertes);
        // The answer is queued before the click, because the button asks its question inside the
        // click.
        ui.repond(reponse);
        Bouton(&f, "ParDefaut")->click();
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("La configuration actuelle de Tavorin sera perdue.\rLes remarques et "
                                                   "modèles seront conservés.\r\rContinuer ?"));
        const bool usine = reponse == RepOui;
        QCOMPARE(f.findChild<QCheckBox*>(QStringLiteral("Conditions4"))->isChecked(), usine);
        QCOMPARE(f.findChild<QComboBox*>(QStringLiteral("Critere0"))->currentIndex(), usine ? 3 : 0);
        // Index 4 is the factory value of 15 days and index 1 the 12 set above, the same days
        // minus 11 as in Cases.
        QCOMPARE(f.findChild<QComboBox*>(QStringLiteral("DureeIncubation"))->currentIndex(), usine ? 4 : 1);
        QCOMPARE(f.findChild<QPlainTextEdit*>(QStringLiteral("Apiculteur"))->toPlainText(), QStringLiteral("DUPONT"));
        // The record waits for "OK".
        QCOMPARE(int(TS().Conditions), 0);
        if (ok)
            f.accept();
        else
            f.reject();
        const bool applique = usine && ok;
        // The factory values: 255 ticks all eight alert bits, criteria 3, 2, 1, 15 days, no extra
        // honeys, the factory fill legend and "?" for the hives on test.
        QCOMPARE(int(TS().Conditions), applique ? 255 : 0);
        QCOMPARE(TS().Criteres, applique ? (std::array<quint8, 3>{3, 2, 1}) : avant.Criteres);
        QCOMPARE(int(TS().DureeIncubation), applique ? 15 : 12);
        QCOMPARE(TS().AutresMiels, applique ? QString() : QStringLiteral("Lierre"));
        QCOMPARE(TS().LegendeRemplissage, applique ? LegendeRemplissageUsine() : avant.LegendeRemplissage);
        QCOMPARE(TS().RuchesEnTest, applique ? QStringLiteral("?") : avant.RuchesEnTest);
        // Kept by the reset: the people and the supers stock.
        QCOMPARE(TS().Apiculteur, QStringLiteral("DUPONT"));
        QCOMPARE(TS().Piles, avant.Piles);
    }

    void remarques()
    {
        ScriptedDialogue ui;
        const QString fichier = FichierRemarques();
        // The file is written in the code page with CR LF line ends, the form in which the form
        // reads and writes it.
        QVERIFY(Ecrire(fichier, QStringLiteral("Couvain\r\n  &Plaques de couvain\r\nReine\r\n  Vue\r\n")));
        TOptionForm f;
        f.Prepare(Options::PageRemarques);
        auto* texte = f.findChild<TrbRe*>(QStringLiteral("Remarques"));
        QCOMPARE(texte->GetText().trimmed(), QStringLiteral("Couvain\r\n  &Plaques de couvain\r\nReine\r\n  Vue"));
        // Loading the file does not count as an edit.
        QVERIFY(!f.RemarquesModifiees);

        // Edited then cancelled: the file stays.
        texte->moveCursor(QTextCursor::End);
        QTest::keyClicks(texte, QStringLiteral("  Oeuf"));
        QVERIFY(f.RemarquesModifiees);
        f.reject();
        QCOMPARE(Lire(fichier), QStringLiteral("Couvain\r\n  &Plaques de couvain\r\nReine\r\n  Vue\r\n"));

        // Edited then OK: written in the code page with CR LF.
        f.Prepare(Options::PageRemarques);
        texte->moveCursor(QTextCursor::End);
        // Œ is outside Latin-1 but present in the Windows-1252 code page as byte 0x8C, which the
        // check below finds before "uf".
        texte->textCursor().insertText(QStringLiteral("  Œuf"));
        QVERIFY(f.RemarquesModifiees);
        f.accept();
        QFile brut(fichier);
        QVERIFY(brut.open(QIODevice::ReadOnly));
        const QByteArray octets = brut.readAll();
        QVERIFY2(octets.startsWith("Couvain\r\n  &Plaques de couvain\r\nReine\r\n  Vue\r\n  \x8C" "uf"), octets.constData());
        // Every line feed must be preceded by a carriage return, so the count of \n equals the
        // count of \r\n.
        QCOMPARE(octets.count('\n'), octets.count("\r\n"));
        const QList<TRubriqueRemarques> menu = LitMenuRemarques(Lire(fichier));
        QCOMPARE(menu.size(), 2);
        // Unindented lines are headings and indented lines are their entries, so Reine now holds
        // Vue and Œuf.
        QCOMPARE(menu.at(1).entrees, QStringList({QStringLiteral("Vue"), QStringLiteral("Œuf")}));
        // Writing the file on OK clears the edited flag.
        QVERIFY(!f.RemarquesModifiees);
    }

    void remarquesMenu()
    {
        ScriptedDialogue ui;
        const QString fichier = FichierRemarques();
        // The factory menu sits in the program's models folder and the user's menu in the data
        // folder. Each gets distinct text so the editor shows which one was loaded.
        const QString usine = CheminFixe(CheminModelesUsine(), QStringLiteral("Remarques.txt"));
        QVERIFY(Ecrire(fichier, QStringLiteral("Mienne\r\n  une\r\n")));
        QVERIFY(Ecrire(usine, QStringLiteral("Origine\r\n  deux\r\n")));
        TOptionForm f;
        f.Prepare(Options::PageRemarques);
        auto* texte = f.findChild<TrbRe*>(QStringLiteral("Remarques"));
        // Actions are looked up by their text, mnemonic & included. The lookup returns null when
        // an action is absent, which the first checks catch.
        auto action = [&f](const QString& t) -> QAction* {
            for (QAction* a : f.findChildren<QAction*>())
                if (a->text() == t)
                    return a;
            return nullptr;
        };
        QVERIFY(action(QStringLiteral("&Recharger")));
        QVERIFY(action(QStringLiteral("&Sauvegarder")));
        QVERIFY(action(QStringLiteral("&Initialiser")));

        // "Initialiser" answered Non: nothing.
        ui.repond(RepNon);
        action(QStringLiteral("&Initialiser"))->trigger();
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Vos modifications personnelles seront écrasées.\r\rContinuer ?"));
        QVERIFY(texte->toPlainText().startsWith(QStringLiteral("Mienne")));
        // Oui: the program's menu, written at "Sauvegarder".
        ui.repond(RepOui);
        action(QStringLiteral("&Initialiser"))->trigger();
        // Initialiser only loads the factory text into the editor. The data folder's file is
        // written by Sauvegarder, which also clears the edited flag.
        QVERIFY(texte->toPlainText().startsWith(QStringLiteral("Origine")));
        QCOMPARE(Lire(fichier), QStringLiteral("Mienne\r\n  une\r\n"));
        action(QStringLiteral("&Sauvegarder"))->trigger();
        QVERIFY(Lire(fichier).startsWith(QStringLiteral("Origine\r\n  deux")));
        QVERIFY(!f.RemarquesModifiees);
        // "Recharger" reads the data folder's file again.
        QVERIFY(Ecrire(fichier, QStringLiteral("Encore\r\n")));
        action(QStringLiteral("&Recharger"))->trigger();
        QVERIFY(texte->toPlainText().startsWith(QStringLiteral("Encore")));
        f.reject();
    }

    void legendeCouleur()
    {
        ScriptedDialogue ui;
        TS().LegendeRemplissage = LegendeRemplissageUsine();
        TOptionForm f;
        quint32 offerte = 1;
        int appels = 0;
        // The colour chooser is replaced: it records the colour offered, counts its calls, puts
        // 0x123456 into the reference and returns true as if the user had accepted.
        f.ChoisirCouleur = [&](quint32& c) {
            offerte = c;
            ++appels;
            c = 0x123456;
            return true;
        };
        f.Prepare(Options::PageAttribut);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* legende = f.findChild<TrbRe*>(QStringLiteral("LegendeRemplissage"));
        // value returns an empty string past the last line, so a missing line fails the comparison
        // instead of crashing.
        auto ligne = [legende](int n) { return legende->GetText().split(QStringLiteral("\r\n")).value(n); };
        // The point of the view showing column colonne of line n.
        auto point = [legende](int n, int colonne) {
            const QTextBlock b = legende->document()->findBlockByNumber(n);
            QTextCursor c(b);
            c.setPosition(b.position() + PositionAffichee(b, colonne));
            // The point is moved 2 pixels right of the caret's centre so the click falls inside
            // the character at that column rather than on its left edge.
            return legende->cursorRect(c).center() + QPoint(2, 0);
        };
        // A click in the label: no colour choice.
        QTest::mouseClick(legende->viewport(), Qt::LeftButton, {}, point(2, 12));
        QCOMPARE(appels, 0);
        // A click on the colour code: the chooser, on the line's colour.
        QTest::mouseClick(legende->viewport(), Qt::LeftButton, {}, point(2, 3));
        QCOMPARE(appels, 1);
        QCOMPARE(offerte, 0x68FB98u);
        QCOMPARE(ligne(2), QStringLiteral("$123456 Source greffage (dynamisme)"));
        // A key typed in the colour zone of another line chooses too.
        const QTextBlock b4 = legende->document()->findBlockByNumber(4);
        QTextCursor c4(b4);
        // Column 1 lies inside the $ code, so a typed key opens the chooser instead of inserting a
        // letter.
        c4.setPosition(b4.position() + PositionAffichee(b4, 1));
        legende->setTextCursor(c4);
        QTest::keyClick(legende, Qt::Key_A);
        QCOMPARE(appels, 2);
        QCOMPARE(ligne(4), QStringLiteral("$123456 Traitement varroase en cours"));
        // The title refuses keys in its first 36 characters.
        const QTextBlock titre = legende->document()->firstBlock();
        QTextCursor t(titre);
        t.setPosition(titre.position() + PositionAffichee(titre, 6));
        legende->setTextCursor(t);
        // Letters, Backspace and Return at column 6 are all refused: the title line stays as it
        // was and the chooser is not called.
        QTest::keyClicks(legende, QStringLiteral("zz"));
        QTest::keyClick(legende, Qt::Key_Backspace);
        QTest::keyClick(legende, Qt::Key_Return);
        QCOMPARE(ligne(0), QStringLiteral("* Légende des couleurs de remplissage"));
        QCOMPARE(appels, 2);
        // After its 36 characters, typing is free.
        t.movePosition(QTextCursor::EndOfBlock);
        legende->setTextCursor(t);
        QTest::keyClicks(legende, QStringLiteral(" !"));
        QCOMPARE(ligne(0), QStringLiteral("* Légende des couleurs de remplissage !"));

        f.accept();
        QCOMPARE(TS().LegendeRemplissage.value(0), QStringLiteral("* Légende des couleurs de remplissage !"));
        QCOMPARE(TS().LegendeRemplissage.value(2), QStringLiteral("$123456 Source greffage (dynamisme)"));
        QCOMPARE(TS().LegendeRemplissage.size(), 6);
        QCOMPARE(TS().CouleursRemplissage.value(2), 0x123456u);
        QCOMPARE(TS().CouleursRemplissage.value(4), 0x123456u);
        QCOMPARE(TS().CouleursRemplissage.value(1), 0x55D0FFu);
        QCOMPARE(TS().NbRemplissage, 6);
    }

    void legendeInitialiser()
    {
        ScriptedDialogue ui;
        TS().LegendeRemplissage = {QStringLiteral("Mes couleurs"), QStringLiteral("$00FF00 Vert")};
        TS().LegendeContour = {QStringLiteral("Contours"), QStringLiteral("$FF0000 Bleu")};
        TOptionForm f;
        f.Prepare(Options::PageAttribut);
        // Initialiser replaces only the fill legend in the form, and OK then stores it.
        Bouton(&f, "InitialiserLegende")->click();
        f.accept();
        QCOMPARE(TS().LegendeRemplissage, LegendeRemplissageUsine());
        // Only the fill legend comes back.
        QCOMPARE(TS().LegendeContour, QStringList({QStringLiteral("Contours"), QStringLiteral("$FF0000 Bleu")}));
        // The contour colours are recomputed from the kept codes: the title line gives 0 and
        // "$FF0000" gives 0xFF0000.
        QCOMPARE(TS().CouleursContour, QList<quint32>({0u, 0xFF0000u}));
    }

    void piles_data()
    {
        QTest::addColumn<QString>("pasRangees");
        QTest::addColumn<int>("nouveau");
        QTest::addColumn<bool>("possible");
        // pasRangees fills the sixth entry of Piles, which lists the supers not put away. An empty
        // entry or one of commas only counts as none; any super there locks the number of piles.
        QTest::newRow("all put away: 5 to 3") << QString() << 3 << true;
        QTest::newRow("all put away: 5 to 7") << QString() << 7 << true;
        QTest::newRow("commas only count as empty") << QStringLiteral(",,") << 6 << true;
        QTest::newRow("a super not put away") << QStringLiteral("H9.12") << 3 << false;
    }
    void piles()
    {
        QFETCH(QString, pasRangees);
        QFETCH(int, nouveau);
        QFETCH(bool, possible);
        ScriptedDialogue ui;
        TS().ColonnesDeHaussses = 5;
        TS().Piles = {QStringLiteral("A,B"), QString(), QString(), QString(), QStringLiteral("E"), pasRangees};
        // Saving first puts the starting stock in the file, so the reload at the end shows what OK
        // wrote.
        QVERIFY(SauveConfig());
        TOptionForm f;
        f.Prepare(Options::PageDonnees);
        auto* piles = f.findChild<QSpinBox*>(QStringLiteral("ColonnesDeHaussses"));
        QCOMPARE(piles->value(), 5);
        QCOMPARE(piles->isEnabled(), possible);
        QCOMPARE(piles->toolTip(),
                 possible ? QString() : QStringLiteral("Inaccessible maintenant car toutes les hausses ne sont pas rangées"));
        // setValue changes even a disabled spin box, so the record staying at 5 shows that OK
        // ignores the value while supers are out.
        piles->setValue(nouveau);
        f.accept();
        if (!possible) {
            QCOMPARE(int(TS().ColonnesDeHaussses), 5);
            QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
            return;
        }
        QCOMPARE(int(TS().ColonnesDeHaussses), nouveau);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le nombre de piles de hausses est modifié.\r\rIl faudra les réorganiser."));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).first().kind, int(MsgAvertissement));
        // No super is lost: those of dropped piles are "Pas rangées".
        QCOMPARE(TS().Piles.value(0), QStringLiteral("A,B"));
        // Going from 5 piles to 3 drops piles 3 and 4. "E" from pile 4 lands at index 3, the entry
        // right after the three piles. With 7 piles, "E" stays in pile 4.
        if (nouveau < 5)
            QCOMPARE(TS().Piles.value(nouveau), QStringLiteral("E"));
        else
            QCOMPARE(TS().Piles.value(4), QStringLiteral("E"));
        // The stock is in the file at once.
        ReinitialiseTS();
        QVERIFY(ChargeConfig());
        QCOMPARE(int(TS().ColonnesDeHaussses), nouveau);
    }

    // The wintering pickers offer the days of each month, February with 29.
    void moisJour()
    {
        ScriptedDialogue ui;
        // Starting on 29 February shows that the February list offers a 29th day.
        TS().DebutHiver = Options::CodeMoisJour(2, 29);
        TOptionForm f;
        f.Prepare(Options::PageHivernage);
        auto* debut = f.findChild<QGroupBox*>(QStringLiteral("DebutHiver"));
        auto* mois = debut->findChild<QComboBox*>(QStringLiteral("mois"));
        auto* jour = debut->findChild<QComboBox*>(QStringLiteral("jour"));
        QCOMPARE(mois->count(), 12);
        QCOMPARE(jour->count(), 29);
        QCOMPARE(jour->currentIndex(), 28);
        // The day index is kept across a month change when that day exists: the 29th in April,
        // then the 30th when going from April to June.
        mois->setCurrentIndex(3);  // April: the 29th stays
        QCOMPARE(jour->count(), 30);
        QCOMPARE(jour->currentIndex(), 28);
        jour->setCurrentIndex(29);
        mois->setCurrentIndex(5);  // June 30
        QCOMPARE(jour->currentIndex(), 29);
        QCOMPARE(debut->toolTip(), QStringLiteral("Hiver sur deux années si la date de début est postérieure à la date de fin"));
        f.accept();
        // The stored code puts the month shifted by 5 above the day: 6 << 5 | 30 for 30 June.
        QCOMPARE(int(TS().DebutHiver), 6 << 5 | 30);
    }
};

TAVORIN_TEST(TestOptionForm)
#include "TestOptionForm.moc"
