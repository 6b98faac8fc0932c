/*
 * Keeps the open apiary documents as a list of tabs, each holding a TOBox and its caption,
 * together with the index of the active tab. Charge opens a document from the exploitation's
 * folders (current file, archived composition, dead colonies or the workshop): NouveauRucher adds
 * the tab, then ChargeFichier reads the file or removes the tab again. Enregistrer writes the
 * active document after archiving its former composition, and the save-as, rename and close paths
 * go through it and through SecuSaveCancel. Changes collect as Differe flags that PrendDifferes
 * takes, and Signale calls Change unless signals are held, in which case a single call is kept for
 * LacheSignaux.
 */
#include "documents/Classeur.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "documents/NomsRuches.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "model/Figure.h"
#include "model/Illisibles.h"
#include "platform/Plateforme.h"
#include "core/Fenetres.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Titre = QStringLiteral("Tavorin");

// The first of January of the current year, the day before which visits count as the previous
// year's.
TJourDate PremierJanvier()
{
    return DateVersJour(QDate(AnneeCourante(), 1, 1));
}

// Wraps s in double quotes for names shown in messages.
QString Entre(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Only the file's first byte is read, as the structure version; a file that cannot be opened or is
// empty gives 0, so ChargeFichier passes it on to LoadFromFile.
int VersionFichierRucher(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    char v = 0;
    if (f.read(&v, 1) != 1)
        return 0;
    // The byte is taken unsigned, from 0 to 255.
    return quint8(v);
}

TClasseur::TClasseur() = default;

TClasseur::~TClasseur()
{
    // The list holds raw pointers that it owns; each Onglet owns its document through doc.
    qDeleteAll(m_onglets);
}

// Indices out of range, including -1 for no active tab, give nullptr.
TOBox* TClasseur::Document(int i) const
{
    return i >= 0 && i < Count() ? m_onglets.at(i)->doc.get() : nullptr;
}

QString TClasseur::Legende(int i) const
{
    return i >= 0 && i < Count() ? m_onglets.at(i)->legende : QString();
}

// A linear search by pointer; -1 when the document is in no tab, which makes Active select no tab
// and Retire do nothing.
int TClasseur::IndexDe(const TOBox* doc) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_onglets.at(i)->doc.get() == doc)
            return i;
    return -1;
}

void TClasseur::Signale()
{
    // While signals are held the call is only remembered; LacheSignaux makes it once, when the
    // last hold is released.
    if (m_retenus > 0) {
        m_signalEnAttente = true;
        return;
    }
    if (Change)
        Change();
}

void TClasseur::LacheSignaux()
{
    // A release with no hold does nothing; only the release that brings the count to zero sends
    // the pending call.
    if (m_retenus > 0 && --m_retenus == 0 && m_signalEnAttente) {
        m_signalEnAttente = false;
        Signale();
    }
}

void TClasseur::Active(int i)
{
    // -1 is accepted and means no active tab.
    if (i < -1 || i >= Count())
        return;
    if (i != m_actif) {
        m_actif = i;
        // The selection of the former document means nothing in the new one.
        if (TOBox* doc = Courant())
            doc->FCour = nullptr;
        Differe(DiffCarte);
    }
    // Signale runs even when i was already active, so listeners are told each time.
    Signale();
}

void TClasseur::Deplace(int de, int vers)
{
    if (de < 0 || de >= Count() || vers < 0 || vers >= Count() || de == vers)
        return;
    // The active document is followed by pointer, not by index: moving tab 0 to 2 while tab 0 is
    // active leaves m_actif at 2.
    TOBox* actif = Courant();
    m_onglets.move(de, vers);
    m_actif = IndexDe(actif);
}

// ---- Opening ---------------------------------------------------------------

TOBox* TClasseur::NouveauRucher(const QString& legende, int annee)
{
    auto* o = new Onglet;
    o->doc = std::make_unique<TOBox>();
    TOBox* doc = o->doc.get();
    doc->RacineDonnees = RacineDonnees();
    // A count of zero or less in the settings is stored as -1.
    doc->NbRemplissages = TS().NbRemplissage > 0 ? TS().NbRemplissage : -1;
    doc->NbContours = TS().NbContour > 0 ? TS().NbContour : -1;
    // The kind follows from the arguments: the workshop caption with no year, then any year (an
    // old composition), then an ordinary apiary.
    if (legende == NomAtelier && annee == 0)
        doc->rrSorte = RucherAtelier;
    else if (annee != 0)
        doc->rrSorte = AncienneConfiguration;
    else
        doc->rrSorte = RucherOrdinaire;
    const int an = annee != 0 ? annee : AnneeCourante();
    doc->Annee = QString::number(an);
    doc->ColYear = CouleurAnnee(an);
    // The name is cut to 128 characters; the caption keeps it whole and gets the year appended
    // only for a past year.
    doc->Nom = legende.left(128);
    o->legende = legende;
    if (annee != 0 && annee < AnneeCourante())
        o->legende += QLatin1Char(' ') + QString::number(annee);
    m_onglets.append(o);
    m_actif = Count() - 1;
    Differe(DiffCarte | DiffClasseur);
    Signale();
    return doc;
}

