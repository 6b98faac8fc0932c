#pragma once
// The charts. They are drawn by a module of their own,
// "tavorin-graphiques.so" (view/graphiques/), which the program loads the
// first time a window shows a chart, so that the charts library is not
// loaded at every start. The windows give it plain data and get a widget
// back; only the types below (and Qt's own) cross between the two, and the
// module needs nothing of the program.
#include <QBrush>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

class QWidget;

// Raised whenever TGraphiques or the structures below change: a module of
// another version is refused.
inline constexpr int VersionGraphiques = 1;

// A pie: one slice per part, each with its label shown.
struct TPartCamembert {
    QString nom;
    double valeur = 0;
    QColor couleur;
};
struct TCamembert {
    QString titre;
    QList<TPartCamembert> parts;
};

// A bar chart: one bar set per entry of jeux, a value per category.
struct TJeuBarres {
    QString nom;
    QList<double> valeurs;
    QBrush brosse;
    bool dansLegende = true;
};
struct TBarres {
    QStringList categories;  // the horizontal axis
    QList<TJeuBarres> jeux;
    double minimum = 0;      // the vertical axis
    double maximum = 0;
    QString formatValeurs;   // printf format of the vertical axis' labels
    Qt::Alignment legende = Qt::AlignTop;
    // Called with the value of a bar the user clicked.
    std::function<void(double)> clic;
};

// The module's table. Every function takes a view made by NouvelleVue.
struct TGraphiques {
    int version;
    std::size_t taille;  // sizeof(TGraphiques) in the module
    // An empty chart view (antialiased), child of parent.
    QWidget* (*NouvelleVue)(QWidget* parent);
    // Shows pie c in vue, in place of its previous chart (deleted).
    void (*MontreCamembert)(QWidget* vue, const TCamembert& c);
    // Shows bar chart b in vue, in place of its previous chart (deleted).
    void (*MontreBarres)(QWidget* vue, const TBarres& b);
};

// The module's one entry (extern "C", so that it is found by name).
using TEntreeGraphiques = const TGraphiques* (*)();
inline constexpr char NomEntreeGraphiques[] = "TavorinGraphiques";

// ---- Loader (the program's side) --------------------------------------------

// The module, loaded at the first call and kept loaded; null when it cannot
// be loaded (MessageGraphiques() then says why). Looked for beside the
// executable, then in the installation's library folder
// (EmplacementsModule in settings/Dossiers.h).
const TGraphiques* Graphiques();
// The message a chart area shows when the module is not there.
QString MessageGraphiques();
// A chart view of the module, or, without it, a label saying why.
QWidget* NouvelleVueGraphique(QWidget* parent);
// The module is looked for as beside an executable in dossierExecutable
// (empty: the running program's folder), at the next Graphiques(). The
// tests, which do not run beside the program, point it at the build's.
void PoseDossierGraphiques(const QString& dossierExecutable);
