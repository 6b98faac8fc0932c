// The information window: its caption and toolbar, the heading and body for
// the summary, the queen and the attributes, the add mode following the
// current hive, its height and place, the status on first showing, "&Ok".
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "hives/Informations.h"
#include "hives/InfosForm.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "reports/RichTextView.h"

#include <QAction>
#include <QTest>

namespace {

// The hive's kind is left as the constructor sets it, and the hive is appended without ordered
// placement, with one visit on d.
TFigure* Ruche(TOBox& b, const QString& nom, TJourDate d)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    F->Visites.PlaceEnOrdre(v);
    b.DatesVisit.PlaceEnOrdre(d);
    b.Ruches.Ajoute(F);
    return F;
}

// Day date built by hand: years since 2000, month, day.
TJourDate Jour(int an, int mois, int jour)
{
    // The year fills bits 9 and up, the month bits 5 to 8 and the day the low 5 bits: Jour(2025,
    // 5, 1) = (25 << 9) | (5 << 5) | 1 = 12800 + 160 + 1 = 12961.
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

// Holds the document, a main window and the information window as its child. The callbacks capture
// this, so a Fixture must not be copied or moved once built.
struct Fixture {
    TOBox doc;
    QWidget principale;
    TInfosForm* infos;
    QList<QPair<int, QString>> statuts;
    TFigure* R1;
    TFigure* R2;
    Fixture()
    {
        doc.Nom = QStringLiteral("Bois");
        R1 = Ruche(doc, QStringLiteral("R1"), Jour(2025, 5, 1));
        R2 = Ruche(doc, QStringLiteral("R2"), Jour(2025, 5, 8));
        // The main window follows the current hive like this.
        doc.NouvelleCourante = [this](TFigure*, TFigure*, bool) { infos->Suit(); };
        // A known main-window geometry lets the placement check work out the expected top.
        principale.setGeometry(0, 0, 700, 900);
        infos = new TInfosForm(&principale);
        // The window reaches the document and reports its status only through these two functions.
        infos->Document = [this] { return &doc; };
        infos->Statut = [this](int code, const QString& extra) { statuts.append({code, extra}); };
    }
    // The plain text shown in the area, where the hive marker "~" no longer appears.
    QString Texte() const { return infos->Zone()->toPlainText(); }
};

} // namespace

