/*
 * Carries out the structural changes to hives in the current document of a TClasseur: removal to
 * the truck, the cellar, the workshop or the dead-colony file, merging, swapping, placing, truck
 * loading and unloading, renaming hives and supers, exchanging a box with the workshop and moving
 * a hive to another apiary. Most operations fetch the current document through Doc, call Do to
 * record an undo step, change it, then set Modified and redraw. Hives are copied between documents
 * as packed byte images, or read from and written to truck and cellar files. RuesApportees records
 * which file each brought hive came from, so the same file is never brought twice and is deleted
 * once its colony has settled. Wherever a colony must be written somewhere first, its visit lists
 * are saved and put back if that write fails; ActionsSimplesOuvertes silences prompts and
 * refreshes during a batch.
 */
#include "hives/OperationsRuches.h"

#include "documents/Classeur.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "documents/NomsRuches.h"
#include "core/ByteStream.h"
#include "core/Dialogue.h"
#include "core/Progression.h"
#include "core/Textes.h"
#include "model/Figure.h"
#include "model/FichiersRue.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString Entre(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Every open document in tab order; used to search all apiaries for brought files and for name
// references.
QList<TOBox*> Ouverts(const TClasseur& c)
{
    QList<TOBox*> l;
    for (int i = 0; i < c.Count(); ++i)
        l.append(c.Document(i));
    return l;
}

// Packing then unpacking this image is how a hive is copied into another document while the
// original stays where it is.
QByteArray Image(const TFigure& F)
{
    ByteWriter w;
    TOBox::PackRuche(w, F);
    return w.take();
}

// A copy of a packed hive into doc, in name order; none when refused.
TFigure* Deballe(TOBox& doc, const QByteArray& image)
{
    ByteReader r(image);
    return doc.UnPackRuche(r, DuRucher, VersionStructure);
}

// 'G' and 'D' share one label; any letter not listed gives the plain hive label.
QString TypeBoite(QChar t)
{
    switch (t.unicode()) {
    case 'G':
    case 'D': return QStringLiteral("Demie biruche");
    case 'N': return QStringLiteral("Nucleus");
    case 'T': return QStringLiteral("Ruchette");
    default: return QStringLiteral("Ruche");
    }
}

// Letters, digits, dot and underscore are taken as part of a super name when deciding whether a
// match is whole.
bool CaractereNomHausse(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// Position of the first whole occurrence of nom from start, -1 when none.
qsizetype OccurrenceHausse(const QString& h, const QString& nom, qsizetype depuis)
{
    // An empty name would match at every position, so it is never found.
    if (nom.isEmpty())
        return -1;
    for (qsizetype p = h.indexOf(nom, depuis); p >= 0; p = h.indexOf(nom, p + 1)) {
        const qsizetype fin = p + nom.size();
        const bool debutOk = p == 0 || !CaractereNomHausse(h.at(p - 1));
        // A hyphen counts only after the match. In "H1 H12 H1-a", searching "H1" accepts position
        // 0 (followed by a space), rejects 3 (followed by '2') and 7 (followed by '-').
        const bool finOk = fin >= h.size() || !(CaractereNomHausse(h.at(fin)) || h.at(fin) == QLatin1Char('-'));
        if (debutOk && finOk)
            return p;
    }
    return -1;
}

QString ImpossibleIci()
{
    return QStringLiteral("Impossible de placer une colonie ici.\r\rPour déclarer une ruche morte, "
                          "la visiter et\r  - Onglet Abeilles, boite Population / Aucune abeille\r"
                          "ou\r  - Onglet Ruche, boite Hivernage / Mort constatée...");
}

QString Aucune()
{
    return QStringLiteral("Aucune ruche n'est affectée !");
}

} // namespace

// The log gets today's date, the hive name and the code stored as one character.
void Journalise(TOBox& doc, const QString& ruche, int code)
{
    doc.Modif.Place(Aujourdhui(), ruche, QChar(code));
}

QString CheminRueDe(int ou, const QString& nom)
{
    // EnleveCamion picks the truck folder; every other value picks the cellar folder.
    return FichierRue(ou == EnleveCamion ? CheminCamion() : CheminCave(), nom);
}

void CopyReine(const TFigure& de, TFigure& vers)
{
    vers.BlocReine = de.BlocReine;
    vers.attribRn = de.attribRn;
    vers.RaceReine = de.RaceReine;
}

bool ReineEnPonte(const TFigure& F)
{
    // A queen counts as present for merging when EtatReine is 4 or less.
    return F.EtatReine() <= 4;
}

int CompteHausse(const QString& hausses, const QString& nom)
{
    int n = 0;
    // Each search resumes after the previous match, so matches never overlap: "H1 H1 H12" counts 2
    // for "H1".
    for (qsizetype p = OccurrenceHausse(hausses, nom, 0); p >= 0; p = OccurrenceHausse(hausses, nom, p + nom.size()))
        ++n;
    return n;
}

bool RemplaceHausse(QString& hausses, const QString& nom, const QString& nouveau)
{
    // Only the first whole occurrence is replaced; false leaves the string untouched.
    const qsizetype p = OccurrenceHausse(hausses, nom, 0);
    if (p < 0)
        return false;
    hausses.replace(p, nom.size(), nouveau);
    return true;
}

TOperationsRuches::TOperationsRuches(TClasseur& classeur)
    : m_classeur(classeur)
{
}

TOBox* TOperationsRuches::Doc() const
{
    // This changes whenever Charge or Active switches tabs, so methods call Doc again after such
    // calls instead of keeping the old pointer.
    return m_classeur.Courant();
}

// ---- Removal ---------------------------------------------------------------

bool TOperationsRuches::EcritVersRue(TOBox& doc, const TFigure& F, int ou)
{
    const QString chemin = CheminRueDe(ou, F.NomR);
    // An empty path means there is no folder to write to, and the removal fails.
    if (chemin.isEmpty())
        return false;
    if (QFileInfo::exists(chemin)) {
        // Only the file this very colony came from may be written over.
        qsizetype propre = -1;
        for (qsizetype i = 0; i < doc.RuesApportees.size(); ++i)
            if (QFileInfo(doc.RuesApportees.at(i).chemin) == QFileInfo(chemin) && doc.RuesApportees.at(i).nom == F.NomR)
                propre = i;
        if (propre < 0) {
            Ui().Message(MsgErreur, QStringLiteral("Une ruche ") + Entre(F.NomR) + QStringLiteral(" est déjà ")
                                        + (ou == EnleveCamion ? QStringLiteral("sur le camion") : QStringLiteral("à la cave"))
                                        + QStringLiteral(".\r\rImpossible de continuer"));
            return false;
        }
        // The record is dropped before writing; otherwise OublieRueSource, called after the
        // removal, would find it and delete the file just written.
        doc.RuesApportees.removeAt(propre);
    }
    QDir().mkpath(QFileInfo(chemin).path());
    return EcritRue(chemin, F);
}

