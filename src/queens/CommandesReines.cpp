/*
 * Implements three windowless commands, encagement, evaluation and divisions. Each reads its words
 * through Lit and refuses bad input with one line on err and exit code 1. Encagement and
 * evaluation first set the data roots and load the configuration. Each command prints one JSON
 * object on a single line. Chaine, Objet, Tableau and Chaines build that JSON as text. Only
 * divisions has a third outcome: exit code 2 when the planner itself reports an error.
 */
#include "queens/CommandesReines.h"

#include "core/Cp1252.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "queens/Division.h"
#include "queens/Encagement.h"
#include "queens/Evaluation.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

using TMembres = QList<std::pair<QString, QString>>;

QString Chaine(const QString& s)
{
    // Qt's JSON writer escapes the string inside a one-element array, and the brackets are cut off
    // again.
    QString t = QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact));
    return t.mid(1, t.size() - 2);
}

QString Objet(const TMembres& membres)
{
    QStringList l;
    for (const auto& [cle, valeur] : membres)
        l << Chaine(cle) + QStringLiteral(": ") + valeur;
    return QLatin1Char('{') + l.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString Tableau(const QStringList& valeurs)
{
    return QLatin1Char('[') + valeurs.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString Chaines(const QStringList& textes)
{
    QStringList l;
    for (const QString& t : textes)
        l << Chaine(t);
    return Tableau(l);
}

QString Date(TJourDate d)
{
    return Chaine(JourVersDate(d).toString(QStringLiteral("dd/MM/yyyy")));
}

// Reads "--option value" pairs and flags; the words left are positional.
struct TArguments {
    // Keyed by the option word, "--" included; a repeated option keeps its last value.
    QMap<QString, QString> valeurs;
    // Flags in the order met, duplicates kept.
    QStringList drapeaux;
    // Any word not starting with "--", so "-x" counts as positional.
    QStringList positions;
    // The first problem found; reading stops there, so later words are not seen.
    QString erreur;
};

TArguments Lit(const QStringList& args, const QStringList& avecValeur, const QStringList& drapeaux)
{
    // Flags are tested before options taking a value; any other word starting with "--" is an
    // error.
    TArguments r;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (drapeaux.contains(a)) {
            r.drapeaux << a;
        } else if (avecValeur.contains(a)) {
            if (i + 1 >= args.size()) {
                r.erreur = a + QStringLiteral(" attend une valeur");
                return r;
            }
            // The next word is the value even when it starts with "--".
            r.valeurs[a] = args[++i];
        } else if (a.startsWith(QStringLiteral("--"))) {
            r.erreur = QStringLiteral("argument inattendu \"") + a + QLatin1Char('"');
            return r;
        } else {
            r.positions << a;
        }
    }
    return r;
}

} // namespace

int CommandeEncagement(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: tavorin encagement [--data DOSSIER] [--rucher NOM]");
    // Encagement takes no flags.
    const TArguments a = Lit(args, {QStringLiteral("--data"), QStringLiteral("--rucher")}, {});
    QString erreur = a.erreur;
    // Positional words are refused, and only the first one is named.
    if (erreur.isEmpty() && !a.positions.isEmpty())
        erreur = QStringLiteral("argument inattendu \"") + a.positions.first() + QLatin1Char('"');
    if (!erreur.isEmpty()) {
        err << "tavorin encagement: " << erreur << "; " << usage << Qt::endl;
        return 1;
    }
    // The roots and then the configuration must be in place before TS() is read.
    CalculeRacines(dossierProgramme, a.valeurs.value(QStringLiteral("--data")));
    ChargeConfig();
    QList<TCycleEncag> cycles;
    // A false result from LitCycles ends the command with exit code 1.
    if (!LitCycles(TS().Encagement, cycles)) {
        err << "tavorin encagement: Erreur de donnée dans les cycles enregistrés" << Qt::endl;
        return 1;
    }
    const QString filtre = a.valeurs.value(QStringLiteral("--rucher"));
    const QList<TCycleEncag> tries = CyclesTries(cycles);
    QStringList objets;
    // The number is the place in the whole sorted list, counted before the filter. With --rucher,
    // the output can hold numbers 1 and 3 and no 2.
    for (int i = 0; i < tries.size(); ++i) {
        const TCycleEncag& c = tries[i];
        // The rucher name must match exactly, case included.
        if (!filtre.isEmpty() && c.rucher != filtre)
            continue;
        QStringList actions;
        for (const TActionEncag& x : ActionsEncag(c))
            actions << Objet({{QStringLiteral("jour"), QString::number(x.jour)},
                              {QStringLiteral("date"), Date(x.date)},
                              {QStringLiteral("texte"), Chaine(x.texte)}});
        objets << Objet({{QStringLiteral("numero"), QString::number(i + 1)},
                         {QStringLiteral("date"), Date(c.date)},
                         {QStringLiteral("rucher"), Chaine(c.rucher)},
                         {QStringLiteral("ruches"), Chaines(c.ruches)},
                         {QStringLiteral("actions"), Tableau(actions)}});
    }
    // The whole result is {"cycles": [...]} on one line.
    out << Objet({{QStringLiteral("cycles"), Tableau(objets)}}) << '\n';
    out.flush();
    return 0;
}