class TestInfosForm : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        FixeDate(2025, 6, 15);
        // Index 1 of each legend is the label that a fill or outline id of 1 picks, here
        // "Traitement varroa" for the fill.
        TS().LegendeRemplissage = {QStringLiteral("Remplissage"), QStringLiteral("$0000FF Traitement varroa")};
        TS().LegendeContour = {QStringLiteral("Contour"), QStringLiteral("$FF0000 Reine marquée")};
    }

    void fenetre()
    {
        Fixture f;
        QCOMPARE(f.infos->windowTitle(), QStringLiteral("Information"));
        QVERIFY(f.infos->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(f.infos->windowFlags() & Qt::WindowCloseButtonHint));
        // The window's opacity is 200 out of 255.
        QCOMPARE(qRound(f.infos->windowOpacity() * 255), 200);
        QVERIFY(f.infos->ModeAjout()->isCheckable());
        QCOMPARE(f.infos->ModeAjout()->toolTip(),
                 QStringLiteral("Ajouter les infos en déplaçant le pointeur sur d'autres ruches"));
        QCOMPARE(f.infos->Copier()->toolTip(), QStringLiteral("Dans le presse-papier"));
        QCOMPARE(f.infos->Exporter()->toolTip(), QStringLiteral("Ouvrir avec WordPad"));
        QCOMPARE(f.infos->Imprimer()->text(), QStringLiteral("&Imprimer"));
        QVERIFY(f.infos->Zone()->isReadOnly());
    }

    void contenus_data()
    {
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("entete");
        QTest::newRow("synthèse") << 0 << QStringLiteral("Tavorin - \"Bois\" - Ruche(s)") << QStringLiteral("Ruche R1 :");
        QTest::newRow("reine") << 1 << QStringLiteral("Tavorin - \"Bois\" - Reine(s)") << QStringLiteral("Reine de R1 :");
        QTest::newRow("attributs") << 2 << QStringLiteral("Tavorin - \"Bois\" - Attribut(s)")
                                   << QStringLiteral("Attribut de R1 :");
    }
    void contenus()
    {
        QFETCH(int, quoi);
        QFETCH(QString, titre);
        QFETCH(QString, entete);
        Fixture f;
        f.R1->idRempliss = 1;
        f.principale.show();
        f.doc.SetFCour(f.R1);
        // Go shows the block of the given kind for the current hive and keeps that kind in Quoi.
        f.infos->Go(quoi);
        QVERIFY(f.infos->isVisible());
        QCOMPARE(f.infos->Quoi, quoi);
        // The shown text breaks lines with '\n', where Contenu uses '\r'.
        const QStringList lignes = f.Texte().split(QLatin1Char('\n'));
        QCOMPARE(lignes.value(0).trimmed(), titre);
        // The area shows the hive's reference without its marker.
        QCOMPARE(lignes.value(2).trimmed(), entete);
        QVERIFY(f.infos->Contenu().contains(QStringLiteral("~R1 : ")));
        QVERIFY(f.infos->Contenu().endsWith(QStringLiteral("   ") + CorpsInfos(quoi, *f.R1)));
        if (quoi == InfosAttributs)
            QVERIFY(f.Texte().contains(QStringLiteral("Traitement varroa")));
        // Height: 16 pixels a line and 100; the bottom 40 pixels above the
        // main window's.
        QCOMPARE(f.infos->height(), 16 * LignesInfos(f.infos->Contenu()) + 100);
        const QRect g = f.principale.geometry();
        // With the main window at 0,0 and 900 high, a frame of height h must get its top at 900 -
        // h - 40.
        QCOMPARE(f.infos->frameGeometry().top(), g.top() + g.height() - f.infos->frameGeometry().height() - 40);
        // Status code 99 on the first showing only.
        QCOMPARE(f.statuts.size(), 1);
        QCOMPARE(f.statuts.first().first, 99);
        QCOMPARE(f.statuts.first().second, QStringLiteral("l'Information"));
        // A second Go does not report the status again.
        f.infos->Go(quoi);
        QCOMPARE(f.statuts.size(), 1);
        // Ok closes.
        f.infos->Ok()->trigger();
        QVERIFY(!f.infos->isVisible());
    }

    // A hive with no attribute: the window stays as it was.
    void attributsAbsents()
    {
        Fixture f;
        f.principale.show();
        f.doc.SetFCour(f.R1);
        // R1 has neither fill nor outline here, so the attributes view is not shown, and below it
        // changes neither the text nor Quoi.
        f.infos->Go(InfosAttributs);
        QVERIFY(!f.infos->isVisible());
        f.infos->Go(InfosSynthese);
        const QString avant = f.Texte();
        f.infos->Go(InfosAttributs);
        QCOMPARE(f.Texte(), avant);
        QCOMPARE(f.infos->Quoi, int(InfosSynthese));
    }

    // The pointer over R1, R2 and R1 again: the window follows the current
    // hive; in add mode it holds two blocks, otherwise the last hive's.
    void suitLaRucheCourante_data()
    {
        QTest::addColumn<bool>("ajout");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("absentes");
        QTest::newRow("mode ajout") << true << QStringList{QStringLiteral("~R1 :"), QStringLiteral("~R2 :")} << QStringList{};
        QTest::newRow("sans ajout") << false << QStringList{QStringLiteral("~R1 :")} << QStringList{QStringLiteral("~R2 :")};
    }
    void suitLaRucheCourante()
    {
        QFETCH(bool, ajout);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, absentes);
        Fixture f;
        f.principale.show();
        f.doc.SetFCour(f.R1);
        f.infos->Go(InfosReine);
        // Add mode is switched on after the first queen block, so the moves to R2 and back to R1
        // add to that block, and R1 is not repeated.
        f.infos->ModeAjout()->setChecked(ajout);
        f.doc.SetFCour(f.R2);
        f.doc.SetFCour(f.R1);
        const QString texte = f.infos->Contenu();
        QCOMPARE(texte.count(QStringLiteral("Reine de ~")), presentes.size());
        // The content and the shown text both count one heading per hive; only the content keeps
        // "~".
        QCOMPARE(f.Texte().count(QStringLiteral("Reine de ")), presentes.size());
        for (const QString& r : presentes)
            QCOMPARE(texte.count(r), 1);
        for (const QString& r : absentes)
            QVERIFY(!texte.contains(r));
        // Only one title line, in both modes.
        QCOMPARE(texte.count(QStringLiteral("Tavorin - ")), 1);
        // Hidden, the window no longer follows.
        f.infos->Ok()->trigger();
        const QString ferme = f.infos->Contenu();
        f.doc.SetFCour(f.R2);
        // The content stays as it was when the window was closed.
        QCOMPARE(f.infos->Contenu(), ferme);
    }
};

TAVORIN_TEST(TestInfosForm)
#include "TestInfosForm.moc"
