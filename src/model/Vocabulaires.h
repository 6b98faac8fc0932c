#pragma once
// The fixed lists whose item index is stored in visits and hives. The index
// is what the files keep, so entries are only ever appended.
#include <QString>
#include <QStringList>

// Visit lists read by the model itself.
const QStringList& ListeMedicaments();   // db[13], bits 0-6
const QStringList& ListeNourritures();   // db[12]
const QStringList& ListeHaussesVisite(); // db[16], bits 0-6
const QStringList& ListeMouvements();    // db[24]
const QStringList& ListeCauseMort();     // db[30], bits 4-7 (entry 0: none)
const QStringList& ListeMaladies();      // db[14], bits 0-6
const QStringList& ListeReine();         // dw[1], 13 flags

// Queen and hive lists.
const QStringList& ListeRaces();      // queen word 4
const QStringList& ListeFiliations(); // queen word 6, bits 0-2
// Hive models of the default list, then the user's own (comma-separated).
QStringList ModelesRuches(const QString& modelesUtilisateur = {});

// Entry i of a list, empty when i is out of range.
QString Entree(const QStringList& liste, int i);