bool TOperationsRuches::VersMortes(TOBox& doc, const TFigure& F, TJourDate date)
{
    // The dead-colony file belongs to the apiary and to the year of the removal date.
    const QString dossier = CheminRucher(doc.Nom, JourVersDate(date).year());
    if (dossier.isEmpty())
        return false;
    // An open dead-colony tab would later write its older content over the file.
    for (int i = m_classeur.Count() - 1; i >= 0; --i)
        if (EstOngletMortes(m_classeur.Legende(i)) && !m_classeur.FermerOnglet(i))
            return false;
    // Closing tabs can change the active one; doc is made current again so later calls to Doc
    // return it.
    m_classeur.Active(m_classeur.IndexDe(&doc));
    const QString chemin = CheminFixe(dossier, NomMortes);
    TOBox mortes;
    mortes.RacineDonnees = RacineDonnees();
    // A missing file starts an empty list, while an existing file that does not load with result 1
    // stops the removal before anything is lost.
    if (QFileInfo::exists(chemin) && mortes.LoadFromFile(chemin) != 1) {
        Ui().Message(MsgErreur, QStringLiteral("Le fichier\r") + Entre(QDir::toNativeSeparators(chemin))
                                    + QStringLiteral("\rn'a pas pu être lu."));
        return false;
    }
    mortes.Nom = doc.Nom;
    // DepuisLe is set only on the first colony written to this file.
    if (mortes.DepuisLe == 0)
        mortes.DepuisLe = date;
    // A copy goes to the dead-colony document; F itself stays in doc until RetireDuDocument.
    TFigure* G = Deballe(mortes, Image(F));
    if (!G)
        return false;
    mortes.AddDates(*G);
    mortes.Ruches.Ranger();
    QDir().mkpath(dossier);
    return mortes.SaveToFile(chemin);
}

bool TOperationsRuches::RetireDuDocument(TOBox& doc, TFigure* F)
{
    // RetireDatesAbsentes is called while F is still in the document, before RetireRuche takes it
    // out.
    doc.RetireDatesAbsentes(*F);
    std::unique_ptr<TFigure> parti = doc.RetireRuche(F);
    if (!parti)
        return false;
    // The released hive is deleted here, so any pointer to F is dangling after this call.
    parti.reset();
    doc.Modified = true;
    if (doc.Redessiner)
        doc.Redessiner();
    // Tree, map and history refreshes are deferred through the binder rather than run at once.
    m_classeur.Differe(DiffArbre | DiffCarte | DiffHistorique);
    // During a batch the refresh is left to the batch's end.
    if (Rafraichir && !ActionsSimplesOuvertes)
        Rafraichir();
    return true;
}

TJourDate TOperationsRuches::Enleve(TFigure* F, int ou, const QString& raison)
{
    TOBox* doc = Doc();
    // 0 is the failure value of every removal method that returns a date.
    if (!doc || !F || doc->Ruches.IndexDe(F) < 0)
        return 0;
    // Old configurations and virtual apiaries cannot be changed; NoModif is called and nothing is
    // removed.
    if (doc->rrSorte == AncienneConfiguration || doc->rrSorte == RucherVirtuel) {
        doc->NoModif();
        return 0;
    }
    // The undo step is recorded here; callers that already recorded one call EnleveSansEtape
    // directly.
    doc->Do();
    doc->NewStruct = true;
    return EnleveSansEtape(F, ou, raison);
}

TJourDate TOperationsRuches::EnleveSansEtape(TFigure* F, int ou, const QString& raison)
{
    TOBox* doc = Doc();
    const QString nom = F->NomR;
    // Today stands unless the destruction or storing prompt below supplies another date.
    TJourDate date = Aujourdhui();
    int code = LogEnlevee;
    // Truck, cellar and both kinds of transfer are logged as exported; storing and destruction
    // have their own codes, anything else keeps the plain removed code.
    switch (ou) {
    case EnleveCamion:
    case EnleveCave:
    case EnleveAutre:
    case EnleveDetruireAutre: code = LogExportee; break;
    case EnleveRemiser: code = LogRemisee; break;
    case EnleveDetruire: code = LogDetruite; break;
    default: break;
    }
    if (ou == EnleveCamion || ou == EnleveCave) {
        // IntegreMouvement may add a movement visit that goes into the file; the lists are put
        // back if the file cannot be written.
        const QList<TVisData> visites = F->Visites.Items;
        const QList<TJourDate> dates = doc->DatesVisit.Items;
        IntegreMouvement(*doc, *F, ou, 4);
        // The colony is in its file before it leaves the apiary.
        if (!EcritVersRue(*doc, *F, ou)) {
            F->Visites.Items = visites;
            doc->DatesVisit.Items = dates;
            return 0;
        }
    }
    const bool detruite = ou == EnleveDetruire || ou == EnleveDetruireAutre;
    // The workshop apiary skips both the comment prompt and the dead-colony file.
    if (doc->rrSorte != RucherAtelier && (detruite || ou == EnleveRemiser)) {
        QString action;
        QString defaut;
        if (detruite) {
            action = QStringLiteral("destruction");
            defaut = QStringLiteral("Mauvais état");
        } else {
            action = QStringLiteral("remisage");
            // For example, a sale gives "Essaim vendu à Mr " and an empty box gives the box label
            // followed by " vide".
            defaut = (raison != QLatin1String("vide") ? QStringLiteral("Essaim") : TypeBoite(F->cTyp))
                + QLatin1Char(' ') + raison;
        }
        if (raison.contains(QStringLiteral("réuni")))
            action = QStringLiteral("réunion et ") + action;
        QString texte = DateTexte(Aujourdhui(), 0) + QLatin1Char(' ') + defaut;
        if (!Ui().Saisie(texte, QStringLiteral("Commenter le retrait de ") + nom,
                         QStringLiteral("Indiquer la date de ") + action + QStringLiteral(" de ") + nom
                             + QStringLiteral("\r") + QStringLiteral("puis la raison de cette action.")))
            return 0;
        texte = texte.trimmed();
        // The text up to the first space or tab is read as the date and the rest, trimmed, as the
        // reason.
        const qsizetype fin = texte.indexOf(QRegularExpression(QStringLiteral("[ \t]")));
        const QString premier = fin < 0 ? texte : texte.left(fin);
        date = TexteVersDate(premier);
        if (!DateValide(date, true)) {
            // The message is shown here only when the date text could not be read at all.
            if (date == 0)
                Ui().Message(MsgErreur, QStringLiteral("Date invalide: ") + Entre(premier));
            return 0;
        }
        const QString pourquoi = fin < 0 ? QString() : texte.mid(fin).trimmed();
        const QList<TVisData> visites = F->Visites.Items;
        const QList<TJourDate> dates = doc->DatesVisit.Items;
        TVisite v;
        F->Visites.vGet(date, v);
        EcritChamp(v.VisData, CvDate, date);
        // "²" separates remark lines; EssaimsVendus splits remarks on the same character to find
        // sales.
        v.Rem += QStringLiteral("²") + action + QStringLiteral(" car : ") + pourquoi;
        F->EnregistreVisite(v);
        // The colony and its history are kept before it leaves; a removal
        // that does not go through leaves the hive as it was.
        if (!VersMortes(*doc, *F, date)) {
            // VersMortes may have closed tabs, so doc is looked up again; the lists are restored
            // only if it is still open and still holds F.
            if (TOBox* d = m_classeur.Document(m_classeur.IndexDe(doc)); d && d->Ruches.IndexDe(F) >= 0) {
                F->Visites.Items = visites;
                d->DatesVisit.Items = dates;
            }
            return 0;
        }
    }
    // nom was copied at the start because F is deleted by RetireDuDocument.
    Journalise(*doc, nom, code);
    RetireDuDocument(*doc, F);
    OublieRueSource(*doc, nom);
    return date;
}

