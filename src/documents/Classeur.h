#pragma once
// The open documents of the main window, one per tab, with the current
// document: opening, saving, closing, previous-year visits. GUI-free: the
// window shows what this holds and asks the user through Ui().
#include "model/OBox.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Deferred-work bits of the main window's timer.
enum TravailDiffere {
    DiffArbre = 1,      // rebuild the exploitation tree
    DiffOnglet = 2,     // re-select the active tab
    DiffCarte = 4,      // repaint the current map
    DiffClasseur = 8,   // show and repaint the tab control
    DiffHistorique = 16 // show the history tree
};

// The caption of the dead-colony tab.
inline const QString LegendeMortes = QStringLiteral("Mortes") + QStringLiteral(" ou vendues");
// A tab of dead colonies, of this year or ("Mortes ou vendues 2023") another.
inline bool EstOngletMortes(const QString& legende)
{
    return legende.startsWith(QLatin1String("Mortes"));
}

// Puts last year's visits of an apiary before those of doc: its dates and,
// hive by hive (same name), the visits dated before 1 January of the current
// year, read from the year-end archive ("… au 31-12") of the apiary's folder
// of last year. 1 when merged, 0 when doc already holds last year's visits,
// -1 when there is no such archive or it cannot be read. Tells no one.
int IntegreAnneePrecedente(TOBox& doc, const QString& rucher);

class TClasseur {
public:
    TClasseur();
    ~TClasseur();
    TClasseur(const TClasseur&) = delete;
    TClasseur& operator=(const TClasseur&) = delete;

    // ---- Tabs ----------------------------------------------------------
    int Count() const { return int(m_onglets.size()); }
    TOBox* Document(int i) const;
    QString Legende(int i) const;
    int IndexDe(const TOBox* doc) const;
    // The active tab, -1 when none.
    int Actif() const { return m_actif; }
    // The current document (the active tab's), or none.
    TOBox* Courant() const { return Document(m_actif); }
    // Makes tab i active: the current hive's selection is forgotten.
    void Active(int i);
    // Moves a tab (the window's tabs are draggable).
    void Deplace(int de, int vers);

    // ---- Opening -------------------------------------------------------
    // Creates an empty document in a new active tab: kind 2 for "Atelier"
    // without year, 1 when a year is given, else 0; a year before the
    // current one is appended to the caption.
    TOBox* NouveauRucher(const QString& legende, int annee = 0);
    // The document whose tab caption equals name (trimmed, any case), or
    // none; activate makes it active, report with what tells the user.
    TOBox* DejaCharge(const QString& quoi, const QString& nom, bool signale, bool active);
    // Opens a document (file "Actuel" by default; "Contenu" is the workshop,
    // "Mortes" the dead colonies, another name an archived composition of
    // year). True when a file was loaded.
    bool Charge(const QString& nom, const QString& fichier = {}, bool signale = true, int annee = 0);
    // The "Nouveau" command.
    bool NewRR();

    // ---- Saving --------------------------------------------------------
    bool Enregistrer();
    bool EnregistrerSous();
    bool Renommer();
    // Saves every modified document; the number saved.
    int SauverTout();
    // When the current document is modified, asks whether to save it. True
    // when the user cancelled (or the save he asked for failed).
    bool SecuSaveCancel(const QString& prefixe = {});

    // ---- Closing -------------------------------------------------------
    // Closes the active tab after the save question; false when cancelled.
    bool Fermer();
    // Closes tab i (its close button).
    bool FermerOnglet(int i);
    // Closes every tab; false when the user cancelled one.
    bool ToutFermer();
    // Quitting: every modified document gets the save question (the current
    // one first) before any tab closes; a cancel keeps them all open.
    bool FermePourQuitter();
    bool FermetureAnnulee() const { return m_fermetureAnnulee; }
    // The apiary of the last archived-composition tab closed.
    QString RucherArchiveFerme() const { return m_rucherArchive; }
    // The list of apiaries to reopen next time, joined by "£".
    QString ListeDernierRucher() const;

    // ---- Previous-year visits -----------------------------------------
    bool OublieVieillesVisites(bool demandeConserver);
    bool IntegrerVieillesVisites(TOBox* doc, bool signale);

    // ---- Frames: finding hives of the exploitation --------------------
    // The hive named nom: in the current document (rucher left empty),
    // then in the other open apiaries, then in the apiaries of the year,
    // which are opened for it (the current tab stays current). rucher
    // receives the apiary of a hive found elsewhere. None when not found.
    TFigure* ChercheRuche(const QString& nom, QString& rucher);

    // ---- Deferred work and end ----------------------------------------
    void Differe(int bits) { m_differes |= bits; }
    // The flags, cleared.
    int PrendDifferes();
    int Differes() const { return m_differes; }
    // Non-zero once the program must end (2: a file of a newer format).
    int CodeFin() const { return m_codeFin; }

    // Told when tabs, captions or the current document change.
    std::function<void()> Change;
    // While held (they nest), changes are told once, at the last release:
    // the apiaries reopened at start make one update of the window, not
    // two each.
    void RetientSignaux() { ++m_retenus; }
    void LacheSignaux();

private:
    struct Onglet {
        std::unique_ptr<TOBox> doc;
        QString legende;
    };
    void Signale();
    void Retire(int i);
    bool ChargeFichier(TOBox* doc, const QString& chemin);
    void VersionPosterieure();
    void ArchiveAnneePrecedente(const QString& nom);
    // Closes another tab of the apiary nom (its save question first);
    // false when the user cancelled.
    bool FermeCible(const QString& nom);

    QList<Onglet*> m_onglets;
    int m_actif = -1;
    int m_differes = 0;
    int m_codeFin = 0;
    int m_retenus = 0;
    bool m_signalEnAttente = false;
    bool m_fermetureAnnulee = false;
    QString m_rucherArchive;
};

// The version byte of an apiary file; 0 when it cannot be read.
int VersionFichierRucher(const QString& chemin);
