/*
 * Builds and opens the demonstration data. CreeDemo writes three sample apiaries with fortnightly
 * visits of the current season, plus one hive in the cellar, but only when there is no apiary yet.
 * IndicationDemo decides whether a user with no work of their own is told where the demo is kept.
 * OuvreDemo starts another instance on the demo, through LanceurDemo when one is set. Hive details
 * vary with a counter, graine, shared across all apiaries, so the same day always gives the same
 * data.
 */
#include "app/Demo.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "platform/Plateforme.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

struct RucheDemo {
    const char* nom;
    char type;
    int x, y;
    int anneeReine;  // years before this one; -1: queenless
    quint32 couleur; // 0x00BBGGRR
};

struct RucherDemo {
    const char* nom;
    int fond;
    float lat, lon;
    QList<RucheDemo> ruches;
};

TJourDate Jour(int an, int mois, int jour)
{
    return DateVersJour(QDate(an, mois, jour));
}

int Borne(int valeur, const QStringList& liste)
{
    // Clamps an index into the list's range; an empty list gives 0.
    return liste.isEmpty() ? 0 : qBound(0, valeur, int(liste.size()) - 1);
}

// One visit of the season, its content drawn from the hive's vigour.
TVisite Visite(TJourDate date, int vigueur, int rang, bool recolte)
{
    TVisite v;
    v.Clear(true);
    TVisData& d = v.VisData;
    EcritChamp(d, CvDate, date);
    EcritChamp(d, CvReine, 1);
    // Vigueur 1 and rang 4 give index 2+1+1 = 4, lowered to the last entry when the list is
    // shorter.
    EcritChamp(d, CvCouvainVu, Borne(2 + vigueur + rang % 3, ListeCadresCouvain()));
    EcritChamp(d, CvPopulation, Borne(1 + vigueur, ListePopulation()));
    EcritChamp(d, CvComportement, Borne(rang % 2, ListeComportement()));
    EcritChamp(d, CvCiel, Borne(rang % 3, ListeCiel()));
    EcritChamp(d, CvTemperature, 14 + (rang * 3) % 12);
    EcritChamp(d, CvCadresOccupes, 5 + vigueur);
    // Varroa counts are written on one visit in three, when rang % 3 is 1.
    if (rang % 3 == 1)
        EcritChamp(d, CvVarroas, 3 + (vigueur * 7 + rang) % 25);
    // Honey goes through TexteVersDecimal: vigueur 1 and rang 7 give 8+4+2 = 14.
    if (recolte)
        EcritChamp(d, CvMielRecolte, TexteVersDecimal(QString::number(8 + vigueur * 4 + rang % 5)));
    if (rang == 0)
        v.SetRem(QStringLiteral("Visite de printemps"));
    return v;
}

bool EcritRucher(const RucherDemo& r, int an, const QList<TJourDate>& jours, int& graine)
{
    TOBox doc;
    doc.RacineDonnees = RacineDonnees();
    doc.Nom = QString::fromUtf8(r.nom);
    doc.idFond = quint8(r.fond);
    doc.CouleurFond = CouleurFondDe(r.fond);
    doc.Lat = r.lat;
    doc.Long = r.lon;
    doc.DCreation = Jour(an - 3, 4, 2);
    doc.DepuisLe = Jour(an, 1, 1);
    for (const RucheDemo& h : r.ruches) {
        // A type that NouvelleFigure or PlaceFigure refuses aborts the whole apiary, and CreeDemo
        // then returns an empty list.
        std::unique_ptr<TFigure> nouvelle = NouvelleFigure(doc, QLatin1Char(h.type));
        if (!nouvelle)
            return false;
        TFigure* F = nouvelle.get();
        F->NomR = QString::fromUtf8(h.nom);
        F->Pos = QPoint(h.x, h.y);
        F->ColRuche = h.couleur;
        F->PropRuche[PrModele] = 1;
        F->PropRuche[PrCorps] = 1;
        F->PropRuche[PrCadresCorps] = F->cTyp == QLatin1Char('R') ? 10 : 5;
        // Only R hives get 10 body frames and 1 or 2 supers, chosen by the parity of graine.
        F->PropRuche[PrHausses] = F->cTyp == QLatin1Char('R') ? quint8(1 + graine % 2) : 0;
        if (h.anneeReine >= 0) {
            const int naissance = an - h.anneeReine;
            // For the first hive, with graine 1, the queen gets month 6, day 11 and number 2, and
            // her state is the birth year modulo 5.
            F->BlocReine[RnNaissance] = Jour(naissance, 5 + graine % 3, 10 + graine % 15);
            F->BlocReine[RnMarquage] = F->BlocReine[RnNaissance];
            F->BlocReine[RnEtat] = quint16(naissance % 5);
            F->BlocReine[RnNumero] = quint16(1 + graine % 60);
        } else {
            // anneeReine -1 leaves the hive queenless.
            F->clearReine();
        }
        if (!PlaceFigure(doc, std::move(nouvelle)))
            return false;
        // graine advances once per hive, after its queen is set: with graine 1, vigueur is 5 % 4 =
        // 1 and the visits use rang i + 2.
        const int vigueur = (graine++ * 5) % 4;
        for (int i = 0; i < jours.size(); ++i) {
            // R hives record a harvest at the middle and last visits, which are i 5 and 9 for 10
            // visits.
            const bool recolte = F->cTyp == QLatin1Char('R') && (i == jours.size() - 1 || i == jours.size() / 2);
            F->EnregistreVisite(Visite(jours.at(i), vigueur, i + graine, recolte));
        }
    }
    // No current hive is stored with the file.
    doc.SetFCour(nullptr);
    const QString dossier = CheminRucher(doc.Nom);
    if (dossier.isEmpty() || !QDir().mkpath(dossier))
        return false;
    return doc.SaveToFile(dossier + NomActuel);
}

} // namespace