void TOperationsRuches::OublieRueSource(TOBox& doc, const QString& nom)
{
    // A colony brought from the truck or the cellar that moves on is now in
    // its new place: its former file goes, or it would be in two places.
    for (qsizetype i = doc.RuesApportees.size() - 1; i >= 0; --i) {
        // Records of other names are kept, and so is a record whose name is still used by a hive
        // of this document.
        if (doc.RuesApportees.at(i).nom != nom || doc.Ruches.GetByName(nom))
            continue;
        // The source file is deleted from disk and its record dropped.
        QFile::remove(doc.RuesApportees.at(i).chemin);
        doc.RuesApportees.removeAt(i);
    }
    if (Rafraichir && !ActionsSimplesOuvertes)
        Rafraichir();
}

TJourDate TOperationsRuches::Enlever(int tag)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FcourOk(false))
        return 0;
    // The reason "vide" is passed to Enleve.
    return Enleve(doc->FCour, tag, QStringLiteral("vide"));
}

bool TOperationsRuches::NouveauNucleus()
{
    TOBox* doc = Doc();
    if (!doc || !doc->FCour || doc->Ruches.IndexDe(doc->FCour) < 0)
        return false;
    TFigure* F = doc->FCour;
    // The hatching question is asked only when the DemDateEclos setting is on.
    if (TS().DemDateEclos
        && Ui().Message(MsgQuestion, QStringLiteral("Si vous avez placé une cellule royale dans ce nucleus,\r"
                                                    "il faudrait déterminer la date de son éclosion.\r\r"
                                                    "Indiquer la date de naissance de la reine maintenant ?"))
               == RepOui) {
        const TJourDate nee = Ui().DemandeDate(1);
        if (DateValide(nee)) {
            doc->Do();
            // The top bit of the stored value is kept and the low 15 bits take the date.
            F->BlocReine[RnNaissance] = quint16((F->BlocReine[RnNaissance] & 0x8000) | (nee & 0x7FFF));
            // A hatching date is that of a royal cell.
            F->BlocReine[RnEtat] = 5;
            doc->Modified = true;
        }
    }
    // The cellar step is offered only when the Cave setting is on.
    if (!TS().Cave)
        return false;
    // A cellar file is named after the hive: an unnamed nucleus is named first.
    if (F->NomR == QLatin1String("?") && OuvreRenommage)
        OuvreRenommage(0, {});
    // The renaming dialog may switch tab, change the current hive or leave the name as "?"; any of
    // these ends here.
    if (doc != Doc() || doc->FCour != F || F->NomR == QLatin1String("?"))
        return false;
    if (Ui().Message(MsgQuestion, QStringLiteral("Placer ce nucleus en cave ?")) == RepOui)
        return Enlever() != 0;
    return false;
}

TJourDate TOperationsRuches::ViderEtRemiser(int action)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FcourOk(false))
        return 0;
    return Remiser(doc->FCour, action, {}, true);
}

TJourDate TOperationsRuches::Remiser(TFigure* F, int action, const QString& avec, bool etape, bool revenir)
{
    TOBox* doc = Doc();
    // The image is taken first because removal deletes F.
    const QByteArray copie = Image(*F);
    QString raison = QStringLiteral("vide");
    if (action == RemiseVente)
        raison = QStringLiteral("vendu à Mr ");
    else if (action == RemiseReunion)
        raison = QStringLiteral("réuni avec ") + avec;
    // etape decides whether an undo step is recorded here or was recorded by the caller.
    const TJourDate date = etape ? Enleve(F, EnleveRemiser, raison) : EnleveSansEtape(F, EnleveRemiser, raison);
    if (date == 0)
        return 0;
    // The box, emptied, goes to the workshop.
    if (!m_classeur.Charge(NomAtelier, NomContenu) && !m_classeur.DejaCharge({}, NomAtelier, false, true))
        return date;
    TOBox* atelier = Doc();
    if (!atelier || atelier->rrSorte != RucherAtelier)
        return date;
    atelier->Do();
    if (TFigure* B = Deballe(*atelier, copie)) {
        B->reSet(2);
        // The workshop keeps no visit dates.
        atelier->DatesVisit.Clear();
        atelier->Modified = true;
        // The box is in the workshop's file at once: it lives nowhere else.
        QDir().mkpath(CheminAtelier());
        atelier->SaveToFile(CheminContenuAtelier());
        if (atelier->Redessiner)
            atelier->Redessiner();
    }
    // Reunir passes false and returns to the apiary itself after its pause.
    if (revenir)
        m_classeur.Active(m_classeur.IndexDe(doc));
    return date;
}

// ---- Merge, swap, place ------------------------------------------------------

