#pragma once
// What differs from one system to another. Nothing outside this folder
// tests which system the program runs on.
#include <QString>
#include <QUrl>

#include <functional>

namespace Plateforme {

// True when the program does not run on plain Windows: under the Windows
// compatibility layer (detected on the Windows build through
// wine_get_version in ntdll) or as a native build on another system, where
// it behaves as under the layer.
bool SurAutreSysteme();

// The login name of the current user.
QString NomUtilisateur();

// Known folders, without a trailing separator.
QString DossierApplicationData();   // per-user application data (without "Tavorin")
QString DossierDocuments();
QString DossierBureau();
// A temporary folder of this user only (created when missing).
QString DossierTemporaire();

// Moves a file or folder to the user's recycle bin. False when it could not
// be moved (the file stays where it was).
bool VersCorbeille(const QString& path);

// Opens an address or a file with the user's default handler (browser,
// file manager). False when nothing could open it.
bool OuvreAdresse(const QUrl& adresse);
// Tests catch what would be opened; {} restores the desktop's handler.
void PoseOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur);

} // namespace Plateforme
