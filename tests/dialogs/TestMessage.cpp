// The message window and the waiting window, through the Dialogue.
#include "Modal.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "dialogs/DelayMsgForm.h"
#include "dialogs/FenetresDialogue.h"
#include "reports/RichTextView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Each test drives the modal window from SurModal while Ui().Message blocks. It then checks what
// the lambda recorded once the call has returned.
class TestMessage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstalleUi(&m_fenetres); }
    void cleanupTestCase() { InstalleUi(nullptr); }

    void boutonsEtReponses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("boutons"); // the buttons shown
        QTest::addColumn<QString>("appui");   // a button, or "Echap"
        QTest::addColumn<int>("reponse");

        // Kinds are plain ints from 0 to 4. For a question, Enter answers Non, so Non is the
        // default button. With three buttons Escape gives Annuler; with two it gives Non.
        QTest::newRow("information") << 0 << "OK" << "OK" << int(RepOk);
        QTest::newRow("avertissement") << 2 << "OK" << "OK" << int(RepOk);
        QTest::newRow("erreur") << 3 << "OK" << "OK" << int(RepOk);
        QTest::newRow("question oui") << 1 << "Non Oui" << "Oui" << int(RepOui);
        QTest::newRow("question non") << 1 << "Non Oui" << "Non" << int(RepNon);
        QTest::newRow("question echap") << 1 << "Non Oui" << "Echap" << int(RepNon);
        QTest::newRow("question entree") << 1 << "Non Oui" << "Entree" << int(RepNon);
        QTest::newRow("trois oui") << 4 << "Non Oui Annuler" << "Oui" << int(RepOui);
        QTest::newRow("trois non") << 4 << "Non Oui Annuler" << "Non" << int(RepNon);
        QTest::newRow("trois annuler") << 4 << "Non Oui Annuler" << "Annuler" << int(RepAnnuler);
        QTest::newRow("trois echap") << 4 << "Non Oui Annuler" << "Echap" << int(RepAnnuler);
    }
    void boutonsEtReponses()
    {
        QFETCH(int, kind);
        QFETCH(QString, boutons);
        QFETCH(QString, appui);
        QFETCH(int, reponse);

        QString vus;
        SurModal([&](QWidget* m) {
            // Buttons from left to right.
            QList<QPushButton*> b = m->findChildren<QPushButton*>();
            // findChildren returns buttons in creation order, so they are sorted by x to read them
            // left to right, as the user sees them.
            std::sort(b.begin(), b.end(), [](auto* x, auto* y) { return x->x() < y->x(); });
            // Only visible buttons are named, so a button that exists but is hidden does not
            // appear in vus.
            for (QPushButton* p : b)
                if (p->isVisible())
                    vus += (vus.isEmpty() ? "" : " ") + p->objectName();
            if (appui == QLatin1String("Echap"))
                QTest::keyClick(m, Qt::Key_Escape);
            else if (appui == QLatin1String("Entree"))
                QTest::keyClick(m, Qt::Key_Return);
            else
                QTest::mouseClick(Enfant<QPushButton>(m, appui), Qt::LeftButton);
        });
        // Message returns the answer as an int only after the lambda's key or click has closed the
        // window.
        QCOMPARE(Ui().Message(kind, QStringLiteral("Le rucher existe déjà.\rLe remplacer ?")), reponse);
        QCOMPARE(vus, boutons);
    }

    void informationNeSeFermeQueParOk()
    {
        bool ouverteApresEchap = false;
        SurModal([&](QWidget* m) {
            // The information window ignores Escape and stays open until OK is clicked.
            QTest::keyClick(m, Qt::Key_Escape);
            ouverteApresEchap = m->isVisible();
            QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("OK")), Qt::LeftButton);
        });
        QCOMPARE(Ui().Message(MsgInformation, QStringLiteral("Fait")), int(RepOk));
        QVERIFY(ouverteApresEchap);
    }

    void titreEtTexte_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("barre");
        QTest::addColumn<QColor>("fond");
        // An empty title leaves the kind name after a space. A title that begins with a space
        // replaces the kind name and loses that space. Any other title is added after the kind
        // name.
        QTest::newRow("sans titre") << 3 << "" << " Erreur" << QColor(255, 0, 0);
        QTest::newRow("titre remplace") << 2 << " Alertes" << "Alertes" << QColor(255, 196, 136);
        QTest::newRow("titre ajoute") << 1 << "Rucher" << " Question Rucher" << QColor(128, 255, 254);
        QTest::newRow("information") << 0 << "" << " Information" << QColor(208, 255, 208);
    }
    void titreEtTexte()
    {
        QFETCH(int, kind);
        QFETCH(QString, titre);
        QFETCH(QString, barre);
        QFETCH(QColor, fond);
        QString lu;
        QColor couleur, texte;
        QString contenu;
        int largeur = 0;
        SurModal([&](QWidget* m) {
            auto* l = Enfant<QLabel>(m, QStringLiteral("barre"));
            lu = l->text();
            couleur = l->palette().color(QPalette::Window);
            texte = l->palette().color(QPalette::WindowText);
            auto* t = Enfant<TrbRe>(m, QStringLiteral("texte"));
            contenu = t->GetText();
            largeur = t->width();
            // Escape closes most kinds. If the window is still open, as the information kind
            // stays, OK is clicked instead.
            QTest::keyClick(m, Qt::Key_Escape);
            if (m->isVisible())
                QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("OK")), Qt::LeftButton);
        });
        // Each \r in the message becomes a line ending: GetText returns the lines joined by CR LF,
        // with one more after the last line, and the leading comma is kept.
        Ui().Message(kind, QStringLiteral(",Essaims\rfin"), titre);
        QCOMPARE(lu, barre);
        QCOMPARE(couleur, fond);
        // Text readable on the bar: near-black on light colours, white on red.
        QCOMPARE(texte, kind == 3 ? QColor(255, 255, 255) : QColor(1, 0, 0));
        QCOMPARE(contenu, QStringLiteral(",Essaims\r\nfin\r\n"));
        // The question window is at least 200 pixels wide, and the other kinds at least 100.
        QVERIFY(largeur >= (kind == 1 ? 200 : 100));
    }

    void fondNoir()
    {
        PoseTextesSurFondNoir(true);
        QColor fond, mot;
        SurModal([&](QWidget* m) {
            auto* t = Enfant<TrbRe>(m, QStringLiteral("texte"));
            fond = t->palette().color(QPalette::Base);
            QTextCursor c(t->document());
            // Moving one character forward makes charFormat report the first character's format,
            // because charFormat reads the character just before the cursor.
            c.movePosition(QTextCursor::NextCharacter);
            mot = c.charFormat().foreground().color();
            QTest::mouseClick(Enfant<QPushButton>(m, QStringLiteral("OK")), Qt::LeftButton);
        });
        Ui().Message(MsgInformation, QStringLiteral("mot"));
        // The option is cleared before the comparisons, so a failing check cannot leave it set for
        // later tests.
        PoseTextesSurFondNoir(false);
        QCOMPARE(fond, QColor(Qt::black));
        QCOMPARE(mot, QColor(0, 255, 255));
    }

    void attente()
    {
        TDelayMsgForm f;
        // Called with "R" as the third argument, the window is red, the advice label is hidden and
        // the width is 176 (22*8).
        f.Go(0, QStringLiteral("Patience"), QStringLiteral("R"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.palette().color(QPalette::Window), QColor(255, 0, 0));
        QVERIFY(!Enfant<QLabel>(&f, QStringLiteral("conseil"))->isVisible());
        QCOMPARE(f.width(), 22 * 8);
        // With "Patienter" instead, the same form turns pale green and the advice label shows that
        // text followed by "..".
        f.Go(0, QStringLiteral("Lecture"), QStringLiteral("Patienter"));
        QCOMPARE(f.palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(Enfant<QLabel>(&f, QStringLiteral("conseil"))->text(), QStringLiteral("Patienter.."));
        f.hide();
        // With a delay the window goes by itself.
        f.Go(30, QStringLiteral("OK"), {});
        QVERIFY(!f.isVisible());
        QCOMPARE(f.width(), 135);
    }

private:
    FenetresDialogue m_fenetres;
};

TAVORIN_TEST(TestMessage)
#include "TestMessage.moc"
