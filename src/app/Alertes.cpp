/*
 * Gathers the start-up alerts: those of the current document, delegated to its Alerter, and the
 * hives kept too long in the cellar folder. Alertes follows the configuration's alert bits, while
 * VoirAlertes forces the queen bits for one call and restores them afterwards. TexteStatus maps
 * the fixed status codes to their bar texts and tells whether to wait.
 */
#include "app/Alertes.h"

#include "documents/Classeur.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"

#include <QDir>
#include <QFileInfo>

QString AlertesCave()
{
    const QDir cave(CheminCave());
    const QFileInfoList fichiers =
        cave.entryInfoList({QStringLiteral("*.Rue"), QStringLiteral("*.rue")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QDate aujourdhui = JourVersDate(Aujourdhui());
    QString lignes;
    int vus = 0;
    for (const QFileInfo& f : fichiers) {
        // The cap counts every file looked at, recent ones included.
        if (++vus > 20)
            break;
        // Age is the number of days from the file's last change to the working date; 4 days or
        // more is reported.
        const qint64 jours = f.lastModified().date().daysTo(aujourdhui);
        if (jours > 3)
            lignes += f.completeBaseName() + QStringLiteral(" est confinée en cave depuis ") + QString::number(jours)
                + QStringLiteral(" jours\r");
    }
    return lignes;
}

bool Alertes(bool tout, TClasseur& classeur)
{
    bool signale = false;
    if (TOBox* doc = classeur.Courant())
        signale = doc->Alerter(tout);
    // Bit 0x10 of the conditions turns the cellar check on at start; tout checks it regardless.
    if (tout || (TS().Conditions & 0x10)) {
        const QString cave = AlertesCave();
        if (!cave.isEmpty()) {
            Ui().Message(MsgAvertissement, cave, QStringLiteral("Alertes"));
            signale = true;
        }
    }
    return signale;
}

void VoirAlertes(TClasseur& classeur)
{
    // Asked for, the queen alerts are given even when none of them is
    // wanted at start: "no alert" must not hide an orphan colony.
    const quint8 conditions = TS().Conditions;
    TS().Conditions = quint8(conditions | 0x07);
    const bool signale = Alertes(true, classeur);
    // The bits are put back so the forced value does not outlast this call.
    TS().Conditions = conditions;
    if (!signale)
        Ui().Message(MsgInformation, QStringLiteral("Aucune alerte n'a été trouvée."));
}

QString TexteStatus(int code, const QString& extra, bool* attente)
{
    bool a = false;
    QString t;
    switch (code) {
    case 99:
        t = QStringLiteral(" Déplacer le pointeur sur une autre ruche pour changer ")
            + (extra.isEmpty() ? QStringLiteral("l'affichage") : extra);
        break;
    case 105:
        a = true;
        t = QStringLiteral(" Recherche Internet en cours... Patienter");
        break;
    case 112:
        a = true;
        t = QStringLiteral("En cours... Patienter");
        if (!extra.isEmpty())
            t += QStringLiteral(" pendant ") + extra;
        break;
    // Code 113 gives an empty text, clearing the bar; unknown codes show extra as given.
    case 113:
        break;
    case 114:
        t = QStringLiteral(" Ruche(s) à repositionner dans le rucher");
        break;
    case 116:
        t = QStringLiteral(" Touches + et - pour règler la transparence");
        break;
    default:
        t = extra;
        break;
    }
    // attente is written only when the caller passes a pointer.
    if (attente)
        *attente = a;
    return t;
}
