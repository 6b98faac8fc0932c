#pragma once
// The windows that logic asks the user through, beyond the five common
// ones of Dialogue: each entry opens a window of another part of the
// program (the supers naming after a visit, the nucleus and queen windows,
// the hive chooser across apiaries, a help page…). The main window installs
// every entry in one place; an entry whose window is not built yet shows
// "… : pas encore disponible." there. Logic calls the entries through the
// methods below: an entry nobody installed (logic tests) does nothing.
#include "core/JourDate.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFigure;
class TOBox;

struct TFenetres {
    // Names the supers a visit placed or removed: the hive, the visit
    // date, the supers entry chosen and whether it is a small super.
    std::function<void(TFigure& ruche, TJourDate date, int entree, bool haussette)> NommageHausses;
    // Completes a colony made by a division on date (nucleus window).
    std::function<void(TFigure& source, TFigure& cible, TJourDate date, int ordre, const QString& remarque,
                       int vides, int provisions, int couvain)>
        Ruchette;
    // The queen window, on a hive that gets a new queen.
    std::function<void(TFigure& ruche)> Reine;
    // Finds a hive named in a frame transfer anywhere in the exploitation of
    // the year; box receives its document. None when not found.
    std::function<TFigure*(const QString& nom, TOBox*& box)> ChercheRucheTransfert;
    // Opens a help page of the web site (page name without ".html").
    std::function<void(const QString& page)> Aide;
    // What a queen rearing asks for on day jour (1 = the larva transfer);
    // empty when the day asks nothing.
    std::function<QString(int jour)> TacheElevage;
    // The caging window for the hives named (joined by ","), from date.
    std::function<void(const QString& ruches, TJourDate date)> Encagement;
    // The photos of a hive (or of an apiary's visit when ruche is none).
    std::function<void(const QString& titre, TFigure* ruche, TJourDate date)> Photos;
    // Counting the varroa mites on a photo; rendu, when given, receives the
    // count when the window closes after at least one mark.
    std::function<void(std::function<void(const QString& compte)> rendu)> ComptageVarroas;
    // The options window on one of its pages (see settings/ReglesOptions.h;
    // a page out of range: the page shown last), with a notice shown on
    // top when given.
    std::function<void(int page, const QString& avis)> Preferences;
};

// The installed entries.
const TFenetres& Fenetres();
// Installs every entry at once (the main window); tests reset with {}.
void PoseFenetres(const TFenetres& fenetres);
// The names of the entries nobody installed.
QStringList EntreesNonInstallees();
// The message of a window not built yet: "<quoi> : pas encore disponible."
void PasEncoreDisponible(const QString& quoi);

// Calls through the installed entries.
namespace Fenetre {
void NommageHausses(TFigure& ruche, TJourDate date, int entree, bool haussette);
void Ruchette(TFigure& source, TFigure& cible, TJourDate date, int ordre, const QString& remarque, int vides, int provisions,
              int couvain);
void Reine(TFigure& ruche);
// Without an installed entry: none (the caller looks in its own apiary).
TFigure* ChercheRucheTransfert(const QString& nom, TOBox*& box);
void Aide(const QString& page);
QString TacheElevage(int jour);
void Encagement(const QString& ruches, TJourDate date);
void Photos(const QString& titre, TFigure* ruche, TJourDate date);
void ComptageVarroas(std::function<void(const QString& compte)> rendu);
void Preferences(int page, const QString& avis = {});
} // namespace Fenetre
