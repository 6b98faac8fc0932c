#pragma once
// The tabular reports, built from the apiary files on disk (only read):
// the beekeeping register ("Rapport d'élevage": the exploitation's
// properties, structure changes, diseases and treatments, feeding, the
// current queens and the supers movements over a period of years), the
// queens state of one apiary, the exploitation's identity sheet and the
// summary of the actions and events of one apiary. Each is a paginated HTML
// document (TslHtml) with anchors for its table of contents ("Sommaire"),
// and the same content kept as plain sections, rows and cells for the
// command line.
#include "reports/Html.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum ModeTableau {
    TableauRegistre = 0,     // "Rapport d'élevage"
    TableauReines = 1,       // "Etat des reines" of one apiary
    TableauExploitation = 2, // "Exploitation"
    TableauActions = 3       // "Résumé des actions" of one apiary
};

// One table of the report as plain text: markup gone, line breaks "\n".
struct TSectionTableau {
    int Rubrique = -1;   // register section (0-5), -1 elsewhere
    int Annee = 0;       // four digits, 0 when the section has no year
    QString Titre;       // contents title, empty for tables without one
    QString Table;       // table name
    QStringList Colonnes;
    QList<QStringList> Lignes;
    QString Message;     // what stands instead of rows (empty table, years not handled)
};

class TTableaux {
public:
    // The check list of a mode: sections (0), columns (3), none otherwise.
    static QStringList Rubriques(int mode);
    // "rubrique" or "colonne" (empty without check list).
    static QString NomRubrique(int mode);
    static QString TitreFenetre(int mode);
    // " - Rapport d'élevage"... added to the program title.
    static QString SuffixeTitre(int mode);
    // The period menu: five choices, the last the current year alone.
    static QStringList ChoixPeriode();

    // Run before each build: saves the open apiaries or refuses. None:
    // nothing to save.
    std::function<bool()> SauverAvant;
    // Opens the preferences where the people involved are declared.
    std::function<void()> DeclarerIntervenants;

    int Mode = TableauRegistre;
    QList<bool> Coches;     // one per entry of Rubriques(Mode)
    int lastYear = 0;       // four digits, the current year by default
    int FirstYear = 0;
    bool Pages = true;
    // Asks about the people involved when they are not declared (the
    // window); the command line asks nothing.
    bool Questions = true;
    QString Rucher;         // modes 1 and 3: the apiary of the current year

    // Prepares a mode: its check list all checked, the period of five years.
    void Init(int mode, const QString& rucher = {});
    // Period choice t (0-4): FirstYear = lastYear + t - 4.
    void Periode(int t);
    // Builds the report of Mode. False when cancelled, when the apiary
    // named does not exist this year or when the actions summary has no
    // column (the user is told); the last report then stays.
    bool Construire();

    // ---- What the last build made ----------------------------------------
    TslHtml swb;
    // The contents: ":Sommaire du rapport", an empty line, one line a
    // section ("   " + title, after the page number and a TAB with pages).
    QStringList Sommaire;
    QList<TSectionTableau> Sections;
    // Years of the period and whether each has data (a year folder, and
    // after 2013).
    QList<std::pair<int, bool>> Annees;
    // The anchor a click on a contents line at column colonne (0-based)
    // leads to: the section's anchor beyond column 4, else the page's
    // ("Pge" + number). Empty for a line that is no section.
    QString Cible(const QString& ligne, int colonne) const;
    // The whole report as JSON.
    QByteArray Json() const;
    // The marking colour name of index 0-4: "bleu"... "vert".
    static QString NomCouleurMarquage(int index);
    // The dose sign of a medicine (the actions summary): "mlAF", "LNA"…
    static QString SigleMedicament(int medicament);

private:
    void Commence();
    void Termine();
    void Entete();
    void Registre();
    void ExploitationSeule();
    void EtatReines();
    bool Actions();
    void Legende();
    void Intervenants();
    bool IntervenantsDeclares() const;
    void TitreSection(const QString& titre);
    // A table written to the document and kept as a section.
    void DebutTable(const QString& nom, std::initializer_list<int> largeurs, const QString& colonnes);
    void Cellule(const QString& html, quint32 pc = 1, quint32 fc = 0, const QString& st = {});
    void FinLigne();
    void FinTable();
    void SectionCaracteristiques(int annee);
    void SectionModifications(int annee);
    void SectionMaladies(int annee);
    void SectionNourrissement(int annee);
    void SectionReines(int annee, const QString& rucher);
    void SectionHausses(int annee);

    TSectionTableau m_section;
    QStringList m_ligne;
    bool m_dansSection = false;
    bool m_questionPosee = false;
};
