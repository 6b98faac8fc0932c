#pragma once
// Files and folders. Incoming paths may use "/" or "\" (paths written by
// Windows installations); listings are sorted by name without case, never
// in the file system's order. No function raises: the result tells.
#include <QString>
#include <QtGlobal>

// The path with "\" turned into "/", usable on every system.
QString CheminLocal(const QString& path);

// Size in bytes, -1 when the file cannot be found.
qint64 TailleFichier(const QString& path);
// The file exists and holds fewer than 400 bytes.
bool PetitFichier(const QString& path);
// The file name without folder and extension. Both separators are always
// accepted; slashes is kept for callers that pass it.
QString NomSansExtension(const QString& path, bool slashes = false);
// Deletes an existing file; false when absent or not deleted.
bool EffaceFichier(const QString& path);
// Copies an existing file, keeping its modification date. True only when
// the target now holds the copy. Without overwrite an existing target is
// kept and the refusal is reported to the user (warning).
bool CopieFichier(const QString& from, const QString& to, bool overwrite = false);

// Names without extension of the files matching mask (a folder and a
// pattern such as "...\Ruchers\2025\*.txt"; "*.*" means every file),
// lower-cased, each followed by sep. A name equal to one of the items of
// excluded (cut at sep and at line ends, compared without case) is left out.
QString ListeFichiers(const QString& mask, const QString& excluded, const QString& sep);
// The entries of folder matching pattern, full names with extension,
// except names beginning with ".", joined by "\r".
QString ListeFichiers(const QString& folder, const QString& pattern);
// Names of the sub-folders of folder ("." and ".." and hidden ones left
// out), separated by sep.
QString SousDossiers(const QString& folder, const QString& sep);
// Creates one folder (not its parents); false when it exists already or
// cannot be made.
bool CreeDossier(const QString& path);
// True when the folder holds no entry (or does not exist).
bool DossierVide(const QString& folder);
