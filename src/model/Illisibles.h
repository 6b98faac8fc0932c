#pragma once
// Files that could not be read. Each is named to the user once in a run,
// however many walks over the exploitation meet it; the readers leave it as
// it is, and the other documents go on.
#include <QString>

// "Le fichier "…" n'a pas pu être lu."
QString TexteIllisible(const QString& chemin);
// Tells the user about the file the first time only; true when told.
bool SignaleIllisible(const QString& chemin);
// The user was told already (the file was opened on demand).
void NoteIllisibleSignale(const QString& chemin);