bool TOperationsRuches::Reunir(TFigure* Q)
{
    TOBox* doc = Doc();
    // Q must be another hive of the same document.
    if (!doc || !doc->FcourOk(false) || !Q || Q == doc->FCour || doc->Ruches.IndexDe(Q) < 0)
        return false;
    // Merging is allowed only in an ordinary apiary.
    if (doc->rrSorte != RucherOrdinaire) {
        doc->NoModif();
        return false;
    }
    TFigure* X = doc->FCour;
    const QString x = X->NomR;
    const QString q = Q->NomR;
    const bool reineX = ReineEnPonte(*X);
    const bool reineQ = ReineEnPonte(*Q);
    bool prendQ = false;
    QString message;
    QString suite;
    // With no queen in either hive X keeps its own block; one queen decides alone; two queens are
    // left to the user.
    if (!reineX && !reineQ) {
        message = QStringLiteral("Pas de reine dans ") + x;
    } else if (!reineX) {
        prendQ = true;
        message = x + QStringLiteral(" récupère la reine de ") + q;
    } else if (!reineQ) {
        message = x + QStringLiteral(" garde sa reine");
    } else {
        const int c = Ui().Choisir(QStringLiteral("Quelle reine conserver ?\r\rSi vous conservez les deux,\r"
                                                  "le résultat est aléatoire..\r")
                                       + QStringLiteral("Tavorin") + QStringLiteral(" retiendra la plus jeune."),
                                   QStringLiteral("Celle de ") + x + QStringLiteral("|Celle de ") + q
                                       + QStringLiteral("|Les deux|Abandonner|"),
                                   QStringLiteral("Choisir la rubrique désirée"));
        // Only choices 0 to 2 continue; the last button or a cancel ends without change.
        if (c < 0 || c > 2)
            return false;
        if (c == 1) {
            prendQ = true;
        } else if (c == 2) {
            const TJourDate nq = Q->Reine() & 0x7FFF;
            const TJourDate nx = X->Reine() & 0x7FFF;
            // "Both" keeps the younger queen: Q's is taken only when its birth date is valid and
            // later than X's, e.g. 100 against 90.
            prendQ = DateValide(nq) && nq > nx;
        }
        const TFigure& gardee = prendQ ? *Q : *X;
        const TJourDate nee = gardee.Reine() & 0x7FFF;
        message = QStringLiteral("La reine de ") + gardee.NomR + QStringLiteral(" a été conservée (née le ")
            + DateTexte(nee, 0) + QStringLiteral(").\r");
    }
    if (reineX || reineQ)
        suite = prendQ ? QStringLiteral("Reine remplacée par celle de ") + q : x + QStringLiteral(" garde sa reine");
    // Q's queen fields are copied now because Remiser deletes Q.
    const std::array<quint16, 12> reineDeQ = Q->BlocReine;
    const QString attribDeQ = Q->attribRn;

    doc->Do();
    doc->NewStruct = true;
    // No new undo step, and no return to the apiary yet: both are handled here.
    const TJourDate date = Remiser(Q, RemiseReunion, x, false, false);
    if (date == 0) {
        m_classeur.Active(m_classeur.IndexDe(doc));
        Ui().Message(MsgErreur, QStringLiteral("Erreur de date\r\r\rImpossible de continuer"));
        return false;
    }
    // Only once Q is gone does X take its queen: never two hives with one queen.
    if (prendQ) {
        X->BlocReine = reineDeQ;
        X->attribRn = attribDeQ;
        X->ChercheRace();
    }
    // The workshop shows the stored box a moment before the apiary returns.
    if (DelaiReunion > 0 && m_classeur.Courant() != doc) {
        QEventLoop attente;
        QTimer::singleShot(DelaiReunion, &attente, &QEventLoop::quit);
        attente.exec();
    }
    if (m_classeur.IndexDe(doc) < 0)
        return false;
    m_classeur.Active(m_classeur.IndexDe(doc));
    doc->SetFCour(X);
    const int r = Ui().Message(MsgQuestion, QStringLiteral("Intégrer cette réunion dans\rune visite du ")
                                                + DateTexte(date, 0) + QStringLiteral(" ?"));
    if (r == RepOui) {
        TVisite v;
        // existe only chooses between the "modified" and "created" status text.
        const bool existe = X->Visites.vGet(date, v) != AucunIndex;
        EcritChamp(v.VisData, CvDate, date);
        v.Rem += QStringLiteral("²Réunion de ") + x + QStringLiteral(" avec ") + q + QStringLiteral("²") + suite;
        X->EnregistreVisite(v);
        Ui().Status(QStringLiteral("Visite de \"") + x + QStringLiteral("\" ")
                    + (existe ? QStringLiteral("modifiée") : QStringLiteral("créée")));
    }
    doc->Modified = true;
    // A warning when no queen was found, otherwise information.
    Ui().Message(message.startsWith(QLatin1String("Pas")) ? MsgAvertissement : MsgInformation, message);
    return true;
}

bool TOperationsRuches::Permuter(TFigure* autre)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FcourOk(false) || !autre || autre == doc->FCour || doc->Ruches.IndexDe(autre) < 0)
        return false;
    if (doc->rrSorte == AncienneConfiguration || doc->rrSorte == RucherVirtuel) {
        doc->NoModif();
        return false;
    }
    doc->Do();
    // Only positions are exchanged, and the other hive becomes current.
    std::swap(doc->FCour->Pos, autre->Pos);
    doc->SetFCour(autre);
    doc->Modified = true;
    if (doc->Redessiner)
        doc->Redessiner();
    return true;
}

bool TOperationsRuches::PlacerIci(TFigure* F, int x, int y)
{
    TOBox* doc = Doc();
    if (!doc || !F || doc->Ruches.IndexDe(F) < 0)
        return false;
    doc->Do();
    // The point is shifted by 37 and held within 0 to 32767: x = 30 gives 0, x = 100 gives 63.
    F->Pos = QPoint(qBound(0, x - 37, 32767), qBound(0, y - 37, 32767));
    doc->Modified = true;
    if (doc->Redessiner)
        doc->Redessiner();
    return true;
}

// ---- Truck and cellar ----------------------------------------------------------

void TOperationsRuches::IntegreMouvement(TOBox& doc, TFigure& F, int ou, int code)
{
    // Only ordinary apiaries record the movement, and never during a batch.
    if (doc.rrSorte != RucherOrdinaire || ActionsSimplesOuvertes)
        return;
    if (Ui().Message(MsgQuestion, QStringLiteral("Intégrer cette action dans une visite ?")) != RepOui)
        return;
    TVisite v;
    const TJourDate date = Aujourdhui();
    const bool existe = F.Visites.vGet(date, v) != AucunIndex;
    EcritChamp(v.VisData, CvDate, date);
    // The truck gets code itself and the cellar code + 1, e.g. 4 and 5.
    EcritChamp(v.VisData, CvMouvement, ou == EnleveCamion ? code : code + 1);
    // When the visit cannot be placed, the document's date list is left alone.
    if (F.Visites.PlaceEnOrdre(v) == AucunIndex)
        return;
    doc.DatesVisit.PlaceEnOrdre(date);
    Ui().Status(QStringLiteral("Visite ") + (existe ? QStringLiteral("modifiée") : QStringLiteral("créée")));
}

bool TOperationsRuches::IntegrerDansVisite(int ou, int code)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FCour)
        return false;
    IntegreMouvement(*doc, *doc->FCour, ou, code);
    return true;
}

