/*
 * Walks the apiaries listed in sListe, each step through Get, which gives an open tab's document
 * when one matches and otherwise reads the file into a document the walker owns. That owned
 * document, and the file name, last only until the next Get, so a pointer from an earlier step
 * must not be kept.
 */
#include "model/RrList.h"

#include "settings/Dossiers.h"
#include "model/Illisibles.h"
#include "model/OBox.h"

#include <QFileInfo>

TrrList::TrrList(const QList<TOBox*>& ouverts) : m_ouverts(ouverts)
{
    sListe << NomAtelier;
    sListe << ListeRuchers();
}

TrrList::~TrrList() = default;

TOBox* TrrList::Get(int id)
{
    // Reset first: the document read at the last step is freed here, even when this call then
    // fails.
    m_courant = nullptr;
    m_fichier.clear();
    m_NewO.reset();
    if (id < 0 || id >= sListe.size())
        return nullptr;
    const QString annee = QString::number(AnneeCourante());
    for (TOBox* b : m_ouverts) {
        if (!b)
            continue;
        // The workshop matches on its kind alone; an apiary must be of the current year and named
        // by its folder, or by its name when it has no folder.
        const bool meme = id == 0 ? b->rrSorte == RucherAtelier
                                  : b->rrSorte == RucherOrdinaire && b->Annee == annee
                                        && (b->Dossier.isEmpty() ? b->Nom : b->Dossier) == sListe.at(id);
        if (meme)
            return m_courant = b;
    }
    const QString fichier = id == 0 ? CheminContenuAtelier() : CheminActuel(sListe.at(id));
    if (fichier.isEmpty() || !QFileInfo(fichier).isFile())
        return nullptr;
    auto doc = std::make_unique<TOBox>();
    doc->RacineDonnees = RacineDonnees();
    doc->rrSorte = id == 0 ? RucherAtelier : RucherOrdinaire;
    if (doc->LoadFromFile(fichier) != 1) {
        // Passed over, but not in silence: its hives are missing from
        // whatever the walk is for.
        if (!doc->VersionPosterieure)
            SignaleIllisible(fichier);
        return nullptr;
    }
    m_NewO = std::move(doc);
    m_fichier = fichier;
    return m_courant = m_NewO.get();
}

TOBox* TrrList::First(bool sansAtel)
{
    iRR = sansAtel ? 1 : 0;
    if (TOBox* b = Get(iRR))
        return b;
    return Next();
}

TOBox* TrrList::Next()
{
    // An apiary whose file is missing or unreadable does not end the walk.
    while (++iRR < sListe.size())
        if (TOBox* b = Get(iRR))
            return b;
    // Past the list, this frees the last document read and clears the state, so Lu and Fichier
    // report nothing.
    Get(iRR);
    return nullptr;
}
