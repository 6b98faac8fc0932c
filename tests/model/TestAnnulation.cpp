// Undo and redo over whole apiary images, and the current hive across them.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QFile>
#include <QTest>

namespace {

TFigure* Ajoute(TOBox& b, const QString& nom)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    b.Ruches.PlaceEnOrdre(F);
    return F;
}

QStringList Noms(const TOBox& b)
{
    QStringList l;
    for (const TFigure* F : b.Ruches.Items)
        l << F->NomR;
    return l;
}

} // namespace

class TestAnnulation : public QObject {
    Q_OBJECT
private slots:
    // Three steps, two undos, two redos: back to the newest state; one
    // more redo has nothing to do.
    void defaireRefaire()
    {
        ScriptedDialogue ui;
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        b.Do();
        Ajoute(b, QStringLiteral("R1"));
        b.Do();
        Ajoute(b, QStringLiteral("R2"));
        b.Do();
        Ajoute(b, QStringLiteral("R3"));
        QCOMPARE(b.iUndo(), 3);

        QVERIFY(b.Undo());
        QCOMPARE(Noms(b), QStringList({"R2", "R1"}));
        QVERIFY(b.Undo());
        QCOMPARE(Noms(b), QStringList({"R1"}));
        QVERIFY(b.Redo());
        QCOMPARE(Noms(b), QStringList({"R2", "R1"}));
        QVERIFY(b.Redo());
        QCOMPARE(Noms(b), QStringList({"R3", "R2", "R1"}));
        QVERIFY(ui.echanges("Message").isEmpty());
        QVERIFY(!b.Redo());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Rien à refaire.."));
        QCOMPARE(Noms(b), QStringList({"R3", "R2", "R1"}));

        QVERIFY(b.Undo());
        QVERIFY(b.Undo());
        QVERIFY(b.Undo());
        QCOMPARE(Noms(b), QStringList());
        QVERIFY(!b.Undo());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Rien à défaire.."));
        QCOMPARE(b.Nom, QStringLiteral("Bois"));
    }

    // A new step after an undo discards what could have been redone.
    void nouvelleEtapeEffaceLeRefaire()
    {
        ScriptedDialogue ui;
        TOBox b;
        b.Do();
        Ajoute(b, QStringLiteral("R1"));
        b.Do();
        Ajoute(b, QStringLiteral("R2"));
        QVERIFY(b.Undo());
        b.Do();
        Ajoute(b, QStringLiteral("T9"));
        QCOMPARE(b.nUndo(), 2);
        QVERIFY(!b.Redo());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Rien à refaire.."));
        QCOMPARE(Noms(b), QStringList({"T9", "R1"}));
        QVERIFY(b.Undo());
        QCOMPARE(Noms(b), QStringList({"R1"}));
        QVERIFY(b.Redo());
        QCOMPARE(Noms(b), QStringList({"T9", "R1"}));
    }

    // 255 steps at most: further changes are made but not recorded, and
    // the newest recorded state can still be reached again by redo.
    void limiteDe255Etapes()
    {
        ScriptedDialogue ui;
        TOBox b;
        for (int i = 0; i < 300; ++i) {
            b.Do();
            b.Lat = float(i + 1);
        }
        QCOMPARE(b.iUndo(), MaxAnnulations);
        QCOMPARE(b.Lat, 300.0f);
        QVERIFY(b.Undo());
        QCOMPARE(b.Lat, 254.0f); // the last state recorded
        QVERIFY(b.Redo());
        QCOMPARE(b.Lat, 300.0f);
        for (int i = 0; i < MaxAnnulations; ++i)
            QVERIFY(b.Undo());
        QCOMPARE(b.Lat, 0.0f);
        QVERIFY(!b.Undo());
    }

    // The current hive survives undo and redo as the hive of the same name
    // among the new objects, and is none when that hive is not there.
    void rucheCouranteSuitLesEtapes()
    {
        ScriptedDialogue ui;
        TOBox b;
        Ajoute(b, QStringLiteral("R1"));
        TFigure* r2 = Ajoute(b, QStringLiteral("R2"));
        QVERIFY(b.SetFCour(r2));
        b.Do();
        r2->ColRuche = 0x0000FF;
        b.Do();
        b.RetireRuche(r2); // deleted with the unique_ptr
        QCOMPARE(b.FCour, nullptr);
        QVERIFY(b.Undo());
        QCOMPARE(b.FCour, nullptr);
        QVERIFY(b.SetFCour(b.Ruches.GetByName(QStringLiteral("R2"))));
        QVERIFY(b.Undo());
        QVERIFY(b.FCour);
        QVERIFY(b.Ruches.Items.contains(b.FCour));
        QCOMPARE(b.FCour->NomR, QStringLiteral("R2"));
        QCOMPARE(b.FCour->ColRuche, CouleurRucheNeuve);
        QVERIFY(b.Redo());
        QCOMPARE(b.FCour->ColRuche, quint32(0x0000FF));
        QVERIFY(b.Redo());
        QCOMPARE(b.FCour, nullptr);
    }