TOBox* TClasseur::DejaCharge(const QString& quoi, const QString& nom, bool signale, bool active)
{
    // Captions are compared trimmed and without regard to case, so " Nord" and "nord" match; the
    // first match wins.
    const QString cherche = nom.trimmed();
    for (int i = 0; i < Count(); ++i) {
        if (m_onglets.at(i)->legende.trimmed().compare(cherche, Qt::CaseInsensitive) != 0)
            continue;
        if (active) {
            // Differe(DiffCarte) after Active marks the map even when the tab was already active
            // and Active set no flag.
            Active(i);
            Differe(DiffCarte);
        }
        if (signale && !quoi.isEmpty())
            Ui().Message(MsgAvertissement, quoi + QStringLiteral(" était déjà chargé."));
        return Document(i);
    }
    return nullptr;
}

void TClasseur::VersionPosterieure()
{
    const int r = Ui().Message(MsgQuestion,
                               QStringLiteral("Impossible de charger un rucher enregistré\ravec une version plus récente de ")
                                   + Titre + QStringLiteral(".\r") + QStringLiteral("Il faut mettre ") + Titre
                                   + QStringLiteral(" à jour.\r\r") + QStringLiteral("L'exécution de ") + Titre
                                   + QStringLiteral(" doit se terminer..") + QStringLiteral("\r\r")
                                   + QStringLiteral("En savoir plus ?"));
    if (r == RepOui)
        Fenetre::Aide(QStringLiteral("Compatibilitdesversions"));
    // The program ends, but not at the cost of the work of the other tabs.
    for (int i = 0; i < Count(); ++i) {
        TOBox* doc = Document(i);
        if (doc && doc->Modified) {
            Active(i);
            // SecuSaveCancel asks about each modified tab in turn; an Annuler answer does not stop
            // the loop.
            SecuSaveCancel();
        }
    }
    // m_codeFin is set to 2 once the questions are done; nothing here ends the program.
    m_codeFin = 2;
}

bool TClasseur::ChargeFichier(TOBox* doc, const QString& chemin)
{
    // A file newer than the program is refused before any reading, and the tab made for it is
    // removed first.
    if (VersionFichierRucher(chemin) > VersionStructure) {
        Retire(IndexDe(doc));
        VersionPosterieure();
        return false;
    }
    // LoadFromFile must return exactly 1; any other value removes the tab, shows the error and
    // records the path through NoteIllisibleSignale.
    if (doc->LoadFromFile(chemin) == 1)
        return true;
    Retire(IndexDe(doc));
    Ui().Message(MsgErreur, QStringLiteral("Le fichier\r") + Entre(QDir::toNativeSeparators(chemin))
                                + QStringLiteral("\rn'a pas pu être lu."));
    NoteIllisibleSignale(chemin);
    return false;
}

