#pragma once
// Desktop shortcuts: freedesktop desktop entries on the user's desktop.
#include <QString>
#include <QStringList>

namespace Plateforme {

// Creates "<nom>.desktop" on the desktop: a link to a folder (Type=Link)
// or a launcher of a program (Type=Application, with its folder as working
// folder and the icon when icone is given), described "Emplacement: " +
// cible, mode 0755. False when a shortcut of that name exists (compared
// without regard to case) or when it could not be written; an existing file
// is never replaced.
bool CreeRaccourci(const QString& cible, const QString& nom, const QString& icone = {});

// True when the desktop holds a shortcut of that name (".desktop" or
// ".lnk"), compared without regard to case.
bool RaccourciExiste(const QString& nom);

// The desktop folder used (tests replace it; {} puts the user's back).
void PoseDossierBureau(const QString& dossier);
QString Bureau();

// A value of a desktop entry: "\" doubled, line breaks and tabs escaped.
QString ValeurDesktop(const QString& texte);
// The Exec value launching the program with these arguments: each quoted
// when it holds a reserved character, with ", `, $ and \ escaped inside,
// "%" written "%%", then escaped as any value.
QString ExecDesktop(const QStringList& arguments);

} // namespace Plateforme