bool TOperationsRuches::Replacer(int ou, const QString& nom)
{
    TOBox* doc = Doc();
    // A dead-colony apiary is recognized by "Morte" in its name.
    if (!doc || doc->Nom.contains(QLatin1String("Morte")) || doc->rrSorte == RucherVirtuel) {
        Ui().Message(MsgErreur, ImpossibleIci());
        return false;
    }
    if (doc->rrSorte == AncienneConfiguration) {
        doc->NoModif();
        return false;
    }
    // The panels show the names in capitals.
    QString chemin;
    for (const QString& f : FichiersRue(ou == EnleveCamion ? CheminCamion() : CheminCave()))
        if (NomRue(f).compare(nom, Qt::CaseInsensitive) == 0) {
            chemin = f;
            break;
        }
    // No matching file returns false without a message.
    if (chemin.isEmpty())
        return false;
    // A colony already brought into an apiary not saved yet keeps its file.
    for (TOBox* autre : Ouverts(m_classeur))
        for (const TOBox::TRueApportee& r : std::as_const(autre->RuesApportees))
            if (QFileInfo(r.chemin) == QFileInfo(chemin) && autre->Ruches.GetByName(r.nom)) {
                Ui().Message(MsgAvertissement, NomRue(chemin) + QStringLiteral(" a déjà été placée dans le rucher ")
                                                   + Entre(autre->Nom) + QStringLiteral(".\r\r")
                                                   + QStringLiteral("Enregistrer ce rucher pour la retirer du ")
                                                   + (ou == EnleveCamion ? QStringLiteral("camion.") : QStringLiteral("la cave.")));
                return false;
            }
    const bool atelier = doc->rrSorte == RucherAtelier;
    if (atelier && Ui().Message(MsgQuestion, QStringLiteral("Une fois placée à l'atelier,\rl'historique de cette ruche "
                                                            "sera perdu..\r\rContinuer ?"))
                       != RepOui)
        return false;
    doc->Do();
    doc->NewStruct = true;
    const QString nomFichier = NomRue(chemin);
    // These values let a refused rename below undo the arrival exactly.
    const bool existait = doc->Ruches.GetByName(nomFichier) != nullptr;
    const QList<TJourDate> datesAvant = doc->DatesVisit.Items;
    const bool modifieAvant = doc->Modified;
    // Loading the file adds the hive and makes it current; only result 1 with a current hive
    // counts as success.
    if (doc->LoadFromFile(chemin, ou, TS().VersionCamionCave) != 1 || !doc->FCour) {
        Ui().Message(MsgErreur, QStringLiteral("Le fichier\r") + Entre(QDir::toNativeSeparators(chemin))
                                    + QStringLiteral("\rn'a pas pu être lu."));
        return false;
    }
    TFigure* F = doc->FCour;
    // The record lets the file be deleted once the apiary is saved elsewhere and stops another
    // apiary bringing it in.
    doc->RuesApportees.append({chemin, F->NomR});
    if (atelier) {
        // In the workshop the brought hive loses its history.
        F->Visites.Clear();
        doc->DatesVisit.Clear();
    } else {
        IntegreMouvement(*doc, *F, ou, 6);
        doc->AddDates(*F);
    }
    doc->Modified = true;
    if (doc->NouvelleCourante)
        doc->NouvelleCourante(nullptr, F, false);
    if (doc->Redessiner)
        doc->Redessiner();
    // A duplicate is either a name present before loading or a lookup that finds another hive.
    if (existait || doc->Ruches.GetByName(F->NomR) != F) {
        Ui().Message(MsgAvertissement, F->NomR + QStringLiteral(" existe déjà dans le rucher \"") + doc->Nom
                                           + QStringLiteral("\"..\r") + QStringLiteral("Il faut renommer cette ruche apportée."));
        if (OuvreRenommage)
            OuvreRenommage(0, {});
        // Never two colonies of one name: without a new name the colony
        // stays where it was.
        if (m_classeur.IndexDe(doc) < 0)
            return false;
        // The renaming dialog may close the document or remove F.
        if (doc->Ruches.IndexDe(F) < 0)
            return false;
        int homonymes = 0;
        for (const TFigure* G : doc->Ruches.Items)
            homonymes += G->NomR == F->NomR ? 1 : 0;
        // Still a duplicate: the hive, its record, the dates and the Modified flag are put back,
        // and the file stays in its folder.
        if (homonymes > 1) {
            doc->RuesApportees.removeLast();
            doc->RetireRuche(F).reset();
            doc->DatesVisit.Items = datesAvant;
            doc->Modified = modifieAvant;
            if (doc->Redessiner)
                doc->Redessiner();
            Ui().Message(MsgAvertissement, nomFichier + QStringLiteral(" reste ")
                                               + (ou == EnleveCamion ? QStringLiteral("sur le camion.")
                                                                     : QStringLiteral("à la cave.")));
            if (Rafraichir)
                Rafraichir();
            return false;
        }
    }
    // Logged under the name it keeps.
    Journalise(*doc, F->NomR, LogApportee);
    m_classeur.Differe(DiffArbre | DiffCarte | DiffHistorique);
    if (Rafraichir)
        Rafraichir();
    return true;
}

bool TOperationsRuches::ViderCamion()
{
    if (Ui().Message(MsgQuestion, QStringLiteral("Attention: pas de retour arrière possible.\rLe chargement du camion sera "
                                                 "perdu...\r\rContinuer ?"))
        != RepOui)
        return false;
    const bool fait = QDir(CheminCamion()).removeRecursively();
    // Nothing brought from it is left to free.
    for (TOBox* doc : Ouverts(m_classeur))
        doc->RuesApportees.removeIf([](const TOBox::TRueApportee& r) {
            // Records are matched by folder, so each record of any file in the truck folder goes.
            return QFileInfo(r.chemin).absolutePath() == QFileInfo(CheminCamion()).absolutePath();
        });
    if (Rafraichir)
        Rafraichir();
    return fait;
}

// ---- Simple actions: truck loading and unloading ----------------------------

int TOperationsRuches::ChargerCamion(const QStringList& noms, TJourDate date)
{
    TOBox* doc = Doc();
    if (!doc)
        return 0;
    if (doc->rrSorte == AncienneConfiguration || doc->rrSorte == RucherVirtuel) {
        doc->NoModif();
        return 0;
    }
    // Visits are written only in an ordinary apiary, where the date must be valid.
    const bool visites = doc->rrSorte == RucherOrdinaire;
    if (visites && !DateValide(date)) {
        Ui().Message(MsgErreur, QStringLiteral("Date invalide"));
        return 0;
    }
    QList<TFigure*> ruches;
    // Hives are taken in document order; names not found are ignored.
    for (TFigure* F : doc->Ruches.Items)
        if (noms.contains(F->NomR))
            ruches.append(F);
    if (ruches.isEmpty()) {
        Ui().Message(MsgAvertissement, Aucune());
        return 0;
    }
    doc->Do();
    doc->NewStruct = true;
    Ui().Status(QStringLiteral("En cours... Patienter"));
    // The loading is written into the visit of the chosen date, not today's.
    const bool ouvertes = ActionsSimplesOuvertes;
    // The previous value is restored afterwards, so a batch inside another batch leaves the outer
    // one silent.
    ActionsSimplesOuvertes = true;
    int n = 0;
    for (TFigure* F : ruches) {
        const QList<TVisData> avant = F->Visites.Items;
        const QList<TJourDate> dates = doc->DatesVisit.Items;
        if (visites) {
            TVisite v;
            F->Visites.vGet(date, v);
            EcritChamp(v.VisData, CvDate, date);
            EcritChamp(v.VisData, CvMouvement, 4);
            // vSet also adds the date to the document's date list.
            F->Visites.vSet(date, v, &doc->DatesVisit);
        }
        // A colony whose file could not be written stays as it was.
        if (EnleveSansEtape(F, EnleveCamion, QStringLiteral("vide")) == 0) {
            F->Visites.Items = avant;
            doc->DatesVisit.Items = dates;
            continue;
        }
        ++n;
    }
    ActionsSimplesOuvertes = ouvertes;
    Ui().Status({});
    m_classeur.Differe(DiffArbre | DiffCarte | DiffHistorique);
    if (Rafraichir)
        Rafraichir();
    if (n == 0)
        Ui().Message(MsgAvertissement, Aucune());
    return n;
}

