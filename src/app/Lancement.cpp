/*
 * Start-up steps taken before the main window is usable. They are the reset that sends the
 * configuration and the data to the recycle bin, the single-instance check keyed on the data root,
 * and the opening of the apiaries named on the command line or kept from the last quit.
 * LitDocumentsDAvance and OuvreDocuments both start from DocumentsAOuvrir, so the files read ahead
 * are the ones opened. OuvreDocuments installs its own read-ahead only when none is installed yet.
 */
#include "app/Lancement.h"

#include "documents/Classeur.h"
#include "model/LectureAnticipee.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"
#include "core/Progression.h"
#include "platform/InstanceUnique.h"
#include "platform/Plateforme.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

QString JetonInitialisation()
{
    return QStringLiteral("@Reinitialiser-Tavorin-2405@");
}

bool Reinitialisation(bool* configNeuve)
{
    bool supprime = false;
    if (Ui().Message(MsgQuestion, QStringLiteral("Supprimer la configuration actuelle ?")) == RepOui) {
        const QString ini = FichierConfig();
        // Only a file that existed and did reach the bin resets the settings in memory and sets
        // configNeuve; a refused move leaves the running configuration as it was.
        if (QFileInfo::exists(ini) && Plateforme::VersCorbeille(ini)) {
            supprime = true;
            // The program goes on as on its first use: factory values.
            ReinitialiseTS();
            ConfigParDefaut();
            if (configNeuve)
                *configNeuve = true;
        }
    }
    // Asked whatever the first answer was. The workshop contents and the apiaries folder are moved
    // one by one, so a failure on one does not stop the other.
    if (Ui().Message(MsgQuestion, QStringLiteral("Supprimer atelier et ruchers ?")) == RepOui) {
        const QString contenu = CheminContenuAtelier();
        if (QFileInfo::exists(contenu) && Plateforme::VersCorbeille(contenu))
            supprime = true;
        const QString ruchers = CheminFixe(RacineDonnees(), QStringLiteral("Ruchers"));
        if (QFileInfo::exists(ruchers) && Plateforme::VersCorbeille(ruchers))
            supprime = true;
    }
    if (supprime)
        Ui().Message(MsgInformation, QStringLiteral("Les fichiers et dossiers supprimés sont dans la corbeille.."));
    return supprime;
}

bool AutreInstance(InstanceUnique& instance)
{
    // The path is cleaned first, so two spellings of the same folder, such as one with a trailing
    // separator, are taken as one.
    if (!instance.dejaLance(QDir::cleanPath(RacineDonnees())))
        return false;
    Ui().Message(MsgInformation, QStringLiteral("Tavorin") + QStringLiteral(" est déjà en cours d'éxécution") + QStringLiteral("\r")
                                     + QStringLiteral("Utiliser la barre des taches pour basculer"));
    return true;
}

QStringList DocumentsAOuvrir(const QString& argument)
{
    // An argument wins over the remembered list even when the setting asks to reload it;
    // surrounding blanks are dropped.
    if (!argument.trimmed().isEmpty())
        return {argument.trimmed()};
    if (!TS().ChargerDernierRucher || TS().DernierRucher.isEmpty())
        return {};
    QStringList noms;
    // The last apiaries are kept as one string with "£" between names. Empty and blank pieces are
    // skipped, so "A££ B£" gives A and B.
    for (const QString& n : TS().DernierRucher.split(QStringLiteral("£"), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            noms.append(n.trimmed());
    return noms;
}

std::unique_ptr<TLectureAnticipee> LitDocumentsDAvance(const QString& argument)
{
    // Only names that may become paths, and only where the apiary will
    // look.
    QStringList chemins;
    for (const QString& nom : DocumentsAOuvrir(argument))
        if (NomValide(nom))
            chemins.append(CheminActuel(nom));
    // CheminActuel can give an empty path; those are dropped before the reader starts.
    chemins.removeAll(QString());
    return std::make_unique<TLectureAnticipee>(chemins, TailleRucherMax);
}

int OuvreDocuments(TClasseur& classeur, const QString& argument)
{
    int n = 0;
    const QStringList noms = DocumentsAOuvrir(argument);
    // Many apiaries take a while: the window shows after half a second, and
    // stopping leaves the ones already open as they are.
    TProgression progression(QStringLiteral("Ouverture des ruchers"), int(noms.size()), true);
    classeur.RetientSignaux();
    // The guard releases the signals on every way out of the loop, a stop or an end code included.
    const auto lache = qScopeGuard([&classeur] { classeur.LacheSignaux(); });
    // The next files are read while one is decoded, unless the start
    // already reads them.
    std::unique_ptr<TLectureAnticipee> anticipee;
    // The reader made here belongs to this call and is destroyed when the function returns.
    if (!LectureAnticipee()) {
        anticipee = LitDocumentsDAvance(argument);
        InstalleLectureAnticipee(anticipee.get());
    }
    for (int i = 0; i < noms.size(); ++i) {
        const QString& nom = noms.at(i);
        // Avance gets the index before the load, so the bar shows the apiary being opened. A false
        // answer, the user stopping, keeps the apiaries already opened.
        if (!progression.Avance(i, QStringLiteral("Ouverture du rucher ") + nom))
            break;
        if (classeur.Charge(nom))
            ++n;
        // A nonzero end code means the program is to quit, so no further apiary is loaded.
        if (classeur.CodeFin() != 0)
            break;
    }
    return n;
}