int CommandeEvaluation(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: tavorin evaluation [--data DOSSIER] [--criteres P,D,C] FICHIER");
    const TArguments a = Lit(args, {QStringLiteral("--data"), QStringLiteral("--criteres")}, {});
    const auto refus = [&err, &usage](const QString& pourquoi) {
        err << "tavorin evaluation: " << pourquoi << "; " << usage << Qt::endl;
        return 1;
    };
    if (!a.erreur.isEmpty())
        return refus(a.erreur);
    if (a.positions.size() != 1)
        return refus(a.positions.isEmpty() ? QStringLiteral("FICHIER manque") : QStringLiteral("un seul FICHIER"));
    CalculeRacines(dossierProgramme, a.valeurs.value(QStringLiteral("--data")));
    ChargeConfig();
    // The importances come from the configuration unless --criteres gives all three.
    TImportances imp = TS().Criteres;
    if (a.valeurs.contains(QStringLiteral("--criteres"))) {
        const QString texte = a.valeurs.value(QStringLiteral("--criteres"));
        const QStringList parts = texte.split(QLatin1Char(','));
        // Exactly three parts are needed, so "3,1" is refused. Blanks around each part are
        // allowed, as in " 2, 0 ,3".
        bool bon = parts.size() == 3;
        for (int i = 0; bon && i < 3; ++i) {
            bool ok = false;
            const int n = parts[i].trimmed().toInt(&ok);
            // Each part must be an integer from 0 to 3; the loop stops at the first bad one and
            // the command is refused.
            bon = ok && n >= 0 && n <= 3;
            imp[i] = quint8(n);
        }
        if (!bon)
            return refus(QStringLiteral("critères incorrects \"") + texte + QStringLiteral("\" (trois nombres de 0 à 3)"));
    }
    const QString fichier = a.positions.first();
    TOBox box;
    // The data root is set on the box before the file is loaded.
    box.RacineDonnees = RacineDonnees();
    // Refused when the path is not a regular file or when LoadFromFile returns anything but 1.
    if (!QFileInfo(fichier).isFile() || box.LoadFromFile(fichier) != 1)
        return refus(QStringLiteral("rucher illisible \"") + fichier + QLatin1Char('"'));
    const TClassement c = Classement(box, imp, nullptr);
    QStringList classees, autres;
    for (const TLigneEval& l : c.lignes) {
        // Lines without a hive are left out of both lists.
        if (!l.ruche)
            continue;
        // A score of 1 or more ranks the hive with its notes read from its evaluation property.
        // Otherwise it goes to the other list with the flag saying whether it was evaluated.
        if (l.score >= 1) {
            const TNotes n = LitNotes(l.ruche->PropRuche[ProprieteEvaluation]);
            classees << Objet({{QStringLiteral("ruche"), Chaine(l.ruche->NomR)},
                               {QStringLiteral("production"), QString::number(n.production)},
                               {QStringLiteral("douceur"), QString::number(n.douceur)},
                               {QStringLiteral("proprete"), QString::number(n.proprete)},
                               {QStringLiteral("score"), QString::number(l.score)}});
        } else {
            autres << Objet({{QStringLiteral("ruche"), Chaine(l.ruche->NomR)},
                             {QStringLiteral("evaluee"), l.evaluee ? QStringLiteral("true") : QStringLiteral("false")}});
        }
    }
    // The importances used are printed along with the perfect score they allow.
    out << Objet({{QStringLiteral("criteres"),
                   Tableau({QString::number(imp[0]), QString::number(imp[1]), QString::number(imp[2])})},
                  {QStringLiteral("parfaite"), QString::number(ScoreParfait(imp))},
                  {QStringLiteral("classement"), Tableau(classees)},
                  {QStringLiteral("autres"), Tableau(autres)}})
        << '\n';
    out.flush();
    return 0;
}