bool TOperationsRuches::LitCamion(TOBox& camion)
{
    // The truck document is rebuilt from scratch from the files on disk.
    camion.Clear();
    camion.RuesApportees.clear();
    for (const QString& chemin : FichiersRue(CheminCamion())) {
        // Already in an apiary that has not been saved since.
        bool apportee = false;
        for (TOBox* doc : Ouverts(m_classeur))
            for (const TOBox::TRueApportee& r : std::as_const(doc->RuesApportees))
                apportee = apportee || (QFileInfo(r.chemin) == QFileInfo(chemin) && doc->Ruches.GetByName(r.nom));
        if (apportee)
            continue;
        std::unique_ptr<TFigure> F = LitRue(chemin, camion);
        if (!F) {
            Ui().Message(MsgErreur, QStringLiteral("Le fichier\r") + Entre(QDir::toNativeSeparators(chemin))
                                        + QStringLiteral("\rn'a pas pu être lu."));
            continue;
        }
        camion.RuesApportees.append({chemin, F->NomR});
        TFigure* G = F.release();
        // A hive that cannot be placed in name order is appended at the end.
        if (camion.Ruches.PlaceEnOrdre(G) < 0)
            camion.Ruches.Ajoute(G);
    }
    if (camion.Ruches.Items.isEmpty()) {
        Ui().Message(MsgAvertissement, QStringLiteral("Déchargement impossible:\rLe camion est vide"));
        return false;
    }
    return true;
}

int TOperationsRuches::DechargerCamion(TOBox& camion, const QStringList& noms, TJourDate date)
{
    TOBox* doc = Doc();
    if (!doc || doc->Nom.contains(QLatin1String("Morte")) || doc->rrSorte == RucherVirtuel) {
        Ui().Message(MsgErreur, ImpossibleIci());
        return 0;
    }
    if (doc->rrSorte == AncienneConfiguration) {
        doc->NoModif();
        return 0;
    }
    const bool atelier = doc->rrSorte == RucherAtelier;
    if (!atelier && !DateValide(date)) {
        Ui().Message(MsgErreur, QStringLiteral("Date invalide"));
        return 0;
    }
    // Each chosen truck hive is paired with the first record of its name whose file still exists;
    // a hive without one is skipped.
    QList<std::pair<TFigure*, QString>> ruches;
    for (TFigure* G : camion.Ruches.Items) {
        if (!noms.contains(G->NomR))
            continue;
        for (const TOBox::TRueApportee& r : std::as_const(camion.RuesApportees))
            if (r.nom == G->NomR && QFileInfo::exists(r.chemin)) {
                ruches.append({G, r.chemin});
                break;
            }
    }
    if (ruches.isEmpty()) {
        Ui().Message(MsgAvertissement, Aucune());
        return 0;
    }
    if (atelier && Ui().Message(MsgQuestion, QStringLiteral("Une fois placée à l'atelier,\rl'historique de cette ruche "
                                                            "sera perdu..\r\rContinuer ?"))
                       != RepOui)
        return 0;
    doc->Do();
    doc->NewStruct = true;
    Ui().Status(QStringLiteral("En cours... Patienter"));
    int n = 0;
    for (const auto& [G, chemin] : ruches) {
        const bool existait = doc->Ruches.GetByName(G->NomR) != nullptr;
        const QList<TJourDate> datesAvant = doc->DatesVisit.Items;
        // The hive comes over as it was read from its file, in the current
        // format: it is never read again in the truck's older one.
        const QByteArray image = Image(*G);
        ByteReader r(image);
        // The image is unpacked as coming from the truck in the current structure version.
        TFigure* F = doc->UnPackRuche(r, DuCamion, VersionStructure);
        if (!F)
            break; // the apiary is full, the user told
        doc->RuesApportees.append({chemin, F->NomR});
        if (atelier) {
            F->Visites.Clear();
            doc->DatesVisit.Clear();
        } else {
            TVisite v;
            F->Visites.vGet(date, v);
            EcritChamp(v.VisData, CvDate, date);
            EcritChamp(v.VisData, CvMouvement, 6);
            // The document's dates are added by AddDates just after, so no date list is passed.
            F->Visites.vSet(date, v, nullptr);
            doc->AddDates(*F);
        }
        if (doc->NouvelleCourante)
            doc->NouvelleCourante(nullptr, F, false);
        if (existait || doc->Ruches.GetByName(F->NomR) != F) {
            Ui().Message(MsgAvertissement, F->NomR + QStringLiteral(" existe déjà dans le rucher \"") + doc->Nom
                                               + QStringLiteral("\"..\r") + QStringLiteral("Il faut renommer cette ruche apportée."));
            // The duplicate is made current so the renaming dialog acts on it.
            doc->SetFCour(F);
            if (OuvreRenommage)
                OuvreRenommage(0, {});
            // If the document was closed or the hive removed during renaming, unloading stops.
            if (m_classeur.IndexDe(doc) < 0 || doc->Ruches.IndexDe(F) < 0)
                break;
            int homonymes = 0;
            for (const TFigure* H : doc->Ruches.Items)
                homonymes += H->NomR == F->NomR ? 1 : 0;
            // Never two colonies of one name: without a new name this one
            // stays on the truck.
            if (homonymes > 1) {
                doc->RuesApportees.removeLast();
                doc->RetireRuche(F).reset();
                doc->DatesVisit.Items = datesAvant;
                Ui().Message(MsgAvertissement, G->NomR + QStringLiteral(" reste sur le camion."));
                continue;
            }
        }
        // Unloading logs LogInstallee, while Replacer logs LogApportee.
        Journalise(*doc, F->NomR, LogInstallee);
        ++n;
    }
    Ui().Status({});
    // The dialog may have closed the document, which is then left untouched.
    if (m_classeur.IndexDe(doc) >= 0) {
        doc->Modified = true;
        if (doc->Redessiner)
            doc->Redessiner();
    }
    m_classeur.Differe(DiffArbre | DiffCarte | DiffHistorique);
    if (Rafraichir)
        Rafraichir();
    if (n == 0)
        Ui().Message(MsgAvertissement, Aucune());
    return n;
}

// ---- Names -------------------------------------------------------------------------