bool TClasseur::Charge(const QString& nomDemande, const QString& fichierDemande, bool signale, int annee)
{
    // Two-digit years are taken in the 2000s: 5 becomes 2005.
    const QString nom = nomDemande.trimmed();
    if (annee > 0 && annee < 100)
        annee += 2000;
    // With no file named, an apiary already open is only brought to the front and Charge returns
    // false, as it also does for the workshop below.
    if (fichierDemande.isEmpty() && DejaCharge({}, nom, false, true))
        return false;

    // NomContenu names the workshop: its content file is read when it exists, otherwise the
    // workshop opens empty; its visit dates are then cleared, and its background image is set only
    // when that file exists.
    if (fichierDemande == NomContenu) {
        if (DejaCharge({}, NomAtelier, false, true))
            return false;
        const QString chemin = CheminContenuAtelier();
        TOBox* doc = NouveauRucher(NomAtelier);
        if (QFileInfo::exists(chemin) && !ChargeFichier(doc, chemin))
            return false;
        doc->DatesVisit.Clear();
        const QString fond = CheminFixe(CheminAtelier(), NomFondAtelier);
        doc->ImgFond = QFileInfo::exists(fond) ? fond : QString();
        Differe(DiffCarte);
        Signale();
        return true;
    }

    // No file name means the current composition file, NomActuel.
    const QString fichier = fichierDemande.isEmpty() ? NomActuel : fichierDemande;
    // Whatever comes from outside becomes part of a path only once checked.
    if (!NomValide(nom) || !NomValide(fichier)) {
        if (signale)
            Ui().Message(MsgErreur, QStringLiteral("Le rucher \"") + nom
                                        + QStringLiteral("\" \rn'a pas été trouvé dans l'exploitation..."));
        return false;
    }
    const QString chemin = CheminFixe(CheminRucher(nom, annee), fichier);
    // NomMortes selects the dead-colony file; when that file is missing it is only a warning,
    // while any other missing file is an error.
    const bool mortes = fichier.compare(NomMortes, Qt::CaseInsensitive) == 0;
    if (!QFileInfo(chemin).isFile()) {
        if (signale) {
            if (mortes)
                Ui().Message(MsgAvertissement,
                             QStringLiteral("Aucune colonie morte n'a été trouvée pour le rucher \"") + nom + QLatin1Char('"'));
            else
                Ui().Message(MsgErreur, QStringLiteral("Le rucher \"") + nom
                                            + QStringLiteral("\" \rn'a pas été trouvé dans l'exploitation..."));
        }
        return false;
    }

    // Dead colonies use LegendeMortes plus any year other than the current one; another file gives
    // a caption of the quoted name followed by the file and is given a year; the current file of a
    // past year gets that year. Both cases with a year become AncienneConfiguration in
    // NouveauRucher.
    QString legende = nom;
    int anneeDoc = 0;
    const bool actuel = fichier.compare(NomActuel, Qt::CaseInsensitive) == 0;
    if (mortes) {
        legende = LegendeMortes;
        if (annee != 0 && annee != AnneeCourante())
            legende += QLatin1Char(' ') + QString::number(annee);
    } else if (!actuel) {
        // An archived composition, whatever its year.
        legende = QLatin1Char('"') + nom + QStringLiteral("\" ") + fichier;
        anneeDoc = annee != 0 ? annee : AnneeCourante();
    } else if (annee != 0 && annee != AnneeCourante()) {
        anneeDoc = annee;
    }
    TOBox* doc = NouveauRucher(legende, anneeDoc);
    // anneeDoc stays 0 for dead colonies, so NouveauRucher made an ordinary apiary of this year;
    // the kind and the year are set right here instead.
    if (mortes) {
        doc->rrSorte = RucherVirtuel;
        const int an = annee != 0 ? annee : AnneeCourante();
        doc->Annee = QString::number(an);
    }
    if (!ChargeFichier(doc, chemin))
        return false;

    // An old composition keeps only the visit dates that RetireAvant leaves from its DepuisLe.
    if (doc->rrSorte == AncienneConfiguration)
        doc->DatesVisit.RetireAvant(doc->DepuisLe);
    if (doc->rrSorte == RucherVirtuel)
        doc->Nom = fichier;
    // When this year's current file has a start in an earlier year, the user is asked about the
    // old visits; OublieVieillesVisites works on the active tab, which NouveauRucher made this
    // document.
    if (actuel && annee == 0 && doc->DepuisLe != 0 && AnDe(doc->DepuisLe) < AnCourant())
        OublieVieillesVisites(true);
    Differe(DiffCarte | DiffClasseur | DiffHistorique);
    Signale();
    return true;
}

bool TClasseur::NewRR()
{
    // An empty name or an empty path stops before anything is created.
    const QString nom = NommeRucher();
    if (nom.isEmpty())
        return false;
    const QString dossier = CheminRucher(nom);
    if (dossier.isEmpty())
        return false;
    // An existing folder is reused; only Non stops here, and any other answer goes on.
    if (QFileInfo::exists(dossier)) {
        const int r = Ui().Message(MsgQuestion, QStringLiteral("Le rucher \"") + nom + QStringLiteral("\" existe déjà.\r")
                                                    + QStringLiteral("Toutes ses données seront perdues.\r\r")
                                                    + QStringLiteral("Continuer en écrasant l'ancien rucher ?"));
        if (r == RepNon)
            return false;
    }
    if (!QDir().mkpath(dossier)) {
        Ui().Message(MsgInformation, QStringLiteral("Impossible de créer le dossier \"") + dossier + QLatin1Char('"'));
        return false;
    }
    // An apiary already open is replaced in its own tab.
    TOBox* doc = DejaCharge({}, nom, false, true);
    if (doc) {
        doc->Clear();
        doc->rrSorte = RucherOrdinaire;
        doc->Nom = nom;
        doc->NomFichier.clear();
        doc->ImgFond.clear();
        doc->Modified = false;
    } else {
        doc = NouveauRucher(nom);
    }
    doc->DepuisLe = Aujourdhui();
    // Last year's current file can seed this year's composition: on Oui and a successful read, the
    // name, file, year and folder are reset to this year, and the old visits are dropped after a
    // confirmation.
    const int precedente = AnneeCourante() - 1;
    const QString ancien = CheminActuel(nom, precedente);
    if (!ancien.isEmpty() && QFileInfo::exists(ancien)) {
        const int r = Ui().Message(MsgQuestion, QStringLiteral("Le rucher \"") + nom + QStringLiteral("\" existait déjà en ")
                                                    + QString::number(precedente) + QStringLiteral(".\r")
                                                    + QStringLiteral("Voulez-vous reprendre sa configuration pour ")
                                                    + QString::number(AnneeCourante()) + QStringLiteral(" ?"));
        if (r == RepOui && doc->LoadFromFile(ancien) == 1) {
            // The document belongs to this year's folder, not to last year's.
            doc->Nom = nom;
            doc->NomFichier.clear();
            doc->Annee = QString::number(AnneeCourante());
            doc->Dossier = nom;
            OublieVieillesVisites(false);
        }
    }
    Differe(DiffArbre | DiffCarte | DiffClasseur);
    Signale();
    // Enregistrer saves the active tab, which at this point is doc.
    return Enregistrer();
}

