#pragma once
// The summaries ("bilans") of the whole exploitation, read from the apiary
// files on disk: the list of apiaries, the colonies by kind, the supers,
// the queens, the supers history and the search of one super, the harvest
// of a year, the harvest synthesis over the years (HTML) and the material
// list of the workshop. Each apiary file is read into a scratch document
// that is only looked at: never saved, never current, no undo step.
#include "reports/Html.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Kinds of summary (the menu items' tags).
enum SorteBilan {
    BilanRuchers = 0,
    BilanLocalisation = 1,
    BilanHausses = 2,
    BilanReines = 4,
    BilanHistorique = 5,
    BilanRecherche = 6,
    BilanSynthese = 7,   // one year
    BilanSyntheses = 8,  // every year back to FirstYear
    BilanRecolte = 9,
    BilanMateriel = 10
};

// One slice of a pie.
struct TPart {
    QString nom;
    double valeur = 0;
    quint32 couleur = 0; // 0x00BBGGRR
};

// One pie: an apiary's (item of the chart menu) or the whole's (last).
struct TSerie {
    QString titre;
    QString rucher;       // the chart menu item, empty for the whole
    quint32 couleurAn = 0; // year colour of the menu item
    QList<TPart> parts;
};

struct TBilan {
    int Quoi = 0;
    int Annee = 0;         // two digits
    bool Ok = false;       // built (false: cancelled, or material missing)
    bool Html = false;     // the synthesis: Document holds it
    QString Titre;         // the window title
    QString Texte;         // lines separated by CR, as the text view shows them
    TslHtml Document;
    QList<TSerie> Series;  // apiaries first, then the whole
    int Lignes = 0;        // lines of the synthesis, for the window height
};

class TBilans {
public:
    // The honey kinds of the visit editor, by index.
    QStringList Miels;
    // Kind 6: the super searched.
    QString sHnC;
    // Kind 5: the year chosen (four digits; 0 all).
    int queAn = 0;
    // Run before each build: saves the open apiaries or refuses (the user
    // cancelled). None: nothing to save.
    std::function<bool()> SauverAvant;

    // Builds kind q; annee (two digits, 0 the current year) is the year of
    // the harvest and of one synthesis.
    TBilan Construire(int q, int annee = 0);

    // First year (two digits) of the synthesis over the years.
    static int FirstYear();

    // The material file: data folder + "Atelier/Materiel.txt".
    static QString CheminMateriel();
    // Its text (lines separated by CR); with reset the counts of every line
    // from the third on become 0. False when the file is missing (the user
    // is told).
    static bool LitMateriel(QString& texte, bool reset);
    static bool SauveMateriel(const QString& texte);

    // The name a text summary is exported under: the window title after
    // its first "-", without double quotes, made fit for a file name, +
    // ".rtf".
    static QString NomExport(const QString& titre);

    // The scope of a title: " de \"name\"" or " de l'exploitation", then
    // " au  " and today, or " pour //" and the year chosen.
    QString Portee() const;
};

// "12,5": thousandths of a kilogram as the summaries write them.
QString TexteKg(qint64 milliemes);
