/*
 * Checks a source tree's include lines against layer rules. CoucheDe gives each path a layer from
 * its first folder and its file name, and Inclusions pulls the include targets out of a file with
 * a regular expression. TCouches::Violations walks every .h and .cpp under racine in sorted order
 * and reports includes of a higher layer, widget headers in logic files, and area-to-area uses
 * missing from usagesPermis. It also builds a folder graph whose multi-folder strongly connected
 * components become cycle reports. entetesWidgets and usagesPermis must be filled first, usually
 * from EntetesWidgets and UsagesDuReadme.
 */
#include "Couches.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace {

// The order is the layer order, because Violations compares these values as numbers. For example,
// Modele (3) including Coquille (7) is reported. NomCouche's list must keep the same order.
enum Couche { Plateforme, Noyau, Reglages, Modele, Documents, Domaine, Fenetres, Coquille, Principal };

const QStringList& ModulesWidgets()
{
    // Each module is used both as a folder under the Qt include directory and as a header name of
    // its own.
    static const QStringList m = {QStringLiteral("QtWidgets"), QStringLiteral("QtCharts"),
                                  QStringLiteral("QtPrintSupport"), QStringLiteral("QtMultimediaWidgets"),
                                  QStringLiteral("QtOpenGLWidgets")};
    return m;
}

QString Dossier(const QString& chemin)
{
    // Only the first segment counts: "visits/VisitForm.h" gives "visits". "main.cpp" has no slash
    // and gives an empty string, which CoucheDe maps to Principal.
    const int i = chemin.indexOf(QLatin1Char('/'));
    return i < 0 ? QString() : chemin.left(i);
}

struct Inclusion {
    QString cible;  // "model/OBox.h" for quoted includes, the name for <…>
    bool systeme;
};

QList<Inclusion> Inclusions(const QString& fichier)
{
    QList<Inclusion> r;
    QFile f(fichier);
    // A file that cannot be opened contributes no includes, so none of its lines are checked.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // Group 1 is the opening '"' or '<', which later tells system includes apart. Group 2 is the
    // target, taken up to the first closing quote or '>'.
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine());
        const auto m = re.match(ligne);
        if (m.hasMatch())
            r.push_back({m.captured(2).trimmed(), m.captured(1) == QLatin1String("<")});
    }
    return r;
}

// Folder graph cycles: the folders of one strongly connected component.
QList<QStringList> Cycles(const QHash<QString, QSet<QString>>& graphe)
{
    // Tarjan's algorithm over the folder graph.
    QHash<QString, int> index, bas;
    QSet<QString> surPile;
    QStringList pile;
    QList<QStringList> composantes;
    int compteur = 0;
    // A std::function is needed so that the lambda can call itself. The recursion depth follows
    // the longest chain of folders being walked.
    std::function<void(const QString&)> visite = [&](const QString& v) {
        // index is the visit order. bas is the lowest index reachable from v through folders still
        // on the stack.
        index[v] = bas[v] = compteur++;
        pile << v;
        surPile << v;
        // value() returns an empty set for folders that are only ever targets, so they are visited
        // but have no edges.
        for (const QString& w : graphe.value(v)) {
            if (!index.contains(w)) {
                visite(w);
                bas[v] = qMin(bas[v], bas[w]);
            } else if (surPile.contains(w)) {
                bas[v] = qMin(bas[v], index[w]);
            }
        }
        // v is the root of its component, so everything above it on the stack belongs to the same
        // component.
        if (bas[v] == index[v]) {
            QStringList c;
            QString w;
            do {
                w = pile.takeLast();
                surPile.remove(w);
                c << w;
            } while (w != v);
            // A lone folder is not a cycle. Violations never records an edge from a folder to
            // itself, so single folders are dropped here.
            if (c.size() > 1) {
                c.sort();
                composantes << c;
            }
        }
    };
    // Start vertices are taken in sorted order, and each component is sorted at 82, so a cycle
    // always reads alphabetically, for example "a, b, c".
    QStringList sommets = graphe.keys();
    sommets.sort();
    for (const QString& v : sommets)
        if (!index.contains(v))
            visite(v);
    return composantes;
}

// A folder of one area of the program (its logic and its windows), or one
// of the shared window folders: one such folder uses another only where the
// README allows it.
bool EstDomaine(const QString& dossier)
{
    // The shared, non-area folders. Any other non-empty folder, including view and dialogs, counts
    // as an area. So EstDomaine("visits") is true, while "model" and "" are false.
    static const QSet<QString> communs = {QStringLiteral("platform"), QStringLiteral("core"),
                                          QStringLiteral("settings"), QStringLiteral("model"),
                                          QStringLiteral("documents"), QStringLiteral("app")};
    return !dossier.isEmpty() && !communs.contains(dossier);
}

} // namespace

bool EstFenetre(const QString& chemin)
{
    // The suffix is matched on completeBaseName: "PlanWidget.h" gives "PlanWidget", which matches,
    // but "Validation" does not.
    static const QRegularExpression suffixe(QStringLiteral("(Form|Window|View|Widget|Dialog)$"));
    const QString dossier = Dossier(chemin);
    return dossier == QLatin1String("view") || dossier == QLatin1String("dialogs")
           || suffixe.match(QFileInfo(chemin).completeBaseName()).hasMatch();
}

