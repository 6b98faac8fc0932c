#pragma once
// Every list whose item index a visit stores. The index is what the files
// keep: entries stay in this order and new ones are only appended. The
// medicine, food, supers, movement, death-cause, disease and queen lists
// live with the model (model/Vocabulaires.h), which the reports read too;
// they are re-exported here so that readers of visits need one header.
#include "model/Vocabulaires.h"

#include <QStringList>

const QStringList& ListeCouvain();         // db[31], 8 flags
const QStringList& ListePopulation();      // db[25]
const QStringList& ListeComportement();    // db[26]
const QStringList& ListeAbeillesMortes();  // db[27], 3 flags
const QStringList& ListeTailleEssaim();    // token N
const QStringList& ListeSorteEssaim();     // token N
const QStringList& ListeProvenanceEssaim(); // token N
const QStringList& ListeCorps();           // db[15], bits 0-6
const QStringList& ListeElementHausse();   // db[16], bit 7
const QStringList& ListeGrilles();         // db[17]
const QStringList& ListeGrilleEntree();    // db[30], bits 0-1
const QStringList& ListeIsolation();       // db[30], bits 2-3
const QStringList& ListePartitionGauche(); // db[0]
const QStringList& ListePartitionDroite(); // db[1]
const QStringList& ListeCadresCouvain();   // db[2]
const QStringList& ListeCadresProvision(); // db[5]
const QStringList& ListeActionTraitement(); // db[14], bit 7
const QStringList& ListeReineTraitement(); // db[32]
const QStringList& ListeCiel();            // db[20]
const QStringList& ListeVent();            // db[21]
const QStringList& ListeDirectionVent();   // db[23]
const QStringList& ListeSol();             // db[22]

// db[11]: the fixed honey kinds, then the user's own kinds from the
// settings (comma-separated), appended.
QStringList ListeMiels();
// The fixed kinds only.
const QStringList& ListeMielsFixes();