int CommandeDivisions(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral(
        "usage: tavorin divisions [--annee AAAA] [--reine N] [--orpheline N] [--tout] [--eloigner] [--details] "
        "[--cellules N] [--production greffage|oeufs|larves] [--traiter] FICHIER.div");
    // Four options take a value and four are flags; anything else starting with "--" is refused by
    // Lit.
    const TArguments a = Lit(args,
                             {QStringLiteral("--annee"), QStringLiteral("--reine"), QStringLiteral("--orpheline"),
                              QStringLiteral("--cellules"), QStringLiteral("--production")},
                             {QStringLiteral("--tout"), QStringLiteral("--eloigner"), QStringLiteral("--details"),
                              QStringLiteral("--traiter")});
    const auto refus = [&err, &usage](const QString& pourquoi) {
        err << "tavorin divisions: " << pourquoi << "; " << usage << Qt::endl;
        return 1;
    };
    if (!a.erreur.isEmpty())
        return refus(a.erreur);
    if (a.positions.size() != 1)
        return refus(a.positions.isEmpty() ? QStringLiteral("FICHIER manque") : QStringLiteral("un seul FICHIER"));
    TOptionsDivision o;
    // An absent option gives the default with ok true. A present one must be an integer within
    // [min, max]; otherwise ok turns false.
    auto nombre = [&a](const QString& cle, int defaut, int min, int max, bool& ok) {
        ok = true;
        if (!a.valeurs.contains(cle))
            return defaut;
        const int n = a.valeurs.value(cle).toInt(&ok);
        ok = ok && n >= min && n <= max;
        return n;
    };
    bool ok = true;
    TJourDate aujourdhui = Aujourdhui();
    const int annee = nombre(QStringLiteral("--annee"), 0, 2000, 2126, ok);
    if (!ok)
        return refus(QStringLiteral("--annee attend une année de 2000 à 2126"));
    // The default 0 keeps today; a given year makes "today" the first day of that year.
    if (annee)
        aujourdhui = DateVersJour(QDate(annee, 1, 1));
    // Defaults apply without the options: 30 days with a queen and 60 orphaned.
    o.joursReine = nombre(QStringLiteral("--reine"), 30, 0, 255, ok);
    if (!ok)
        return refus(QStringLiteral("--reine attend un nombre de 0 à 255"));
    o.joursOrpheline = nombre(QStringLiteral("--orpheline"), 60, 0, 255, ok);
    if (!ok)
        return refus(QStringLiteral("--orpheline attend un nombre de 0 à 255"));
    // The option both turns cells on and sets their age, which must be one of AgesCellules.
    if (a.valeurs.contains(QStringLiteral("--cellules"))) {
        o.cellules = true;
        o.ageCellules = nombre(QStringLiteral("--cellules"), 3, 0, 255, ok);
        if (!ok || !AgesCellules().contains(o.ageCellules))
            return refus(QStringLiteral("--cellules attend 2, 3, 4, 5, 6, 10 ou 11"));
    }
    // Each of the three words maps to its place in ProductionsCellules, with greffage used by
    // default.
    const QString production = a.valeurs.value(QStringLiteral("--production"), QStringLiteral("greffage"));
    const QStringList productions = ProductionsCellules();
    if (production == QLatin1String("greffage"))
        o.production = productions[0];
    else if (production == QLatin1String("oeufs"))
        o.production = productions[1];
    else if (production == QLatin1String("larves"))
        o.production = productions[2];
    else
        return refus(QStringLiteral("--production attend greffage, oeufs ou larves"));
    o.tout = a.drapeaux.contains(QStringLiteral("--tout"));
    o.eloigner = a.drapeaux.contains(QStringLiteral("--eloigner"));
    o.details = a.drapeaux.contains(QStringLiteral("--details"));
    // As in the window: no treatment with cells of 10 or 11 days.
    o.traiter = a.drapeaux.contains(QStringLiteral("--traiter")) && (!o.cellules || TraitementPossible(o.ageCellules));
    // The source is read whole and decoded through Cp1252::Decode before planning.
    QFile f(a.positions.first());
    if (!f.open(QIODevice::ReadOnly))
        return refus(QStringLiteral("source illisible \"") + a.positions.first() + QLatin1Char('"'));
    const TResultatDivision r = PlanifieDivisions(Cp1252::Decode(f.readAll()), o, aujourdhui);
    out << Objet({{QStringLiteral("agenda"), Chaines(r.agenda)},
                  {QStringLiteral("souches"), Chaines(r.souches)},
                  {QStringLiteral("produits"), Chaines(r.produits)},
                  {QStringLiteral("evolution"), Chaine(r.evolution)},
                  {QStringLiteral("erreur"), Chaine(r.erreur)}})
        << '\n';
    out.flush();
    // The JSON is printed even when the planner fails; exit code 2 tells that case apart from an
    // argument error (1).
    return r.erreur.isEmpty() ? 0 : 2;
}
