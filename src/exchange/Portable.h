#pragma once
// The portable copy: the launcher offered at start, the copy of a portable
// copy's apiaries onto the computer's own data folder, and the making of a
// portable copy on another volume.
#include <QString>

// The computer's own data folder (application data + "Tavorin"), whatever
// the mode of the running program.
QString RacinePC();

// The program's icon, written beside the program (or in the data folder)
// when missing; empty when it could not be written.
QString IconeProgramme();

// "Lien sur le bureau": a shortcut "Tavorin-AppData" to the data folder.
// True when made.
bool LienSurLeBureau();

// At start in portable mode: offers a launcher on the desktop unless the
// user said "Ne plus demander" or one is there already. executable is the
// running program.
void OffreRaccourciPortable(const QString& executable);

// "C&opier ruchers vers PC" is possible: portable mode and the computer
// has a data folder of its own.
bool CopieVersPCPossible(const QString& racinePC = RacinePC());
// Copies the apiaries of the portable copy over the computer's, after the
// question; a safety archive of the computer's apiaries is made first and
// each file is written under a temporary name. True when copied.
bool CopierVersPC(const QString& racinePC = RacinePC());

// Makes a portable copy in volume: Tavorin/Bin (the executable and its
// charts module), Tavorin/Doc, Tavorin/Modèles, Tavorin/AppData (the data
// folder, without archives). Never over an existing Tavorin folder. With raccourci, the
// launcher of the copy goes on the desktop. The copy's folder, empty on
// failure with erreur set.
QString CreeVersionPortable(const QString& volume, const QString& executable, bool raccourci, QString& erreur);