// ---- Saving ----------------------------------------------------------------

void TClasseur::ArchiveAnneePrecedente(const QString& nom)
{
    // Renames last year's current file to an archive name built from its own DepuisLe, read
    // through a temporary document; nothing happens when that file is missing or unreadable, or
    // when the archive name is already taken.
    const QString ancien = CheminActuel(nom, AnneeCourante() - 1);
    if (ancien.isEmpty() || !QFileInfo::exists(ancien))
        return;
    TOBox lu;
    lu.RacineDonnees = RacineDonnees();
    if (lu.LoadFromFile(ancien) != 1)
        return;
    const QString cible = QFileInfo(ancien).dir().filePath(NomArchiveAnneePrecedente(lu.DepuisLe));
    if (QFileInfo::exists(cible) || !QFile::rename(ancien, cible))
        return;
    Ui().Message(MsgInformation, QStringLiteral("L'Ancien rucher \"") + nom + QStringLiteral("\" de ")
                                     + QString::number(AnneeCourante() - 1) + QStringLiteral(" est archivé sous:\r\"")
                                     + QDir::toNativeSeparators(cible) + QLatin1Char('"'));
}

bool TClasseur::Enregistrer()
{
    TOBox* doc = Courant();
    if (!doc)
        return false;
    Onglet* o = m_onglets.at(m_actif);
    // Restoring an old composition requires Oui; it then becomes this year's ordinary apiary, with
    // its caption set back to its name, and is saved over the current file below.
    if (doc->rrSorte == AncienneConfiguration) {
        const int r = Ui().Message(MsgQuestion, QStringLiteral("Vous êtes sur le point de restaurer une ancienne composition..\r\r"
                                                               "Elle écrasera la version actuelle !\r\rContinuer ?"));
        if (r != RepOui)
            return false;
        const QString dossier = CheminRucher(doc->Nom);
        if (dossier.isEmpty())
            return false;
        Ui().Message(MsgInformation, QStringLiteral("Le fichier\r\"") + QDir::toNativeSeparators(dossier)
                                         + QStringLiteral("actuel.bak\"\r") + QStringLiteral("contient la composition écrasée"));
        doc->rrSorte = RucherOrdinaire;
        doc->Annee = QString::number(AnneeCourante());
        doc->ColYear = CouleurAnnee(AnneeCourante());
        o->legende = doc->Nom;
        Differe(DiffClasseur | DiffArbre);
        Signale();
    }
    // The workshop and virtual apiaries have files of their own and skip the archive and
    // previous-year steps; a virtual apiary with no file name is not saved.
    if (doc->rrSorte == RucherAtelier) {
        QDir().mkpath(CheminAtelier());
        return doc->SaveToFile(CheminContenuAtelier());
    }
    if (doc->rrSorte == RucherVirtuel)
        return !doc->NomFichier.isEmpty() && doc->SaveToFile(doc->NomFichier);

    const QString dossier = CheminRucher(doc->Nom);
    if (dossier.isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'enregistrer le rucher \"") + doc->Nom + QLatin1Char('"'));
        return false;
    }
    const QString cible = CheminFixe(dossier, NomActuel);
    // A first save asks for the start through DemandeDate(2): a non-zero answer sets both dates;
    // otherwise DepuisLe falls back to today and DCreation to DepuisLe, each only when it is 0.
    if (!QFileInfo::exists(cible)) {
        if (!QDir().mkpath(dossier)) {
            Ui().Message(MsgInformation, QStringLiteral("Impossible de créer le dossier \"") + dossier + QLatin1Char('"'));
            return false;
        }
        const TJourDate debut = Ui().DemandeDate(2);
        if (debut != 0)
            doc->DCreation = doc->DepuisLe = debut;
        if (doc->DepuisLe == 0)
            doc->DepuisLe = Aujourdhui();
        if (doc->DCreation == 0)
            doc->DCreation = doc->DepuisLe;
    }
    QString archive;
    // The start is kept before archiving because the undo after a failed save puts it back.
    const TJourDate depuis = doc->DepuisLe;
    if (QFileInfo::exists(cible)) {
        // The archive is made from this apiary's own file.
        doc->NomFichier = cible;
        // archive holds a path only when SaveOldConfig succeeded, so the undo below runs only in
        // that case.
        if (doc->SaveOldConfig())
            archive = QFileInfo(cible).dir().filePath(NomArchive(depuis, Aujourdhui()));
    }
    if (!doc->SaveToFile(cible)) {
        // The composition just archived goes back in place: a save that
        // fails leaves the apiary's file as it was.
        if (!archive.isEmpty() && !QFileInfo::exists(cible) && QFile::rename(archive, cible)) {
            doc->NewStruct = true;
            doc->DepuisLe = depuis;
        }
        return false;
    }
    doc->NomFichier = cible;
    doc->Dossier = doc->Nom;
    doc->Annee = QString::number(AnneeCourante());
    // After a successful save, last year's current file, if there is one, is archived.
    ArchiveAnneePrecedente(doc->Nom);
    Differe(DiffClasseur);
    Signale();
    return true;
}

