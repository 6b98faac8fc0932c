#pragma once
// Helpers of the visit editor that hold rules but no control: the varroa
// assessment of a natural fall, the wintering period, the remarks menu file
// and the list of searched texts.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---- Varroa assessment -----------------------------------------------------
struct TEvalVarroa {
    bool visible = false;
    QString texte;        // lines separated by "\r"
    quint32 fond = 0;     // 0x00BBGGRR, 0 when nothing is judged
    quint32 encre = 0;
};
// The daily fall of count mites over days, judged against the thresholds
// of the visit's month (modeE: "Il faut", otherwise "Il a fallu").
TEvalVarroa EvalVarroa(int varroas, int jours, TJourDate date, bool apresTraitement, bool modeE);
// The three thresholds of a month 1-12: tolerable, urgent, collapse.
void SeuilsVarroa(int mois, double& tolerable, double& urgent, double& effondrement);

// ---- Wintering -------------------------------------------------------------
// The configured period (month << 5 | day codes) runs across the new year.
bool HiverChevauche();
// The date lies in the configured wintering period.
bool EnHivernage(TJourDate date);

// ---- Remarks menu ----------------------------------------------------------
struct TRubriqueRemarques {
    QString titre;
    QStringList entrees;
};
// "Modèles/Remarques.txt" of the data folder.
QString FichierRemarques();
// Reads the menu: a line starting with a blank is an entry of the last
// heading, a line starting with "*" is ignored, any other one a heading.
QList<TRubriqueRemarques> LitMenuRemarques(const QString& texte);
// The text an entry inserts (without "&").
QString TexteEntreeRemarque(const QString& entree);

// ---- Searched texts --------------------------------------------------------
// Puts texte at the top of the list, without repeats, at most 10 entries.
void AjouteRecherche(QStringList& liste, const QString& texte);

// ---- Rearing -----------------------------------------------------------------
class TOBox;
// Rearing sessions of the apiary (visits holding token E) up to the date,
// plus one for a new visit.
int NumeroSessionElevage(TOBox& box, TJourDate date, bool nouvelle);
// "( 75% )" for the cells accepted out of the cups grafted; empty unless
// both are given.
QString RendementElevage(const QString& greffees, const QString& acceptees);
