#pragma once
// The caging window: the cycles of queen caging of the whole exploitation
// and the calendar of the work that follows each one. Its rules are in
// Encagement.h; the cycles live in the setting "Encagement".
#include "core/JourDate.h"
#include "queens/Encagement.h"

#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;
class TOBox;
class TrbRe;

class TencagForm : public QWidget {
    Q_OBJECT
public:
    explicit TencagForm(QWidget* parent = nullptr);

    // Keeps the value for undo, builds the calendar and shows the window.
    // With a date, adds at once a cycle of those hives (joined by ",") in
    // the apiary named rucherVisite (the current one when empty).
    void Go(TJourDate date = 0, const QString& ruchesVisite = {}, const QString& rucherVisite = {});
    // Rebuilds the calendar of the apiary filtre (all when empty).
    void Construire(const QString& filtre = {});
    // "  Nouveau cycle".
    void NouveauCycle();
    // Removes the cycle of the drop-down entry i.
    void SupprimeCycle(int i);
    void EffacerTout();
    void AnnulerChangements();

    // The hive chooser (question W): the apiary and the names joined by
    // ","; "_" when cancelled.
    std::function<QString(QString& rucher)> ChoixRuches;
    // The current apiary document, none when no apiary is open.
    std::function<TOBox*()> Courant;
    // The document of an apiary, opened when needed; none when it cannot be.
    std::function<TOBox*(const QString& rucher)> DocumentRucher;
    // The exploitation tree after visits were written.
    std::function<void()> Rafraichir;

    // ---- State ----------------------------------------------------------------
    QString backup;
    QString nfEncag;
    TJourDate dt = 0;
    QString rch;
    TJourDate dat = 0;
    QString rucher;
    QString ruches;
    QString filtre;
    TCalendrierEncag calendrier;

    // ---- Controls (read by the tests) ------------------------------------------
    TrbRe* reEncag = nullptr;
    QPushButton* bNouveau = nullptr;
    QPushButton* bSupprimer = nullptr;
    QPushButton* bImprimer = nullptr;
    QPushButton* bExporter = nullptr;
    QPushButton* bFermer = nullptr;
    QMenu* menuSupprimer = nullptr;
    QMenu* menuTexte = nullptr;

private:
    QString NomCourant() const;
    // Appends the cycle dat / rucher / ruches, rebuilds, offers colouring.
    void AjouteCycle();
    void MenuTexte(const QPoint& p);
};
