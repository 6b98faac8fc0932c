// The message import window, offscreen: paste, preview, store, and
// "Annuler et fermer" after the message opened another apiary.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "exchange/ImportForm.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace {

// Builds an in-memory apiary with two hives, R1 and T3, owned by the caller.
std::unique_ptr<TOBox> Rucher(const QString& nom)
{
    auto box = std::make_unique<TOBox>();
    box->Nom = nom;
    for (const char* r : {"R1", "T3"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(r);
        f->cTyp = QLatin1Char('R');
        // PlaceEnOrdre adds each hive to the box's ordered list.
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

// Visit count for the hive named nom, or -1 when the box has no such hive, which keeps a missing
// hive apart from one without visits.
int Visites(TOBox& box, const char* nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == QLatin1String(nom))
            return f->Visites.Count();
    return -1;
}

} // namespace

class TestImportForm : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Shared state and the date are reset before every test.
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    void collerVoirEnregistrer()
    {
        ScriptedDialogue ui;
        auto box = Rucher(QStringLiteral("Rucher du bois"));
        TImportForm f;
        // Courant supplies the apiary the form treats as current.
        f.Courant = [&box] { return box.get(); };
        f.Go();
        // The store button stays disabled until a message has been treated.
        QVERIFY(!f.bEnreg->isEnabled());
        QVERIFY(f.reImport->GetText().contains(QStringLiteral("Cliquer le bouton \"Coller et traiter\"")));
        // The message is picked out of surrounding text and CRLF lines; the preview shows
        // "Rucher_du_bois" with spaces, the current apiary's name.
        f.Traite(QStringLiteral("Visite:\r\n{b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`}\r\n"));
        QVERIFY(f.bEnreg->isEnabled());
        const QString apercu = f.ImportMemo->GetText();
        QVERIFY2(apercu.contains(QStringLiteral("Visite de \"Rucher du bois\" le 15/3/2024")), qPrintable(apercu));
        QVERIFY(apercu.contains(QStringLiteral(" Colonies R1 T3 ")));
        QCOMPARE(Visites(*box, "R1"), 0); // the preview stores nothing
        // Storing adds one visit to each hive of the group.
        f.Enregistrer();
        QCOMPARE(Visites(*box, "R1"), 1);
        QCOMPARE(Visites(*box, "T3"), 1);
        QVERIFY(f.reImport->GetText().contains(QStringLiteral("Visite de T3 enregistrée")));
        // After storing, bAutre is enabled for a further import.
        QVERIFY(f.bAutre->isEnabled());
    }

    void texteSansCode()
    {
        ScriptedDialogue ui;
        auto box = Rucher(QStringLiteral("Rucher du bois"));
        TImportForm f;
        f.Courant = [&box] { return box.get(); };
        f.Go();
        f.Traite(QStringLiteral("Bonjour"));
        // Text without any message raises a dialogue, whose text ScriptedDialogue records.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucun texte pertinent n'a été trouvé dans le presse-papier\r\rImpossible de continuer"));
        // A message without its date is reported inside the form instead, and storing stays
        // disabled.
        f.Traite(QStringLiteral("{[R1]s4}"));
        QVERIFY(f.reImport->GetText().contains(QStringLiteral("Erreur : Date non trouvée")));
        QVERIFY(!f.bEnreg->isEnabled());
    }

    // The message names another apiary, which opens; cancelling takes
    // its new visit back, and leaves the first apiary as it was.
    void annulerApresAutreRucher()
    {
        ScriptedDialogue ui;
        auto a = Rucher(QStringLiteral("Les Prés"));
        auto b = Rucher(QStringLiteral("Bois"));
        TImportForm f;
        f.Courant = [&a] { return a.get(); };
        // OuvreRucher opens an apiary by name; only "Bois" exists here.
        f.OuvreRucher = [&b](const QString& nom) { return nom == QStringLiteral("Bois") ? b.get() : nullptr; };
        f.Go();
        ui.repond(RepOui); // the coordinates, asked again by the storing pass
        // Second queued answer, for the storing pass.
        ui.repond(RepOui);
        // The message names Bois with coordinates 45.5 and 4.25, so the visit goes to b and not to
        // the current apiary a.
        f.Traite(QStringLiteral("{b15/03/24aBois:45.5,4.25`[R1]s4}"));
        QVERIFY(f.bEnreg->isEnabled());
        f.Enregistrer();
        QCOMPARE(Visites(*b, "R1"), 1);
        QCOMPARE(Visites(*a, "R1"), 0);
        // Storing also set b's latitude from the message.
        QCOMPARE(b->Lat, 45.5f);
        // Cancelling removes b's new visit, puts its latitude back to zero and hides the form.
        f.AnnulerEtFermer();
        QCOMPARE(Visites(*b, "R1"), 0);
        QCOMPARE(b->Lat, 0.0f);
        QVERIFY(!f.isVisible());
    }

    // The other apiary was closed before the cancel: it is left alone (its
    // document is gone), the current one keeps its state.
    void annulerApresFermeture()
    {
        ScriptedDialogue ui;
        auto a = Rucher(QStringLiteral("Les Prés"));
        auto b = Rucher(QStringLiteral("Bois"));
        TImportForm f;
        f.Courant = [&a] { return a.get(); };
        f.OuvreRucher = [&b](const QString& nom) { return nom == QStringLiteral("Bois") ? b.get() : nullptr; };
        // DocumentOuvert tells whether an apiary's document is still open; once b is reset the
        // guard makes it false for b's former pointer.
        f.DocumentOuvert = [&a, &b](const TOBox* box) { return box == a.get() || (b && box == b.get()); };
        f.Go();
        ui.repond(RepOui);
        ui.repond(RepOui);
        f.Traite(QStringLiteral("{b15/03/24aBois:45.5,4.25`[R1]s4}"));
        f.Enregistrer();
        QCOMPARE(Visites(*b, "R1"), 1);
        // Destroying b stands for its closed document, which AnnulerEtFermer must then leave
        // alone.
        b.reset();
        f.AnnulerEtFermer();
        // The current apiary a keeps its state: still no visit on R1.
        QCOMPARE(Visites(*a, "R1"), 0);
        QVERIFY(!f.isVisible());
    }
};

TAVORIN_TEST(TestImportForm)
#include "TestImportForm.moc"
