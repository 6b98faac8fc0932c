/*
 * Loads the charts module once, on demand, and hands its function table to the windows.
 * Graphiques() makes its single attempt at the first call, from the folder given to
 * PoseDossierGraphiques or else the application's folder, and keeps the table and the reason for
 * any failure in one static state that later calls just return. NouvelleVueGraphique turns a
 * failure into a centred label carrying that reason. PoseDossierGraphiques resets the state, so
 * the next Graphiques() tries again.
 */
#include "view/Graphiques.h"

#include "settings/Dossiers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>

namespace {

struct TChargement {
    // Set before the attempt, so a failed load is not retried on each call.
    bool essaye = false;
    const TGraphiques* table = nullptr;
    QString message;
    QString dossier;  // empty: the running program's folder
};

TChargement& Etat()
{
    static TChargement e;
    return e;
}

QString Indisponibles(const QString& raison)
{
    return QStringLiteral("Les graphiques ne sont pas disponibles : ") + raison;
}

// The module's table, or null with message set. Only the fixed name of the
// module is looked for, in the program's own folders.
const TGraphiques* Charge(const QString& dossierExecutable, QString& message)
{
    const QString chemin = CheminModule(NomModuleGraphiques, dossierExecutable);
    if (chemin.isEmpty()) {
        message = Indisponibles(QStringLiteral("module introuvable."));
        return nullptr;
    }
    // Never unloaded: the charts it made may live as long as the program.
    QLibrary module(chemin);
    if (!module.load()) {
        message = Indisponibles(QStringLiteral("module illisible (") + module.errorString() + QStringLiteral(")."));
        return nullptr;
    }
    // A table is accepted only with this program's version and size and all three functions set,
    // so callers use them without checking.
    const auto entree = reinterpret_cast<TEntreeGraphiques>(module.resolve(NomEntreeGraphiques));
    const TGraphiques* t = entree ? entree() : nullptr;
    if (!t || t->version != VersionGraphiques || t->taille != sizeof(TGraphiques) || !t->NouvelleVue
        || !t->MontreCamembert || !t->MontreBarres) {
        message = Indisponibles(QStringLiteral("le module n'est pas de cette version du programme."));
        return nullptr;
    }
    message.clear();
    return t;
}

} // namespace

const TGraphiques* Graphiques()
{
    TChargement& e = Etat();
    if (!e.essaye) {
        e.essaye = true;
        // Without a QCoreApplication there is no folder to look in, and loading is not attempted.
        const QString dossier = !e.dossier.isEmpty()           ? e.dossier
                                : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                               : QString();
        e.table = dossier.isEmpty() ? nullptr : Charge(dossier, e.message);
        if (dossier.isEmpty())
            e.message = Indisponibles(QStringLiteral("module introuvable."));
    }
    return e.table;
}

QString MessageGraphiques()
{
    Graphiques();
    return Etat().message;
}

QWidget* NouvelleVueGraphique(QWidget* parent)
{
    if (const TGraphiques* g = Graphiques())
        return g->NouvelleVue(parent);
    auto* l = new QLabel(MessageGraphiques(), parent);
    l->setObjectName(QStringLiteral("GraphiquesIndisponibles"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

void PoseDossierGraphiques(const QString& dossierExecutable)
{
    TChargement& e = Etat();
    // Clears essaye and any table already found, so the next Graphiques() loads afresh from the
    // new folder.
    e = TChargement();
    e.dossier = dossierExecutable;
}
