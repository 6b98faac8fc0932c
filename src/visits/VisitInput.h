#pragma once
// What the visit editor's controls hold, as plain values: a list is its
// entry index (-1 when it shows nothing), a ticked list its flag set, a
// typed field its text. Encode turns it into a visit, Fill reads a visit
// back into it; the window only copies these values to and from its
// controls.
#include "model/Visite.h"

#include <QString>
#include <QStringList>

class TFigure;

struct VisitInput {
    TJourDate Date = 0;

    // Abeilles
    int Reine = 0;             // flags over ListeReine()
    QString NumeroReine;       // 1-65534
    int Couvain = 0;           // flags over ListeCouvain()
    int Population = -1;
    int Comportement = -1;
    int Mortes = 0;            // flags over ListeAbeillesMortes()
    int TailleEssaim = -1;     // swarm sentence (token N)
    int SorteEssaim = -1;
    int ProvenanceEssaim = -1;
    QString RucheEssaim;

    // Ruche
    QString Poids;
    int Mouvement = -1;
    int Corps = -1;            // ListeCorps()
    int Hausses = -1;          // ListeHaussesVisite()
    bool Haussette = false;
    int Grilles = -1;
    QString Miel;
    int SorteMiel = -1;        // 0 "toutes fleurs" is never stored
    QString Pollen;
    QString Propolis;
    QString GeleeRoyale;
    int GrilleEntree = 0;      // wintering, 0 = blank entry
    int Isolation = 0;
    int CauseMort = 0;

    // Cadres (counts are the numbers chosen, -1 none)
    int CadresOccupes = -1;
    int PartitionGauche = -1;
    int PartitionDroite = -1;
    int CireGaufree = -1;
    bool Amorce = false;
    bool Jambage = false;
    int Construits = -1;
    QString PositionsCire;     // token G
    int CouvainVu = -1;        // ListeCadresCouvain()
    int CouvainAjout = -1;     // db[3], sources token A
    int CouvainEnleve = -1;    // db[4], targets token C
    bool AbeillesRetirees = false;
    int ProvisionVue = -1;
    int ProvisionAjout = -1;   // db[6], sources token M
    int ProvisionEnleve = -1;  // db[7], targets token B
    QString SourcesCouvain;    // comma-separated hive names, without "~"
    QString CiblesCouvain;
    QString SourcesProvision;
    QString CiblesProvision;

    // Apport
    QString Nourriture;
    int SorteNourriture = -1;
    int Action = 0;            // 0 "Traitement", 1 "Arret du traitement"
    int Maladie = -1;
    QString Dose;
    int Medicament = -1;
    int ReineTraitement = -1;
    QString Varroas;
    QString JoursVarroa;
    bool SuiteTraitement = false;

    // Elevage (token E)
    QString Session;
    TJourDate DateGreffe = 0;  // the visit date when 0
    bool Couveuse = false;
    QString Souche;
    QString Greffees;
    QString Acceptees;
    QString Destinations;      // lines separated by "\n"

    // Remarques: taken only when AvecRemarques
    QString Remarques;
    bool AvecRemarques = true;

    // Météo
    QString Temperature;
    int Ciel = -1;
    int Vent = -1;
    int DirectionVent = -1;
    int Sol = -1;

    // Division ou EA: the summary lines (token D)
    QStringList Division;

    // Plans: the 16 element plans, taken only when AvecPlans
    QStringList Plans;
    bool AvecPlans = true;
};

// What Encode found beside the visit.
struct TResultatEncodage {
    bool ok = true;        // every number could be read
    QString RetraitMiel;   // honey-log line, empty without harvest
};

// Builds v from the input. The slots are all rewritten; the pool keeps the
// tokens no control owns. hive names the honey-log line. A number that
// cannot be read is reported ("Mauvaise valeur numérique : ") and leaves
// its slot empty.
TResultatEncodage Encode(const VisitInput& in, TVisite& v, const QString& ruche);

// Reads v back into the input. ruche (may be none) converts a frame plan of
// the old form; then *planConverti is set and the caller stores it back.
VisitInput Fill(const TVisite& v, const TFigure* ruche = nullptr, bool* planConverti = nullptr);

// Token N from its parts; empty when no size is chosen.
QString PhraseEssaim(int taille, int sorte, int provenance, const QString& source);
// Token E, or empty when strain, cups, accepted cells and destinations are
// all empty.
QString JetonElevage(const VisitInput& in, TJourDate dateVisite);