    // Modified follows the difference with the last save, not the flag the
    // stored image carries.
    void modifieSelonLaSauvegarde()
    {
        ScriptedDialogue ui;
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        b.Do();                     // recorded unmodified
        Ajoute(b, QStringLiteral("R1"));
        QVERIFY(b.SaveToFile(f));
        b.Modified = true;
        b.Do();                     // recorded modified, same state as saved
        Ajoute(b, QStringLiteral("R2"));
        QVERIFY(b.Undo());
        QVERIFY(!b.Modified);
        QVERIFY(b.Undo());
        QVERIFY(b.Modified);
        QVERIFY(b.Redo());
        QVERIFY(!b.Modified);
        QVERIFY(b.Redo());
        QVERIFY(b.Modified);

        // Read back, the file's state is the saved one as well.
        TOBox c;
        QCOMPARE(c.LoadFromFile(f), 1);
        c.Do();
        Ajoute(c, QStringLiteral("R5"));
        c.Modified = true;
        QVERIFY(c.Undo());
        QVERIFY(!c.Modified);
        // Reading a file forgets the steps of the former content.
        QCOMPARE(c.LoadFromFile(f), 1);
        QCOMPARE(c.iUndo(), 0);

        // A file not byte for byte as this program writes it (here, bytes
        // after the image): the state read is still the saved one, and a
        // change is still one.
        QFile fichier(f);
        QVERIFY(fichier.open(QIODevice::Append));
        fichier.write("\0\0\0\0", 4);
        fichier.close();
        TOBox e;
        QCOMPARE(e.LoadFromFile(f), 1);
        e.Do();
        Ajoute(e, QStringLiteral("R6"));
        e.Modified = true;
        e.Do();
        Ajoute(e, QStringLiteral("R7"));
        QVERIFY(e.Undo());
        QVERIFY(e.Modified);
        QVERIFY(e.Undo());
        QVERIFY(!e.Modified);
    }

    // After a read, the state compared with is the file as read under the
    // bounds of that read, even where writing it back gives other bytes
    // (an attribute beyond the exploitation's, reset) and whatever the
    // bounds have become since.
    void modifieApresLectureRamenee()
    {
        ScriptedDialogue ui;
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        Ajoute(b, QStringLiteral("R1"))->idRempliss = 9;
        QVERIFY(b.SaveToFile(f));

        TOBox c;
        c.NbRemplissages = 3;
        QCOMPARE(c.LoadFromFile(f), 1);
        QCOMPARE(c.Ruches.Items.at(0)->idRempliss, quint8(0));
        QVERIFY(!c.Modified);
        c.NbRemplissages = -1;
        c.Do();
        Ajoute(c, QStringLiteral("R5"));
        c.Modified = true;
        QVERIFY(c.Undo());
        QVERIFY(!c.Modified);
        QCOMPARE(Noms(c), QStringList{QStringLiteral("R1")});
        QVERIFY(c.Redo());
        QVERIFY(c.Modified);
        QVERIFY(c.Undo());
        QVERIFY(!c.Modified);

        // Saved, the state written becomes the one compared with.
        QVERIFY(c.Redo());
        QVERIFY(c.SaveToFile(f));
        QVERIFY(c.Undo());
        QVERIFY(c.Modified);
        QVERIFY(c.Redo());
        QVERIFY(!c.Modified);
    }

    // Redrawing is asked after each step read back.
    void redessineApresChaqueEtape()
    {
        TOBox b;
        int n = 0;
        b.Redessiner = [&n] { ++n; };
        b.Do();
        b.Do();
        QVERIFY(b.Undo());
        QVERIFY(b.Redo());
        QCOMPARE(n, 2);
    }
};

TAVORIN_TEST(TestAnnulation)
#include "TestAnnulation.moc"
