/*
 * Keeps one set of window entries and calls through it. Each Fenetre wrapper tests its
 * std::function and, when it is empty, does nothing or returns a none value. PoseFenetres replaces
 * the whole set at once, and EntreesNonInstallees reports the empty entries.
 */
#include "core/Fenetres.h"

#include "core/Dialogue.h"

namespace {

TFenetres& Installees()
{
    // A function-local static is built on first use, so callers from any translation unit find it
    // constructed.
    static TFenetres f;
    return f;
}

} // namespace

const TFenetres& Fenetres()
{
    return Installees();
}

void PoseFenetres(const TFenetres& fenetres)
{
    Installees() = fenetres;
}

QStringList EntreesNonInstallees()
{
    const TFenetres& f = Installees();
    QStringList manquantes;
    // An entry counts as missing when its std::function is empty; the names come out in the order
    // checked below.
    const auto verifie = [&manquantes](bool installee, const char* nom) {
        if (!installee)
            manquantes << QLatin1String(nom);
    };
    verifie(bool(f.NommageHausses), "NommageHausses");
    verifie(bool(f.Ruchette), "Ruchette");
    verifie(bool(f.Reine), "Reine");
    verifie(bool(f.ChercheRucheTransfert), "ChercheRucheTransfert");
    verifie(bool(f.Aide), "Aide");
    verifie(bool(f.TacheElevage), "TacheElevage");
    verifie(bool(f.Encagement), "Encagement");
    verifie(bool(f.Photos), "Photos");
    verifie(bool(f.ComptageVarroas), "ComptageVarroas");
    verifie(bool(f.Preferences), "Preferences");
    return manquantes;
}

void PasEncoreDisponible(const QString& quoi)
{
    // This is an information message, so under the silent dialogue it only reaches the error
    // output.
    Ui().Message(MsgInformation, quoi + QStringLiteral(" : pas encore disponible."));
}

namespace Fenetre {

void NommageHausses(TFigure& ruche, TJourDate date, int entree, bool haussette)
{
    if (Fenetres().NommageHausses)
        Fenetres().NommageHausses(ruche, date, entree, haussette);
}

void Ruchette(TFigure& source, TFigure& cible, TJourDate date, int ordre, const QString& remarque, int vides, int provisions,
              int couvain)
{
    if (Fenetres().Ruchette)
        Fenetres().Ruchette(source, cible, date, ordre, remarque, vides, provisions, couvain);
}

void Reine(TFigure& ruche)
{
    if (Fenetres().Reine)
        Fenetres().Reine(ruche);
}

TFigure* ChercheRucheTransfert(const QString& nom, TOBox*& box)
{
    // box is cleared before any entry runs, so the caller gets a null document even when no entry
    // is installed.
    box = nullptr;
    return Fenetres().ChercheRucheTransfert ? Fenetres().ChercheRucheTransfert(nom, box) : nullptr;
}

void Aide(const QString& page)
{
    if (Fenetres().Aide)
        Fenetres().Aide(page);
}

QString TacheElevage(int jour)
{
    // Without an entry the answer is an empty text, the same answer as a day that asks nothing.
    return Fenetres().TacheElevage ? Fenetres().TacheElevage(jour) : QString();
}

void Encagement(const QString& ruches, TJourDate date)
{
    if (Fenetres().Encagement)
        Fenetres().Encagement(ruches, date);
}

void Photos(const QString& titre, TFigure* ruche, TJourDate date)
{
    if (Fenetres().Photos)
        Fenetres().Photos(titre, ruche, date);
}

void ComptageVarroas(std::function<void(const QString& compte)> rendu)
{
    if (Fenetres().ComptageVarroas)
        Fenetres().ComptageVarroas(std::move(rendu));
}

void Preferences(int page, const QString& avis)
{
    if (Fenetres().Preferences)
        Fenetres().Preferences(page, avis);
}

} // namespace Fenetre
