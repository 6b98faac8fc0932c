/*
 * Builds help-page addresses and turns addresses or local paths into URLs, then passes them to the
 * platform's opener. Help pages are opened only after SecuWeb has checked the user's preference
 * for ignoring the Internet.
 */
#include "net/Internet.h"

#include "core/Dialogue.h"
#include "platform/Plateforme.h"
#include "net/Web.h"
#include "settings/Config.h"

#include <QFileInfo>
#include <QUrl>

bool SecuWeb()
{
    // The warning is shown only when IgnoreWeb is set; any caller that gets true must stop its
    // action.
    if (!TS().IgnoreWeb)
        return false;
    Ui().Message(MsgAvertissement,
                 QStringLiteral("Action impossible maintenant car internet est ignoré\r\r")
                     + QStringLiteral("Revoir les préférences (Touche \"=\", onglet \"Internet\")"));
    return true;
}

bool OuvrirPage(const QString& adresse)
{
    // An absolute path without a scheme, such as "/home/u/a.html", becomes a file URL; anything
    // containing "://" is parsed as an address as it stands.
    const QUrl url = QFileInfo(adresse).isAbsolute() && !adresse.contains(QStringLiteral("://"))
        ? QUrl::fromLocalFile(adresse)
        : QUrl(adresse);
    return url.isValid() && Plateforme::OuvreAdresse(url);
}

QString AdresseAide(const QString& page, const QString& dossier, const QString& application)
{
    // Example: page "x", the default folder "doc" and no application give the site's base +
    // "doc/files/x.html".
    QString adresse = SiteWeb() + dossier + QLatin1Char('/');
    if (!application.isEmpty())
        adresse += application + QLatin1Char('/');
    return adresse + QStringLiteral("files/") + page + QStringLiteral(".html");
}

bool OuvrirAide(const QString& page, const QString& dossier, const QString& application)
{
    if (SecuWeb())
        return false;
    return OuvrirPage(AdresseAide(page, dossier, application));
}