int TClasseur::SauverTout()
{
    // Each modified tab is made active by index alone, without Active, so no selection is cleared
    // and no signal goes out per tab; a single Signale ends the run, and the former index is
    // restored, limited to the last tab.
    const int actif = m_actif;
    QStringList noms;
    QStringList echecs;
    for (int i = 0; i < Count(); ++i) {
        TOBox* doc = Document(i);
        if (!doc || !doc->Modified)
            continue;
        m_actif = i;
        if (Enregistrer())
            noms.append(Entre(m_onglets.at(i)->legende));
        else
            echecs.append(Entre(m_onglets.at(i)->legende));
    }
    m_actif = actif < Count() ? actif : Count() - 1;
    // Returns the number of tabs saved; the status reads, for example, " 2 ruchers sauvegardés:
    // "A", "B"", and any failures follow after " ; ".
    const int n = int(noms.size());
    QString etat;
    if (n == 0 && echecs.isEmpty()) {
        etat = QStringLiteral(" Aucune modification, aucun rucher sauvegardé");
    } else if (n > 0) {
        const QString s = n >= 2 ? QStringLiteral("s") : QString();
        etat = QStringLiteral(" ") + QString::number(n) + QStringLiteral(" rucher") + s + QStringLiteral(" sauvegardé") + s
            + QStringLiteral(": ") + noms.join(QStringLiteral(", "));
    }
    // A save that failed is never passed over as "no modification".
    if (!echecs.isEmpty()) {
        const QString s = echecs.size() >= 2 ? QStringLiteral("s") : QString();
        etat += (etat.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" ; ")) + QString::number(echecs.size())
            + QStringLiteral(" rucher") + s + QStringLiteral(" NON sauvegardé") + s + QStringLiteral(": ")
            + echecs.join(QStringLiteral(", "));
    }
    Ui().Status(etat);
    Signale();
    return n;
}

// A target apiary name whose path is sound and which, when it exists
// already, the user agrees to replace.
static bool CibleAcceptee(const QString& nom)
{
    // An empty path means the name gives no usable folder.
    const QString actuel = CheminActuel(nom);
    if (actuel.isEmpty())
        return false;
    if (!QFileInfo::exists(actuel))
        return true;
    return Ui().Message(MsgQuestion, QStringLiteral("Le rucher \"") + nom + QStringLiteral("\"\r")
                                         + QStringLiteral("existe déjà. Voulez-vous le remplacer ?"))
        == RepOui;
}