bool TOperationsRuches::Renommer(const QString& nouveauDemande, bool actualiser, QStringList* journal)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FCour)
        return false;
    TFigure* F = doc->FCour;
    const QString nouveau = nouveauDemande.trimmed();
    const QString ancien = F->NomR;
    // An empty, unchanged or invalid name is refused without a message.
    if (nouveau.isEmpty() || nouveau == ancien || !NomValide(nouveau))
        return false;
    // A name held by another hive is refused; the hive's own name is not a conflict.
    if (TFigure* G = doc->Ruches.GetByName(nouveau); G && G != F) {
        Ui().Message(MsgAvertissement, nouveau + QStringLiteral(" existe déjà"));
        return false;
    }
    // "?" marks a hive never named: its first name is logged and neither references nor OldNames
    // change.
    const bool premier = ancien == QLatin1String("?");
    doc->Do();
    QStringList lignes;
    if (!premier && actualiser) {
        // RemplaceReferences rewrites the name in every open document and returns the hives it
        // changed.
        const QStringList traitees = RemplaceReferences(ancien, nouveau, Ouverts(m_classeur));
        // Undoing the rename puts the references of the other apiaries, the
        // truck and the cellar back as well; redo follows them again.
        if (!traitees.isEmpty()) {
            TClasseur* classeur = &m_classeur;
            // The undo action swaps the two names; the redo action repeats the forward
            // replacement.
            doc->AttacheHorsDocument([classeur, ancien, nouveau] { RemplaceReferences(nouveau, ancien, Ouverts(*classeur)); },
                                     [classeur, ancien, nouveau] { RemplaceReferences(ancien, nouveau, Ouverts(*classeur)); });
        }
        const int n = int(traitees.size());
        if (n > 0)
            lignes << QStringLiteral("Suivi des cadres: ") + QString::number(n) + QStringLiteral(" ruche") + Pluriel(n)
                    + QStringLiteral(" traitée") + Pluriel(n);
        else
            lignes << QStringLiteral("Suivi des cadres: ") + QStringLiteral("Aucune référence à ") + ancien
                    + QStringLiteral(" trouvée");
    }
    F->NomR = nouveau;
    if (premier) {
        lignes << QStringLiteral(" Ruche(tte) nommée ") + nouveau;
        Journalise(*doc, nouveau, LogNommee);
    } else {
        lignes << ancien + QStringLiteral(" renommée en ") + nouveau;
        // Former names build a comma list: a hive named A, renamed B then C, holds "A,B".
        F->OldNames = F->OldNames.isEmpty() ? ancien : F->OldNames + QLatin1Char(',') + ancien;
    }
    for (TOBox::TRueApportee& r : doc->RuesApportees)
        if (r.nom == ancien)
            r.nom = nouveau;
    // Delete releases ownership so the hive can be placed again in name order under its new name.
    doc->Ruches.Delete(F).release();
    if (doc->Ruches.PlaceEnOrdre(F) < 0)
        doc->Ruches.Ajoute(F);
    doc->Modified = true;
    if (doc->Redessiner)
        doc->Redessiner();
    m_classeur.Differe(DiffArbre | DiffCarte);
    if (journal)
        *journal << lignes;
    return true;
}

TOBox* TOperationsRuches::EchangeCaisse(const QString& caisse)
{
    TOBox* doc = Doc();
    if (!doc || !doc->FCour || doc->rrSorte != RucherOrdinaire || caisse.isEmpty())
        return nullptr;
    TFigure* F = doc->FCour;
    if (F->NomR == caisse || doc->Ruches.GetByName(caisse))
        return nullptr;
    // An open workshop is looked for first, and loaded only when none is found.
    if (!m_classeur.DejaCharge({}, NomAtelier, false, true) && !m_classeur.Charge(NomAtelier, NomContenu))
        return nullptr;
    TOBox* atelier = Doc();
    TFigure* B = atelier && atelier->rrSorte == RucherAtelier ? atelier->Ruches.GetByName(caisse) : nullptr;
    // The box must be in the workshop, and the hive's name must be free there because the box
    // takes it.
    if (!B || atelier->Ruches.GetByName(F->NomR)) {
        m_classeur.Active(m_classeur.IndexDe(doc));
        return nullptr;
    }
    doc->Do();
    atelier->Do();
    const QString ancien = F->NomR;
    // Name and box appearance are exchanged; visits, queen and position stay with F.
    std::swap(F->NomR, B->NomR);
    std::swap(F->ColRuche, B->ColRuche);
    std::swap(F->idRempliss, B->idRempliss);
    std::swap(F->idContour, B->idContour);
    std::swap(F->Dessin, B->Dessin);
    std::swap(F->PropRuche, B->PropRuche);
    std::swap(F->cTyp, B->cTyp);
    // Only F records the old name.
    F->OldNames = F->OldNames.isEmpty() ? ancien : F->OldNames + QLatin1Char(',') + ancien;
    for (TOBox::TRueApportee& r : doc->RuesApportees)
        if (r.nom == ancien)
            r.nom = caisse;
    // Both hives changed name, so each is re-sorted in its own document.
    for (auto [d, H] : {std::pair{doc, F}, std::pair{atelier, B}}) {
        d->Ruches.Delete(H).release();
        if (d->Ruches.PlaceEnOrdre(H) < 0)
            d->Ruches.Ajoute(H);
        d->Modified = true;
    }
    atelier->SetFCour(B);
    if (atelier->Redessiner)
        atelier->Redessiner();
    m_classeur.Differe(DiffArbre | DiffCarte);
    // The workshop stays the active tab with the box current; the source document is returned.
    return doc;
}

bool TOperationsRuches::RenommerHausse()
{
    TOBox* doc = Doc();
    if (!doc || !doc->FCour || doc->FCour->Hausses.isEmpty())
        return false;
    TFigure* F = doc->FCour;
    const QString titreMemo = QStringLiteral("Hausses de ") + F->NomR;
    // The decoded supers are shown while the user chooses; an empty call clears the memo.
    if (Memo)
        Memo(F->DeCodeHausse(), titreMemo);
    QString nom = F->listeHausses();
    if (!Ui().Saisie(nom, QStringLiteral("nom de hausse à remplacer"), QStringLiteral("Quel nom de hausse remplacer ?"))) {
        if (Memo)
            Memo({}, {});
        return false;
    }
    nom = nom.trimmed();
    // Only whole occurrences count.
    const int n = CompteHausse(F->Hausses, nom);
    if (n == 0) {
        Ui().Message(MsgErreur, QStringLiteral("Le nom \"") + nom + QStringLiteral("\" n'existe pas dans la liste des hausses de ")
                                    + F->NomR + QStringLiteral("\r\rImpossible de continuer"));
        return false;
    }
    const QString titre = QStringLiteral("remplacer \"") + nom + QLatin1Char('"');
    bool change = false;
    if (n == 1) {
        QString nouveau = nom;
        if (!Ui().Saisie(nouveau, titre, QStringLiteral("Indiquer le nouveau nom de hausse\r\rIl faudra sauvegarder le rucher\r"
                                                        "pour valider cette modification")))
            return false;
        nouveau = nouveau.trimmed();
        if (nouveau.isEmpty() || nouveau == nom)
            return false;
        doc->Do();
        change = RemplaceHausse(F->Hausses, nom, nouveau);
    } else {
        QStringList exemple;
        // For n = 3 the example is "H9.1 H9.2 H9.3".
        for (int i = 1; i <= n; ++i)
            exemple << QStringLiteral("H9.") + QString::number(i);
        QString reponse = exemple.join(QLatin1Char(' '));
        if (!Ui().Saisie(reponse, titre,
                         QLatin1Char('"') + nom + QStringLiteral("\" est utilisé ") + QString::number(n)
                             + QStringLiteral(" fois dans les hausses de ") + F->NomR + QStringLiteral("\r\r")
                             + QStringLiteral("Indiquer dans l'odre les nouveaux nom de hausse séparés par\r")
                             + QStringLiteral("des espaces conformément à cet exemple"),
                         0, {}, 420))
            return false;
        const QStringList mots = reponse.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
        doc->Do();
        // Each replacement moves on past the previous one: a new name that
        // holds the old one is not taken again.
        qsizetype depuis = 0;
        for (int i = 0; i < n; ++i) {
            // Fewer words than occurrences stop the loop; replacements already made stay and mark
            // the document modified.
            if (i >= mots.size()) {
                Ui().Message(MsgErreur, QStringLiteral("Chaine de remplacement incomplète\r\rImpossible de continuer"));
                break;
            }
            const qsizetype p = OccurrenceHausse(F->Hausses, nom, depuis);
            if (p < 0)
                break;
            F->Hausses.replace(p, nom.size(), mots.at(i));
            // With "H1 H1" and words "A-H1 B", the first step gives "A-H1 H1" and searching from 4
            // finds 5, not the "H1" inside "A-H1".
            depuis = p + mots.at(i).size();
            change = true;
        }
    }
    if (change) {
        doc->Modified = true;
        if (Memo)
            Memo(F->DeCodeHausse(), titreMemo);
    }
    return change;
}

