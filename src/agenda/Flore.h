#pragma once
// Flowerings: the plant list (Modèles/Fleurs.txt) and the flowerings noted
// each year (Agenda/Floraisons/<yyyy>.flr), and the views that answer what
// flowered in a year, when a plant flowered and what flowers in a month.
#include <QList>
#include <QString>
#include <QStringList>

struct TCategorieFleurs {
    QString nom;
    QStringList plantes; // captions, trimmed
};

// The categories of a plant list text. Plants met before any category go
// under "Divers".
QList<TCategorieFleurs> LitListePlantes(const QString& texte);
// The same from Modèles/Fleurs.txt; empty when missing.
QList<TCategorieFleurs> ListePlantes();
QString FichierPlantes();

// The plant's name: the caption before "(", without a pollen colour, "&"
// removed, trimmed.
QString NomPlante(const QString& caption);
// "$hhhhhh " from the caption, or empty.
QString PrefixeCouleur(const QString& caption);
// The name of a .flr line (its optional colour prefix and trailing colour
// left out), empty when the line has no " : ".
QString NomLigneFloraison(const QString& ligne);

QString FichierFloraisons(int annee);
// Notes a flowering of the plant in the current year: asks the dates and
// writes the year's file. False when cancelled or not written.
bool NoteFloraison(const QString& caption);

// "15 Avril" from "15/4"; "<13>" for a month outside 1..12.
QString DateLongue(const QString& date);
// The year's lines, its year first (empty when the file is missing).
QStringList LitAnneeFloraisons(int annee);
// The years from current-4 to current whose file exists, oldest first.
QList<int> AnneesFloraisons();

QString VueAnnee(int annee);
QString VueToutes();
QString VuePlante(const QString& caption);
QString VueMois(int mois);

// A plant line given a pollen colour (0x00BBGGRR): white becomes "[BLANC]".
QString LigneAvecCouleur(const QString& ligne, quint32 couleur);