bool TClasseur::FermeCible(const QString& nom)
{
    // Only another ordinary apiary whose caption matches the name counts; the first one found is
    // closed through Fermer, then the former document is reactivated, and false comes back when
    // the user cancels that close.
    TOBox* doc = Courant();
    for (int i = 0; i < Count(); ++i) {
        TOBox* autre = Document(i);
        if (autre == doc || autre->rrSorte != RucherOrdinaire
            || m_onglets.at(i)->legende.trimmed().compare(nom.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // Two tabs of one name would write over each other: the apiary
        // replaced is closed first, with its own save question.
        Active(i);
        const bool ferme = Fermer();
        Active(IndexDe(doc));
        return ferme;
    }
    return true;
}

bool TClasseur::EnregistrerSous()
{
    TOBox* doc = Courant();
    if (!doc || doc->rrSorte != RucherOrdinaire)
        return false;
    const QString nom = NommeRucher();
    if (nom.isEmpty())
        return false;
    // Both checks must pass before any folder is made: the user accepts the replacement, and a tab
    // already holding that name is closed.
    if (!CibleAcceptee(nom) || !FermeCible(nom))
        return false;
    if (!QDir().mkpath(CheminRucher(nom))) {
        Ui().Message(MsgInformation, QStringLiteral("Impossible de créer le dossier \"") + CheminRucher(nom) + QLatin1Char('"'));
        return false;
    }
    m_onglets.at(m_actif)->legende = nom;
    doc->Nom = nom.left(128);
    // The copy starts its own file; the former one stays with its archives.
    doc->NomFichier.clear();
    // With the new name in place, Enregistrer works in the new folder, where a first save asks for
    // a start date.
    doc->NewStruct = false;
    Differe(DiffArbre | DiffClasseur);
    return Enregistrer();
}

bool TClasseur::Renommer()
{
    TOBox* doc = Courant();
    if (!doc || doc->rrSorte != RucherOrdinaire)
        return false;
    // An empty answer or an unchanged name stops.
    const QString nom = NommeRucher(doc->Nom);
    if (nom.isEmpty() || nom == doc->Nom)
        return false;
    if (!CibleAcceptee(nom) || !FermeCible(nom))
        return false;
    const QString ancien = CheminRucher(doc->Nom);
    const QString nouveau = CheminRucher(nom);
    // When the old folder does not exist only the names change; either way the document is marked
    // modified, not saved.
    if (QFileInfo::exists(ancien)) {
        // The apiary being replaced goes to the recycle bin, not to nothing.
        // On a disk that ignores case, a new case of the name is the same
        // folder: it must not go to the bin.
        if (QFileInfo::exists(nouveau) && nom.compare(doc->Nom, Qt::CaseInsensitive) != 0)
            Plateforme::VersCorbeille(QDir::cleanPath(nouveau));
        if (!QDir().rename(QDir::cleanPath(ancien), QDir::cleanPath(nouveau))) {
            Ui().Message(MsgErreur, QStringLiteral("Impossible de renommer le dossier\r") + QDir::toNativeSeparators(ancien)
                                        + QStringLiteral("\r\r") + QStringLiteral("Opération annulée.."));
            return false;
        }
    }
    m_onglets.at(m_actif)->legende = nom;
    doc->Nom = nom.left(128);
    doc->Dossier = nom;
    // A document that has a file follows its folder to the new current-file path.
    if (!doc->NomFichier.isEmpty())
        doc->NomFichier = CheminFixe(nouveau, NomActuel);
    doc->Modified = true;
    Differe(DiffArbre | DiffClasseur);
    Signale();
    return true;
}

// Returns true when the caller must stop (Annuler, Escape or a failed save), and false when
// nothing is modified, on Non, or after a successful save.
bool TClasseur::SecuSaveCancel(const QString& prefixe)
{
    TOBox* doc = Courant();
    if (!doc || !doc->Modified)
        return false;
    QString texte = prefixe;
    if (!texte.isEmpty())
        texte += QStringLiteral("\r\r");
    texte += QStringLiteral("Sauver \"") + m_onglets.at(m_actif)->legende.trimmed() + QStringLiteral("\" ?");
    switch (Ui().Message(MsgQuestionAnnuler, texte)) {
    case RepOui:
        // A save that failed must not let the document be dropped.
        return !Enregistrer();
    case RepNon:
        return false;
    default:
        return true;
    }
}

// ---- Closing ---------------------------------------------------------------

void TClasseur::Retire(int i)
{
    // The caption gives the kind: a leading quote is an archived composition, whose name is kept
    // in m_rucherArchive; a "Mortes" caption marks only the tab and workbook flags, while the
    // others also mark the map and history.
    if (i < 0 || i >= Count())
        return;
    // The document goes only after the listeners were told: a map page
    // showing it gives it back its callbacks as it closes.
    std::unique_ptr<Onglet> o(m_onglets.takeAt(i));
    if (o->legende.startsWith(QLatin1Char('"')))
        m_rucherArchive = o->doc->Nom;
    Differe(o->legende.startsWith(QLatin1String("Mortes")) ? (DiffOnglet | DiffClasseur)
                                                            : (DiffCarte | DiffClasseur | DiffHistorique));
    // The active index moves down when a tab before it goes, or when the active tab itself goes
    // and is not the first; with three tabs and tab 2 active, removing it leaves 1, while removing
    // an active tab 0 keeps 0, now the next tab.
    if (Count() == 0)
        m_actif = -1;
    else if (i < m_actif || (i == m_actif && i > 0))
        m_actif = m_actif - 1;
    else if (m_actif >= Count())
        m_actif = Count() - 1;
    // The selection of the new active document is cleared, as in Active.
    if (TOBox* doc = Courant())
        doc->FCour = nullptr;
    Signale();
}

bool TClasseur::Fermer()
{
    // m_fermetureAnnulee is true only when SecuSaveCancel stopped this close.
    m_fermetureAnnulee = false;
    if (!Courant())
        return true;
    if (SecuSaveCancel()) {
        m_fermetureAnnulee = true;
        return false;
    }
    Retire(m_actif);
    return true;
}

bool TClasseur::FermerOnglet(int i)
{
    if (i < 0 || i >= Count())
        return false;
    Active(i);
    return Fermer();
}

bool TClasseur::ToutFermer()
{
    // Stops at the first cancelled close; the tabs already closed stay closed.
    while (Count() > 0)
        if (!Fermer())
            return false;
    return true;
}

bool TClasseur::FermePourQuitter()
{
    m_fermetureAnnulee = false;
    // The active document is asked first, then the others in tab order; only when none is
    // cancelled are all tabs removed, last first, with no further question.
    QList<TOBox*> ordre;
    if (Courant())
        ordre.append(Courant());
    for (int i = 0; i < Count(); ++i)
        if (Document(i) != Courant())
            ordre.append(Document(i));
    for (TOBox* doc : ordre) {
        if (!doc->Modified)
            continue;
        Active(IndexDe(doc));
        if (SecuSaveCancel()) {
            m_fermetureAnnulee = true;
            return false;
        }
    }
    while (Count() > 0)
        Retire(Count() - 1);
    return true;
}

// Captions of the open tabs joined with "£", leaving out the workshop, dead colonies and archived
// compositions (captions holding a quote).
QString TClasseur::ListeDernierRucher() const
{
    QStringList noms;
    for (const Onglet* o : m_onglets) {
        const QString l = o->legende.trimmed();
        if (l == NomAtelier || l.startsWith(QLatin1String("Morte")) || l.contains(QLatin1Char('"')))
            continue;
        noms.append(l);
    }
    return noms.join(QStringLiteral("£"));
}

// Returns the collected Differe flags and clears them.
int TClasseur::PrendDifferes()
{
    const int b = m_differes;
    m_differes = 0;
    return b;
}

// ---- Previous-year visits --------------------------------------------------

bool TClasseur::OublieVieillesVisites(bool demandeConserver)
{
    // Works on the active tab. With demandeConserver only Non drops the visits, so keeping them is
    // the default; otherwise only Oui confirms.
    TOBox* doc = Courant();
    if (!doc)
        return false;
    const QString precedente = QString::number(AnneeCourante() - 1);
    if (demandeConserver) {
        const int r = Ui().Message(
            MsgQuestion,
            QStringLiteral("Conserver les visites de ") + precedente + QStringLiteral(" ?\r\r")
                + QStringLiteral("Si le rucher est actuellement actif (hors France Métropolitaine), il est\r")
                + QStringLiteral("conseillé de répondre \"Oui\" car la saison s'étale sur 2 années civiles.\r\r")
                + QStringLiteral("Si le rucher est actuellement en hivernage, pour réduire le volume\r")
                + QStringLiteral("de données, vous pouvez répondre \"Non\"."));
        if (r != RepNon)
            return false;
    } else {
        const int r = Ui().Message(MsgQuestion, QStringLiteral("Etes vous certain de vouloir oublier les visites antérieures à ")
                                                    + QString::number(AnneeCourante()) + QStringLiteral(" ?"));
        if (r != RepOui)
            return false;
    }
    doc->Do();
    // Visits count as removed when ClearVisits says so or when dates before the first of January
    // disappear; either way the document is marked modified, starts on that first of January and
    // gets LastAnPrec -1.
    bool retire = doc->ClearVisits();
    const int avant = doc->DatesVisit.Count();
    doc->DatesVisit.RetireAvant(PremierJanvier());
    retire = retire || doc->DatesVisit.Count() != avant;
    doc->Modified = true;
    doc->DepuisLe = PremierJanvier();
    doc->LastAnPrec = -1;
    if (!retire)
        Ui().Message(MsgAvertissement, QStringLiteral("Aucune visite ") + QStringLiteral("n'a été trouvée "));
    Differe(DiffArbre | DiffCarte | DiffHistorique);
    Signale();
    return retire;
}

// Returns 0 when previous-year data are already there (LastAnPrec at 0 or more in the document or
// in its dates), -1 when no readable last-year archive containing "au 31-12" is found, and 1 after
// the merge.
int IntegreAnneePrecedente(TOBox& doc, const QString& rucher)
{
    if (doc.LastAnPrec >= 0 || doc.DatesVisit.GetLastAnPrec() >= 0)
        return 0;
    const int anPrec = AnneeCourante() - 1;
    const QString dossier = CheminRucher(rucher, anPrec);
    QString archive;
    if (!dossier.isEmpty()) {
        const QStringList archives = ListeArchives(rucher, anPrec);
        for (const QString& a : archives)
            if (a.contains(QLatin1String("au 31-12"))) {
                archive = QDir(dossier).filePath(a);
                break;
            }
    }
    TOBox ancien;
    ancien.RacineDonnees = RacineDonnees();
    if (archive.isEmpty() || ancien.LoadFromFile(archive) != 1)
        return -1;
    // Only what comes before the document's own first date is taken.
    const TJourDate premier = PremierJanvier();
    // Last year's dates before the first of January go in front of the document's own, and
    // LastAnPrec becomes the index of the last of them: 3 old dates give 2, none gives -1.
    QList<TJourDate> dates;
    for (TJourDate d : ancien.DatesVisit.Items)
        if (d != 0 && d < premier)
            dates.append(d);
    doc.DatesVisit.Items = dates + doc.DatesVisit.Items;
    doc.LastAnPrec = int(dates.size()) - 1;
    // Hives are matched by NomR; each one takes, ahead of its own visits, the old valid visits
    // dated before both its first visit and the first of January.
    for (TFigure* F : doc.Ruches.Items) {
        const TFigure* A = nullptr;
        for (const TFigure* G : ancien.Ruches.Items)
            if (G->NomR == F->NomR) {
                A = G;
                break;
            }
        if (!A)
            continue;
        const TJourDate limite = F->Visites.Count() > 0 ? TJourDate(F->Visites.Items.first().dw[0]) : premier;
        QList<TVisData> avant;
        for (const TVisData& v : A->Visites.Items)
            if (DateValide(v.dw[0]) && v.dw[0] < limite && v.dw[0] < premier)
                avant.append(v);
        F->Visites.Items = avant + F->Visites.Items;
    }
    return 1;
}

bool TClasseur::IntegrerVieillesVisites(TOBox* doc, bool signale)
{
    if (!doc)
        return false;
    const QString precedente = QString::number(AnneeCourante() - 1);
    const int r = IntegreAnneePrecedente(*doc, doc->Nom);
    if (r == 0) {
        if (signale)
            Ui().Message(MsgAvertissement, QStringLiteral("Des données de ") + precedente
                                               + QStringLiteral(" sont déjà présentes..") + QStringLiteral("\r\rImpossible de continuer"));
        return false;
    }
    if (r < 0) {
        if (signale)
            Ui().Message(MsgErreur, QStringLiteral("Données de ") + precedente + QStringLiteral(" introuvables")
                                        + QStringLiteral("\r\rImpossible de continuer"));
        return false;
    }
    doc->Modified = true;
    Differe(DiffArbre | DiffCarte | DiffHistorique);
    Signale();
    return true;
}

// ---- Frames: finding hives of the exploitation ---------------------------

namespace {

// The first hive of doc with exactly that NomR; nullptr for a null doc or no match.
TFigure* RucheDe(const TOBox* doc, const QString& nom)
{
    if (doc)
        for (TFigure* F : doc->Ruches.Items)
            if (F->NomR == nom)
                return F;
    return nullptr;
}

} // namespace

// Searches the active document, then the other tabs except workshops, then apiaries of the
// exploitation not yet open, loading each one that lists the name. rucher gets the caption or
// apiary name, and stays empty when the hive is in the active document or is not found.
TFigure* TClasseur::ChercheRuche(const QString& nom, QString& rucher)
{
    rucher.clear();
    if (nom.isEmpty())
        return nullptr;
    TOBox* courant = Courant();
    if (TFigure* F = RucheDe(courant, nom))
        return F;
    for (int i = 0; i < Count(); ++i) {
        TOBox* d = Document(i);
        if (d == courant || d->rrSorte == RucherAtelier)
            continue;
        if (TFigure* F = RucheDe(d, nom)) {
            rucher = Legende(i);
            return F;
        }
    }
    QList<TOBox*> ouverts;
    for (int i = 0; i < Count(); ++i)
        ouverts << Document(i);
    for (const TRucherRuches& r : NomsExploitation(ouverts)) {
        // DejaCharge with both flags false only tests whether the apiary is already open.
        if (r.atelier || !r.ruches.contains(nom) || DejaCharge({}, r.rucher, false, false))
            continue;
        const int actif = Actif();
        // Charge makes the loaded tab active; the former active tab is then restored, but the
        // loaded tab stays open even when the hive is not in it.
        if (!Charge(r.rucher, {}, false))
            continue;
        TOBox* ouvert = Courant();
        if (actif >= 0)
            Active(actif);
        if (TFigure* F = RucheDe(ouvert, nom)) {
            rucher = r.rucher;
            return F;
        }
    }
    return nullptr;
}