// ---- Other apiaries ------------------------------------------------------------

bool TOperationsRuches::Transferer(TFigure* F, const QString& rucher, bool garderPosition, QPoint place)
{
    TOBox* source = Doc();
    // Transfer starts only from an ordinary apiary holding F.
    if (!source || !F || source->Ruches.IndexDe(F) < 0 || source->rrSorte != RucherOrdinaire)
        return false;
    if (rucher.trimmed() == source->Nom)
        return false;
    const QString nom = F->NomR;
    // The image is taken before any tab switch.
    const QByteArray image = Image(*F);
    // An open target is used, otherwise it is loaded and becomes current.
    TOBox* cible = m_classeur.DejaCharge({}, rucher, false, true);
    if (!cible) {
        if (!m_classeur.Charge(rucher))
            return false;
        cible = m_classeur.Courant();
    }
    // The target must be a different ordinary apiary; otherwise the source tab comes back.
    if (!cible || cible == source || cible->rrSorte != RucherOrdinaire) {
        m_classeur.Active(m_classeur.IndexDe(source));
        return false;
    }
    // A duplicate name is allowed but warned; renaming is offered after the save.
    const bool doublon = cible->Ruches.GetByName(nom) != nullptr;
    if (doublon)
        Ui().Message(MsgAvertissement, QStringLiteral("La ruche ") + nom + QStringLiteral(" existe déjà dans \"") + cible->Nom
                                           + QStringLiteral("\"...\r\r") + QStringLiteral("Il faudra la renommer"));
    cible->Do();
    TFigure* G = Deballe(*cible, image);
    if (!G) {
        m_classeur.Active(m_classeur.IndexDe(source));
        return false;
    }
    if (!garderPosition)
        G->Pos = place;
    cible->AddDates(*G);
    Journalise(*cible, nom, LogApportee);
    cible->NewStruct = true;
    cible->Modified = true;
    // The colony is on disk in its new apiary before it leaves the old one.
    if (!m_classeur.Enregistrer()) {
        // The save failed, so the target's undo step is reversed and the colony stays in the
        // source.
        cible->Undo();
        m_classeur.Active(m_classeur.IndexDe(source));
        return false;
    }
    if (doublon) {
        cible->SetFCour(G);
        if (OuvreRenommage)
            OuvreRenommage(0, {});
    }
    m_classeur.Active(m_classeur.IndexDe(source));
    source->Do();
    source->NewStruct = true;
    // EnleveAutre logs an export with no prompt and no dead-colony entry; its return value is not
    // used.
    EnleveSansEtape(F, EnleveAutre, QStringLiteral("vide"));
    return true;
}

bool TOperationsRuches::ColoniesMortes(int annee)
{
    TOBox* doc = Doc();
    if (!doc)
        return false;
    const QString rucher = doc->Nom;
    for (int i = m_classeur.Count() - 1; i >= 0; --i)
        if (EstOngletMortes(m_classeur.Legende(i)) && !m_classeur.FermerOnglet(i))
            return false;
    // Year 0 means the current year.
    if (!m_classeur.Charge(rucher, NomMortes, true, annee != 0 ? annee : AnneeCourante()))
        return false;
    Ui().Status(QStringLiteral(" Cliquer sur une ruche pour voir son historique (\"Suppr\" pour supprimer, \"R\" pour ranger)"));
    return true;
}

QString TOperationsRuches::EssaimsVendus() const
{
    // Lines are joined with "\r" and fields separated by tabs.
    QString texte = QStringLiteral("\tEssaims vendus");
    // Every apiary of five years is read: long on a large exploitation.
    TProgression progression(QStringLiteral("Recherche des essaims vendus"), 5);
    // The current year and the four before it are read.
    for (int annee = AnneeCourante(); annee > AnneeCourante() - 5; --annee) {
        progression.Avance(AnneeCourante() - annee, QStringLiteral("Recherche des essaims vendus en ") + QString::number(annee));
        texte += QStringLiteral("\r //") + QString::number(annee);
        QStringList lignes;
        for (const QString& rucher : ListeRuchers(annee)) {
            const QString chemin = CheminFixe(CheminRucher(rucher, annee), NomMortes);
            if (!QFileInfo::exists(chemin))
                continue;
            TOBox mortes;
            if (mortes.LoadFromFile(chemin) != 1)
                continue;
            for (const TFigure* F : mortes.Ruches.Items)
                for (const TVisData& d : F->Visites.Items) {
                    TVisite v;
                    v.LitTexte(d.Texte());
                    // A storing remark such as "remisage car : Essaim vendu à Mr ..." holds both
                    // "vendu" and "essaim" and is listed; the test ignores case.
                    for (const QString& l : v.Rem.split(QStringLiteral("²"), Qt::SkipEmptyParts)) {
                        const QString m = l.toLower();
                        if (m.contains(QLatin1String("vendu"))
                            && (m.contains(QLatin1String("essaim")) || m.contains(QLatin1String("colonie"))))
                            lignes << DateTexte(JourDeVisite(d), 0) + QStringLiteral(" \t") + F->NomR + QLatin1Char('\t') + l;
                    }
                }
        }
        // A year with no sale gets a ";Aucun " line.
        texte += lignes.isEmpty() ? QStringLiteral("\r;Aucun ") : QStringLiteral("\r") + lignes.join(QLatin1Char('\r'));
    }
    return texte;
}
