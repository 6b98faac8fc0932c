// On a high-density screen (run again by ctest with QT_SCALE_FACTOR=2) the
// message window keeps every text inside its control, whatever its kind.
#include "Debordements.h"
#include "Modal.h"
#include "TestRegistry.h"
#include "core/Dialogue.h"
#include "dialogs/FenetresDialogue.h"

#include <QTest>

// Each kind of message is shown with a long accented text and a title. The window's pixel ratio
// and the list of overflowing texts are read while it is open.
class TestEchelle : public QObject {
    Q_OBJECT
    FenetresDialogue m_fenetres;

private slots:
    void initTestCase() { InstalleUi(&m_fenetres); }
    void cleanupTestCase() { InstalleUi(nullptr); }

    void fenetreDeMessage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("information") << int(MsgInformation);
        QTest::newRow("question") << int(MsgQuestion);
        QTest::newRow("avertissement") << int(MsgAvertissement);
        QTest::newRow("erreur") << int(MsgErreur);
        QTest::newRow("question avec annuler") << int(MsgQuestionAnnuler);
    }
    void fenetreDeMessage()
    {
        QFETCH(int, kind);
        QStringList depassent;
        double echelle = 0;
        SurModal([&](QWidget* m) {
            echelle = m->devicePixelRatioF();
            depassent = TextesQuiDepassent(*m);
            // Escape closes most kinds but leaves the information window open, so close() follows
            // whenever the window is still visible.
            QTest::keyClick(m, Qt::Key_Escape);
            if (m->isVisible())
                m->close();
        });
        Ui().Message(kind, QStringLiteral("La ruche « Très grande ruche de la prairie » a été déplacée.\r"
                                          "Enregistrer les modifications du rucher avant de fermer ?"),
                     QStringLiteral("Rucher des Tilleuls"));
        // Without QT_SCALE_FACTOR the expected ratio is 1, so the plain run checks the same texts
        // at normal density.
        QCOMPARE(echelle, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        QVERIFY2(depassent.isEmpty(), qPrintable(depassent.join(QLatin1Char('\n'))));
    }
};

TAVORIN_TEST(TestEchelle)
#include "TestEchelle.moc"
