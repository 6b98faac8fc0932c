#pragma once
// The program's few uses of the Internet that need no transfer: opening a
// page of its web site or any address in the user's browser.
#include <QString>

// True when the user chose to ignore the Internet (preferences), after the
// warning that the action is impossible for now.
bool SecuWeb();

// Opens an address or a file with the platform's default handler.
bool OuvrirPage(const QString& adresse);

// Opens a help page of the web site: the site's base address + folder + "/"
// + (the phone application's name + "/" when one is given) + "files/" +
// page + ".html". Refused (SecuWeb) when the Internet is ignored.
bool OuvrirAide(const QString& page, const QString& dossier = QStringLiteral("doc"),
                const QString& application = {});
// The address OuvrirAide opens.
QString AdresseAide(const QString& page, const QString& dossier = QStringLiteral("doc"),
                    const QString& application = {});