QString DossierDemo()
{
    QString d = QDir::cleanPath(QDir::fromNativeSeparators(Plateforme::DossierApplicationData()));
    return d + QStringLiteral("/Tavorin demo/");
}

QStringList CreeDemo()
{
    // Existing apiaries are returned unchanged and nothing is written, so this never overwrites
    // data.
    const QStringList existants = ListeRuchers();
    if (!existants.isEmpty())
        return existants;
    const int an = AnneeCourante();
    const TJourDate aujourdhui = Aujourdhui();
    // Every other week from the end of March to mid-October, up to today.
    QList<TJourDate> jours;
    // Runs from 22 March in 14-day steps until 15 October and stops at the first step after today,
    // so before 22 March the hives get no visits.
    for (QDate d(an, 3, 22); d <= QDate(an, 10, 15); d = d.addDays(14)) {
        const TJourDate j = DateVersJour(d);
        if (j > aujourdhui)
            break;
        jours.append(j);
    }
    const QList<RucherDemo> ruchers = {
        {"Les Tilleuls", 1, 45.76f, 4.84f,
         {{"A1", 'R', 60, 80, 1, 0x4080FF},
          {"A2", 'R', 180, 80, 2, 0x4080FF},
          {"A3", 'R', 300, 80, 0, 0x40C0FF},
          {"A4", 'R', 420, 80, 3, 0x40C0FF},
          {"B1", 'T', 90, 260, 0, 0x80D080},
          {"B2", 'T', 220, 260, 1, 0x80D080}}},
        {"La Combe", 4, 45.90f, 5.02f,
         {{"C1", 'R', 80, 100, 1, 0xC08040},
          {"C2", 'R', 210, 100, -1, 0xC08040},
          {"C3", 'G', 360, 100, 2, 0xA0A0E0},
          {"C4", 'D', 435, 100, 0, 0xA0A0E0}}},
        {"Fecondation", 6, 45.81f, 4.95f,
         {{"N1", 'N', 60, 90, 0, 0x60E0E0},
          {"N2", 'N', 160, 90, 0, 0x60E0E0},
          {"N3", 'N', 260, 90, 0, 0x60E0E0}}},
    };
    int graine = 1;
    QStringList noms;
    for (const RucherDemo& r : ruchers) {
        if (!EcritRucher(r, an, jours, graine))
            return {};
        noms.append(QString::fromUtf8(r.nom));
    }
    // A hive waiting in the cellar for the panel and its alert.
    TOBox cave;
    cave.RacineDonnees = RacineDonnees();
    TFigure ruche(&cave);
    ruche.NomR = QStringLiteral("E1");
    ruche.cTyp = QLatin1Char('R');
    ruche.SetDessin(ruche.cTyp);
    ruche.BlocReine[RnNaissance] = Jour(an - 1, 6, 1);
    ruche.BlocReine[RnEtat] = quint16((an - 1) % 5);
    QDir().mkpath(CheminCave());
    // The cellar hive is saved on its own, outside any apiary.
    cave.SaveToFile(FichierRue(CheminCave(), ruche.NomR), &ruche);
    TS().NomExploitation = QStringLiteral("Rucher école (démonstration)");
    return noms;
}

QString IndicationDemo(const QString& dossierDemo)
{
    const QString demo = QDir::cleanPath(dossierDemo);
    // No hint when the demo path is empty or when the data root is the demo itself.
    if (demo.isEmpty() || QDir::cleanPath(RacineDonnees()) == demo)
        return {};
    // Any apiary of any year, or a workshop, is real work already.
    if (QFileInfo::exists(CheminContenuAtelier()))
        return {};
    for (int an : AnneesExploitation())
        if (!ListeRuchers(an).isEmpty())
            return {};
    const QDir ruchersDemo(demo + QStringLiteral("/Ruchers"));
    bool demoRemplie = false;
    // The demo counts as filled when any year folder under Ruchers has a subfolder.
    for (const QString& an : ruchersDemo.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!ListeSousDossiers(ruchersDemo.filePath(an)).isEmpty())
            demoRemplie = true;
    if (!demoRemplie)
        return {};
    return QStringLiteral(" Aucun rucher pour l'instant. La démonstration est conservée dans \"")
        + QDir::toNativeSeparators(demo) + QStringLiteral("\" (la revoir : tavorin --demo)");
}

LanceurProgramme& LanceurDemo()
{
    // One launcher for the whole process; while it is unset, OuvreDemo uses
    // QProcess::startDetached.
    static LanceurProgramme lanceur;
    return lanceur;
}

bool OuvreDemo(const QString& programme)
{
    // Both paths go through cleanPath, so the trailing "/" of DossierDemo does not prevent a
    // match.
    if (QDir::cleanPath(RacineDonnees()) == QDir::cleanPath(DossierDemo())) {
        Ui().Message(MsgInformation, QStringLiteral("L'exploitation de démonstration est déjà ouverte dans cette fenêtre."));
        return false;
    }
    // The new instance gets "--demo" so that it opens on the demo data.
    const QStringList arguments{QStringLiteral("--demo")};
    const LanceurProgramme& lance = LanceurDemo();
    const bool lancee = lance ? lance(programme, arguments) : QProcess::startDetached(programme, arguments);
    if (!lancee) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible de lancer la démonstration\r") + programme);
        return false;
    }
    Ui().Status(QStringLiteral("La démonstration s'ouvre dans une autre fenêtre."));
    return true;
}
