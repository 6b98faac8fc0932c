#include "platform/Plateforme.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Plateforme {

bool SurAutreSysteme()
{
#ifdef Q_OS_WIN
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return true;
#endif
}

QString NomUtilisateur()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty())
        name = QFileInfo(QDir::homePath()).fileName();
    return name;
}

static QString Emplacement(QStandardPaths::StandardLocation where)
{
    QString path = QStandardPaths::writableLocation(where);
    if (path.isEmpty())
        path = QDir::homePath();
    return QDir::cleanPath(path);
}

QString DossierApplicationData() { return Emplacement(QStandardPaths::GenericDataLocation); }
QString DossierDocuments() { return Emplacement(QStandardPaths::DocumentsLocation); }
QString DossierBureau() { return Emplacement(QStandardPaths::DesktopLocation); }

QString DossierTemporaire()
{
    // QStandardPaths' runtime folder is private to the user (mode 0700);
    // fall back to a per-user folder under the shared temporary folder.
    QString path;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (path.isEmpty())
        path = QDir::tempPath() + QLatin1String("/tavorin-") + NomUtilisateur();
    path = QDir::cleanPath(path + QLatin1String("/tavorin"));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool VersCorbeille(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
#ifndef Q_OS_WIN
    // Qt reports success but drops the file in a "files" folder of the
    // current directory when the trash of the data folder does not exist
    // yet: make sure it does.
    const QString trash = Emplacement(QStandardPaths::GenericDataLocation) + QLatin1String("/Trash");
    if (!QDir().mkpath(trash + QLatin1String("/files")) || !QDir().mkpath(trash + QLatin1String("/info")))
        return false;
#endif
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    return !QFileInfo::exists(path);
}

namespace {

std::function<bool(const QUrl&)>& Ouvreur()
{
    static std::function<bool(const QUrl&)> ouvreur;
    return ouvreur;
}

} // namespace

bool OuvreAdresse(const QUrl& adresse)
{
    if (Ouvreur())
        return Ouvreur()(adresse);
    return QDesktopServices::openUrl(adresse);
}

void PoseOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur)
{
    Ouvreur() = std::move(ouvreur);
}

} // namespace Plateforme
