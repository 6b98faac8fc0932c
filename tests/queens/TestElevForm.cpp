// The queen-rearing window, offscreen: opening shows without writing,
// validating writes once with its step, a hive gone is never written.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "settings/Config.h"
#include "queens/ElevForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

TFigure* Ruche(TOBox& b, const QString& nom, quint16 marque, quint16 drapeaux = 0, bool garde = false)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->BlocReine[RnElevage] = marque;
    F->BlocReine[RnDrapeaux] = drapeaux;
    F->BlocReine[RnEtat] = 1;
    F->PropRuche[ProprieteGardeReine] = garde ? 1 : 0;
    b.Ruches.Ajoute(F);
    return F;
}

void EcritModele(const QString& nom, const QString& texte)
{
    QDir().mkpath(CheminModeles());
    QFile f(CheminModeles() + nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp1252::Encode(texte));
}

} // namespace

class TestElevForm : public QObject {
    Q_OBJECT
private slots:
    void fenetre()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        FixeDate(2025, 5, 25);
        TS().DureeIncubation = 15;
        EcritModele(QStringLiteral("GR.txt"), QStringLiteral(" Remérer\r\nJ+0 : Transfert des CRs\r\n"));
        EcritModele(QStringLiteral("GA.txt"), QStringLiteral("J+1 : Nourrir les EAs\r\n"));
        TOBox b;
        // A rearing in progress, requeening (bits 6-7 = 1), incubator,
        // over a virgin F2 queen; the breeder keeps its queen.
        TFigure* E1 = Ruche(b, QStringLiteral("E1"), J(2025, 5, 20), 0x0A | 0x20 | 0x40, true);
        TFigure* E2 = Ruche(b, QStringLiteral("E2"), MarqueElevageSansDate);
        TFigure* R3 = Ruche(b, QStringLiteral("R3"), 0);
        const auto bloc = E1->BlocReine;

        ScriptedDialogue ui;
        TElevForm f;
        QVERIFY(f.Go(&b, E1));
        // Opening shows and writes nothing.
        QVERIFY(!b.Modified);
        QCOMPARE(b.iUndo(), 0);
        QVERIFY(E1->BlocReine == bloc);
        QCOMPARE(f.windowTitle(), QStringLiteral("Elevage de reine sur E1"));
        QCOMPARE(f.sbStatut->currentMessage(), QStringLiteral("Elevage en cours dans E1"));
        QCOMPARE(f.lbIncub->text(), QStringLiteral("15 jours"));
        QCOMPARE(f.rgBut->checkedId(), int(ObjRemerer));
        QVERIFY(f.cbCouveuse->isChecked());
        QVERIFY(f.cbGardeReine->isChecked());
        QCOMPARE(f.tb->value(), 4);
        QCOMPARE(f.lbJour->text(), QStringLiteral("J : mardi 20 Mai"));
        QCOMPARE(f.lbAFaire->text(), QStringLiteral("Transfert de larves"));
        QCOMPARE(f.imCycle->pixmap().width(), 286);
        // The incubator model is missing from the data folder and from the
        // program: an empty calendar.
        QVERIFY(f.reCalend->toPlainText().isEmpty());

        // The pointer over the development picture moves the slider.
        QMouseEvent survol(QEvent::MouseMove, QPointF(143, 10), QPointF(143, 10), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(f.imCycle, &survol);
        QCOMPARE(f.tb->value(), 8);
        QCOMPARE(f.lbAFaire->text(), QStringLiteral("Vérifier l'absence d'operculation,\ngarantie d'avoir greffé une larve de moins de 24h"));

        // Unticking the incubator validates at once: the first validation
        // asks to integrate (No here); the calendar follows the model.
        ui.repond(RepNon);
        f.cbCouveuse->setChecked(false);
        QVERIFY(ui.reponsesEpuisees());
        QCOMPARE(b.iUndo(), 1);
        QVERIFY(b.Modified);
        QCOMPARE(int(E1->BlocReine[RnDrapeaux]), 0x0A | 0x40);
        QCOMPARE(f.reCalend->toPlainText(), QStringLiteral("\t\t\tRemérer\nmardi 20 Mai : Transfert des cellules royales"));
        // The day and date before the colon in bold red.
        const QTextBlock ligne = f.reCalend->document()->findBlockByNumber(1);
        const QTextCharFormat rouge = ligne.begin().fragment().charFormat();
        QCOMPARE(ligne.begin().fragment().text(), QStringLiteral("mardi 20 Mai "));
        QCOMPARE(rouge.foreground().color(), QColor(Qt::red));
        QCOMPARE(rouge.fontWeight(), int(QFont::Bold));

        // Further validations ask nothing.
        f.rgBut->button(ObjAgrandir)->setChecked(true);
        f.bValider->click();
        QCOMPARE(b.iUndo(), 2);
        QCOMPARE(int(E1->BlocReine[RnDrapeaux]), 0x0A);
        QCOMPARE(f.reCalend->toPlainText(), QStringLiteral("mercredi 21 Mai : Nourrir les essaims artificiels"));

        // A rearing started without its date: controls ready, no date, no
        // calendar; validating without a date writes nothing.
        QVERIFY(f.Go(&b, E2));
        QVERIFY(f.dtTransfert->isEnabled());
        QCOMPARE(f.DateChoisie(), TJourDate(0));
        QCOMPARE(f.sbStatut->currentMessage(), QStringLiteral("Elevage à venir dans E2"));
        QCOMPARE(f.reCalend->toPlainText(), QStringLiteral("Cette zône recevra des exemples de calendriers."));
        f.bValider->click();
        QCOMPARE(b.iUndo(), 2);
        QCOMPARE(int(E2->BlocReine[RnElevage]), int(MarqueElevageSansDate));

        // No rearing: controls off until "Démarrer".
        QVERIFY(f.Go(&b, R3));
        QVERIFY(!f.bValider->isEnabled());
        QCOMPARE(f.DateChoisie(), TJourDate(0));
        QCOMPARE(f.sbStatut->currentMessage(), QStringLiteral("Aucun élevage n'est planifié dans R3"));
        f.bDemarrer->click();
        QVERIFY(f.bValider->isEnabled());
        QCOMPARE(f.DateChoisie(), J(2025, 5, 25));
        QCOMPARE(b.iUndo(), 2);

        // The hive leaves its apiary: nothing is written through it.
        std::unique_ptr<TFigure> parti = b.RetireRuche(R3);
        parti.reset();
        f.bValider->click();
        QCOMPARE(b.iUndo(), 2);
        QVERIFY(!f.Box);
        QVERIFY(f.isHidden());
    }

    void refus()
    {
        ExploitationTest ex;
        TS().DureeIncubation = 16;
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("E1"), J(2025, 6, 1));
        ScriptedDialogue ui;
        TElevForm f;
        QVERIFY(!f.Go(&b, F));
        QVERIFY(f.isHidden());
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("La durée d'incubation est incorrecte: 16 jours")));
    }
};

TAVORIN_TEST(TestElevForm)
#include "TestElevForm.moc"