// The order of the tests decides the layer. "app/MainForm.cpp" is Coquille even though its name
// marks a window. "model/XView.h" would be Fenetres before the folder table is consulted. Any
// unknown folder is Domaine.
int CoucheDe(const QString& chemin)
{
    const QString dossier = Dossier(chemin);
    if (dossier.isEmpty())
        return Principal;
    if (dossier == QLatin1String("app"))
        return Coquille;
    if (EstFenetre(chemin))
        return Fenetres;
    static const QHash<QString, int> bas = {
        {QStringLiteral("platform"), Plateforme}, {QStringLiteral("core"), Noyau},
        {QStringLiteral("settings"), Reglages},   {QStringLiteral("model"), Modele},
        {QStringLiteral("documents"), Documents},
    };
    return bas.value(dossier, Domaine);
}

QString NomCouche(int couche)
{
    // Index i names enum value i. An out-of-range value yields an empty string.
    static const QStringList noms = {QStringLiteral("platform"), QStringLiteral("core"),    QStringLiteral("settings"),
                                     QStringLiteral("model"),    QStringLiteral("documents"), QStringLiteral("area"),
                                     QStringLiteral("window"),   QStringLiteral("app"),     QStringLiteral("main")};
    return noms.value(couche);
}

QSet<QString> UsagesDuReadme(const QString& readme)
{
    // Rows "| `hives` | `documents`, `visits` |" under the heading that
    // holds "Areas that use other areas".
    QSet<QString> r;
    QFile f(readme);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // dedans is reset by every heading. It is true only under a heading holding the phrase, so
    // rows after the next heading are ignored.
    bool dedans = false;
    // Only backticked lowercase names match, so the header row "| area | uses |" and the
    // "|---|---|" row yield nothing.
    static const QRegularExpression nom(QStringLiteral("`([a-z]+)`"));
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        if (ligne.startsWith(QLatin1Char('#'))) {
            dedans = ligne.contains(QStringLiteral("Areas that use other areas"));
            continue;
        }
        if (!dedans || !ligne.startsWith(QLatin1Char('|')))
            continue;
        // For example, "| `hives` | `documents`, `visits` |" splits into " `hives` " and "
        // `documents`, `visits` ". The outer bars produce no cells.
        const QStringList cases = ligne.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (cases.size() < 2)
            continue;
        const auto source = nom.match(cases.at(0));
        if (!source.hasMatch())
            continue;
        // Each name in the second cell gives one pair. The example row gives "hives>documents" and
        // "hives>visits".
        auto it = nom.globalMatch(cases.at(1));
        while (it.hasNext())
            r << source.captured(1) + QLatin1Char('>') + it.next().captured(1);
    }
    return r;
}

// Each file of a module folder is added bare and prefixed ("QWidget", "QtWidgets/QWidget"), and so
// is the module name. A missing folder adds only the module name.
QSet<QString> EntetesWidgets(const QString& dossierQt)
{
    QSet<QString> r;
    for (const QString& module : ModulesWidgets()) {
        const QDir d(dossierQt + QLatin1Char('/') + module);
        for (const QString& n : d.entryList(QDir::Files)) {
            r << n;
            r << module + QLatin1Char('/') + n;
        }
        r << module;
    }
    return r;
}

QStringList TCouches::Violations() const
{
    QStringList r;
    QHash<QString, QSet<QString>> graphe;
    QDirIterator it(racine, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList fichiers;
    while (it.hasNext())
        fichiers << QDir(racine).relativeFilePath(it.next());
    // Sorting fixes the order in which violations are reported.
    fichiers.sort();
    for (const QString& chemin : fichiers) {
        const int couche = CoucheDe(chemin);
        const QString dossier = Dossier(chemin);
        // Windows, the shell and main are the files allowed widget headers.
        const bool logique = couche < Fenetres;
        for (const Inclusion& inc : Inclusions(racine + QLatin1Char('/') + chemin)) {
            if (inc.systeme) {
                // A system include is only compared by exact text with entetesWidgets. It never
                // enters the layer or folder checks.
                if (logique && entetesWidgets.contains(inc.cible))
                    r << chemin + QStringLiteral(" -> <") + inc.cible + QStringLiteral(">: a logic file includes a widget header");
                continue;
            }
            const QString cible = Dossier(inc.cible);
            if (cible.isEmpty() || !QFileInfo::exists(racine + QLatin1Char('/') + inc.cible))
                continue;  // a header beside the file, or not one of ours
            const int coucheCible = CoucheDe(inc.cible);
            // The layer check runs before the same-folder skip. So "visits/Regles.cpp" including
            // "visits/VisitForm.h" (area 5 below window 6) is still reported.
            if (coucheCible > couche)
                r << chemin + QStringLiteral(" -> ") + inc.cible + QStringLiteral(": the ") + NomCouche(couche)
                         + QStringLiteral(" layer includes the higher ") + NomCouche(coucheCible) + QStringLiteral(" layer");
            if (cible == dossier)
                continue;
            // For main.cpp the including folder is empty. That key is dropped at 221 before cycles
            // are searched.
            graphe[dossier] << cible;
            // This rule applies only when the layer check above passed, so one include is never
            // reported twice. Both folders must be areas, and the key is matched against the
            // README pairs, so "visits>hives" must be listed for visits to include hives.
            if (coucheCible <= couche && EstDomaine(dossier) && EstDomaine(cible) && !usagesPermis.contains(dossier + QLatin1Char('>') + cible))
                r << chemin + QStringLiteral(" -> ") + inc.cible + QStringLiteral(": ") + dossier
                         + QStringLiteral(" may not use ") + cible + QStringLiteral(" (README: areas that use other areas)");
        }
    }
    graphe.remove(QString());
    for (const QStringList& c : Cycles(graphe))
        r << QStringLiteral("folders include each other: ") + c.join(QStringLiteral(", "));
    return r;
}
