/*
 * Remembers, for the whole run, which unreadable files were already named to the user. Each path
 * is keyed by its cleaned absolute form, so two spellings of one file count once. SignaleIllisible
 * checks this set and adds to it; NoteIllisibleSignale only adds.
 */
#include "model/Illisibles.h"

#include "core/Dialogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

QSet<QString>& Signales()
{
    static QSet<QString> s;
    return s;
}

QString Cle(const QString& chemin)
{
    return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

} // namespace

QString TexteIllisible(const QString& chemin)
{
    return QStringLiteral("Le fichier\r\"") + QDir::toNativeSeparators(chemin) + QStringLiteral("\"\rn'a pas pu être lu.");
}

bool SignaleIllisible(const QString& chemin)
{
    const QString cle = Cle(chemin);
    if (Signales().contains(cle))
        return false;
    Signales().insert(cle);
    Ui().Message(MsgErreur, TexteIllisible(chemin));
    return true;
}

void NoteIllisibleSignale(const QString& chemin)
{
    Signales().insert(Cle(chemin));
}
