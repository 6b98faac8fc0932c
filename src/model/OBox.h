#pragma once
// The apiary document: the apiary's own fields, its map drawings, its
// hives with their visits, and the binary file that holds them all. The
// same byte form serves the undo steps. A hive of the truck or the cellar
// is a file of its own holding one hive record.
#include "core/ByteStream.h"
#include "core/JourDate.h"
#include "core/WordStack.h"
#include "core/WordString.h"
#include "model/DateStack.h"
#include "model/ModiStack.h"
#include "model/Proprietaire.h"
#include "model/RuchesStack.h"

#include <QByteArray>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class TFigure;

// The format every file is written in; files of versions 1 to 17 are read.
constexpr int VersionStructure = 17;

// Map background colours (0x00BBGGRR) by background index.
constexpr std::array<quint32, 8> CouleursFond = {0xD7FFFF, 0xD9FFD9, 0xE6E6FF, 0xFFF1D5,
                                                 0xD7EBFF, 0xDDDDDD, 0xCEE2E8, 0xFFFFFF};
quint32 CouleurFondDe(int idFond);

// Where a hive being read comes from (DeCamionCave).
enum OrigineRuche {
    DuRucher = 0,     // part of an apiary file
    DuCamion = 1,
    DeLaCave = 2,
    PourInspection = 3 // read only to be looked at: not placed in the list
};

// Kind of document (rrSorte).
enum SorteRucher {
    RucherOrdinaire = 0,
    AncienneConfiguration = 1,
    RucherAtelier = 2,
    RucherVirtuel = 3
};

// The path of the single-hive file of a hive in a folder of the truck or
// the cellar. A name that would leave the folder (empty, ".", "..", or
// holding "/" or "\") is refused with a message: empty result.
QString FichierRue(const QString& dossier, const QString& nomRuche);

// Far larger than any apiary or hive file.
constexpr qint64 TailleRucherMax = qint64(64) * 1024 * 1024;

class TOBox;

// The whole content of an apiary or hive file; false when it cannot be
// read or is far larger than any such file. With decode, an apiary of the
// current format read ahead may come already decoded from these very bytes
// (TOBox::DecodeAvance); otherwise *decode stays null.
bool LitFichierRucher(const QString& chemin, QByteArray& data, std::unique_ptr<TOBox>* decode = nullptr);

// Year folder and apiary folder of an apiary file, read from its path below
// the data root: <root>/Ruchers/<yyyy>/<apiary>/<file>. Without a root, or
// for a path outside it, the same three components just above the file are
// looked for. Empty parts when the path does not follow that layout.
struct TEmplacement {
    QString Annee;   // "2025"
    QString Dossier; // the apiary folder name
};
TEmplacement EmplacementRucher(const QString& chemin, const QString& racine = {});

class TOBox;
// A scratch document read from an apiary file, for the walks over the whole
// exploitation (summaries, register, graphs): read whole, with racine as
// its data root; no hive can ever become current. None when the file is
// missing or cannot be read.
std::unique_ptr<TOBox> LitBrouillon(const QString& chemin, const QString& racine);

// Undo steps an apiary document keeps.
constexpr int MaxAnnulations = 255;

// Hive list of ListeModules: names, ascending, each ended by "\r", and the
// place of the current hive in the document's list (-1 when none).
struct TLm {
    QString Liste;
    int idCour = -1;
};

// Names of the physical particularities (hive property 10, bit 0 first).
const QStringList& ListeParticularites();
// The main window caption for hive F: its name, then its particularities
// as " ( a, b )" when it has some.
QString TitreRuche(const TFigure& F);

// The archive of a changed composition has been dealt with during this run.
bool ArchiveFaite();
void PoseArchiveFaite(bool fait);

class TOBox : public TProprietaire {
public:
    TOBox();
    ~TOBox() override;
    TOBox(const TOBox&) = delete;
    TOBox& operator=(const TOBox&) = delete;

    // ---- Stored --------------------------------------------------------
    quint8 idFond = 7;
    bool Modified = false;
    TJourDate DCreation = 0;
    TJourDate DepuisLe = 0;
    QString ImgFond;      // background picture (full path), empty = none
    QString Nom;          // the apiary name
    float Lat = 0;
    float Long = 0;
    quint16 ImgH = 0;     // displayed size of the background picture
    quint16 ImgW = 0;
    TModiStack Modif;
    TDateStack DatesVisit;
    TWordStack Segs;      // drawn lines
    TWordStack Flood;     // filled surfaces, 4 words each
    TDWordString Txt;     // map texts, key (x << 16) | y
    TRuchesStack Ruches;  // the hives, in the apiary's order

    // ---- Not stored ----------------------------------------------------
    quint32 CouleurFond = CouleursFond[7];
    QByteArray msFich;    // the file image, between load and save
    QString NomFichier;   // the file the document was read from
    QString Dossier;      // its apiary folder name
    QString Annee;        // its year folder ("2025")
    quint32 ColYear = 0;  // marking colour of that year
    quint8 rrSorte = RucherOrdinaire;
    bool NewStruct = false; // the composition changed since the last archive
    int LastAnPrec = -1;
    int nbHausses = 0;    // workshop: supers in stock
    // The current hive (none after Clear). Always a hive of the list or
    // none: undo and redo find it again among the hives read back.
    TFigure* FCour = nullptr;
    // While set, no hive can become current (SetFCour refuses).
    bool SelectionInterdite = false;
    // Truck and cellar files of the hives brought into this document. Each
    // is removed once the whole document has been saved with a hive of that
    // name; until then the colony keeps its file (quitting without saving
    // leaves it where it was).
    struct TRueApportee {
        QString chemin;
        QString nom;
    };
    QList<TRueApportee> RuesApportees;

    // Format version of the last image read (17 before any).
    int Version = VersionStructure;
    // A file was read whole into this document.
    bool Charge = false;
    // The last file read was written by a newer program: the caller ends
    // the program (exit code 2), opening the help page
    // "Compatibilitdesversions" first when AideVersion.
    bool VersionPosterieure = false;
    bool AideVersion = false;

    // Set by whoever creates the document. The data root, to tell the year
    // and apiary folders of a file; the number of fill and outline
    // attributes of the exploitation (-1: no bound), indexes above them
    // being reset when hives are read.
    QString RacineDonnees;
    int NbRemplissages = -1;
    int NbContours = -1;

    // The map's visible part: scroll position and size. Stored positions
    // are whole-map positions; hives brought from the truck or the cellar
    // are put at the bottom right of the visible part.
    QPoint Defilement;
    QSize Visible{800, 600};
    quint16 xPlace = 0;   // next x (in the view) for such hives; 0 restarts

    // TProprietaire
    TDateStack* DatesVisites() override { return &DatesVisit; }
    double Latitude() const override { return Lat; }

    // Empties the document: hives, drawings, dates, log.
    void Clear();

    // Writes the apiary in the current format into ms (emptied first).
    // False when the apiary holds more hives than a file can count: the
    // first 255 are written and the image must not be saved.
    bool Pack(QByteArray& ms) const;
    // Reads an apiary image from its start. True when the header and every
    // hive were read; otherwise the document stays as it was (Version tells
    // the version byte read).
    bool UnPack(const QByteArray& ms);
    // An image of the current format decoded apart, on the thread that
    // reads the files ahead: a document of its own that only this reading
    // touches, null when the image is of another format or UnPack would
    // refuse it. ReprendAvance then takes it into this document as UnPack
    // of the same bytes would have, with this document's limits on fills
    // and outlines.
    static std::unique_ptr<TOBox> DecodeAvance(const QByteArray& ms);
    void ReprendAvance(TOBox& lu);

    // Appends the record of F.
    static void PackRuche(ByteWriter& ms, const TFigure& F);
    // Reads one hive record of version VRuche (0: Version). From the truck
    // or the cellar the hive is placed at the bottom of the visible map and
    // becomes current; unless read for inspection it joins the list (a full
    // list refuses it, with a message). None when the record is unreadable
    // or unnamed. A hive read for inspection belongs to the caller.
    TFigure* UnPackRuche(ByteReader& ms, int DeCamionCave, int VRuche);

    // Reads a file: 1 when read, 0 when missing or unreadable (the document
    // then stays as it was). md non-zero: a single-hive file of version
    // vers, md telling where the hive comes from (OrigineRuche).
    int LoadFromFile(const QString& pnf, int md = 0, int vers = VersionStructure);
    // Writes the whole apiary (F none) or a single-hive file of F. The new
    // file replaces the old one only once fully written; the old one first
    // becomes the ".bak" (not for "Mortes"). The first save over a file read
    // in an older format first keeps the bytes read beside it as
    // "<file>.v<N>" (N its version), a copy never replaced afterwards.
    // False when nothing was written.
    bool SaveToFile(const QString& pnf, const TFigure* F = nullptr);
    // Archives the previous composition ("Actuel" of the apiary folder)
    // when the composition changed, per the setting AncienneComposition.
    bool SaveOldConfig();

    // Room for one more hive; otherwise the user is told. For whatever
    // places or brings in a hive.
    bool PlaceLibre() const;

    // ---- Windows showing the document ----------------------------------
    // Set by the map and the main window; none in tests.
    // The whole map is to be drawn again (hives may all be new objects).
    std::function<void()> Redessiner;
    // F became current: the former one (or none) is redrawn; aNommer, F is
    // a new hive still unnamed and the rename window opens instead of the
    // hive windows.
    std::function<void(TFigure* ancienne, TFigure* F, bool aNommer)> NouvelleCourante;

    // ---- Undo and redo ----------------------------------------------------
    // Records the present state as an undo step, before every change of the
    // model. Any redo is discarded. Beyond MaxAnnulations steps changes are
    // still made but no longer recorded.
    void Do();
    // Goes back one step ("Rien à défaire.." when none); false when nothing
    // was undone.
    bool Undo();
    // Goes forward again after Undo ("Rien à refaire.." when none).
    bool Redo();
    // What the change recorded by the last Do() wrote outside this document
    // (other apiaries' files, truck and cellar): undo runs defaire after
    // reading that step back, redo runs refaire.
    void AttacheHorsDocument(std::function<void()> defaire, std::function<void()> refaire);
    int iUndo() const { return m_iUndo; }
    int nUndo() const { return m_nUndo; }
    // Forgets every step (a document read anew).
    void OublieAnnulations();

    // ---- Current hive -----------------------------------------------------
    // Makes F current: false while selection is forbidden, for none or when
    // F already is. The windows are told through NouvelleCourante.
    bool SetFCour(TFigure* F);
    // A current hive exists; with AutoChoice the last hive of the list is
    // taken when none is. Otherwise the user is told to point one.
    bool FcourOk(bool AutoChoice);
    // A current hive (never chosen by default) of an ordinary apiary.
    bool RucheEnPlace();
    // Removes F from the list and hands it back; the current hive becomes
    // none when it was F. Never delete a listed hive otherwise.
    std::unique_ptr<TFigure> RetireRuche(TFigure* F);

    // ---- Guards -----------------------------------------------------------
    // True, after telling the user, when the apiary holds no hive.
    bool Vide() const;
    // Tells why a document of kind 1, 2 or 3 cannot be changed; true.
    bool NoModif() const;

    // ---- Visit dates ------------------------------------------------------
    // Every visit date of F joins the date list.
    void AddDates(const TFigure& F);
    // Some hive has a visit on d.
    bool DateActive(TJourDate d) const;
    // Removes invalid dates, then the dates on which no hive has a visit
    // (each told when msg). How many dates went.
    int CleanUpDates(bool msg);
    // The visit of d0 of Fig (every hive when none) is removed or, with
    // d1, moved to d1 (replacing a visit there). 0 nothing found, 1 removed,
    // 2 moved. A d1 that is not a valid date changes nothing.
    int ChangeOrDeleteDate(TFigure* Fig, TJourDate d0, TJourDate d1);
    // Before FaSupprimer leaves: its dates no other hive uses leave the list.
    void RetireDatesAbsentes(const TFigure& FaSupprimer);
    // Removes every visit of a hive whose date is invalid or not in the
    // date list, telling each.
    void Cleanup();

    // ---- New year ---------------------------------------------------------
    // Removes the visits of years before An (year - 2000; 0: the current
    // year) from every hive; true when some went.
    bool ClearVisits(int An = 0);
    // Removes the previous years' dates and, when some went, the previous
    // years' log entries and visits. True when dates went.
    bool DelOldAn();

    // ---- Drawing ----------------------------------------------------------
    // Moves every symbol, line point, surface anchor and text by (-dx, -dy).
    // The shift is cut so that nothing goes below 0 (a negative x would make
    // a point a colour mark) or beyond 32767.
    void DeplaceTout(int dx, int dy);
    // Next background colour; redraws, modified.
    void ChangeCoulFond();

    // ---- Reports ----------------------------------------------------------
    // Queen alerts of the hives (orphan, drone-laying, rearing), per the
    // setting Conditions or all with Toutes; shown titled "Alertes". True
    // when something was shown.
    bool Alerter(bool Toutes);
    // The hives of the cellar. Mode 0: the report of their queens (a royal
    // cell hatched meanwhile makes its queen born, the file rewritten).
    // Mode 1: a warning for each one not fed for a week or more; "n" when
    // any was given. The document itself is not touched.
    QString InfoCave(int mode);
    TLm ListeModules(bool Quoi, const TFigure* FSauf = nullptr) const;
    QString ModulesStr() const;
    // "   - 3 ruches\r" ... per kind, then the supers; ends with "\r".
    QString ListeRuches() const;
    // Rearing sessions ("E:" visits) of this year up to the visit of d.
    int getNumElev(TJourDate d) const;

    // ---- Other ------------------------------------------------------------
    // Swaps the names of F and F1 (an undo step first); all else stays with
    // its symbol.
    void Permuter(TFigure* F, TFigure* F1);
    // Colour of the hive named Tit, 0xC0C0C0 when none.
    quint32 FindColor(const QString& Tit) const;

private:
    // A document that only receives an image being read: its year fields
    // are never used, today's date is not looked up.
    struct Lecture {};
    explicit TOBox(Lecture);
    bool LitImage(ByteReader& ms);
    void Reprend(TOBox& lu);
    TFigure* LitRuche(ByteReader& ms, int DeCamionCave, int version, int versionVisites);

    QString m_echecLecture; // the last file that could not be read
    // The bytes of a file read in an older format, kept until its first
    // save in the current one; the file (absolute path) and its version.
    QByteArray m_original;
    QString m_cheminOriginal;
    int m_versionOriginal = 0;
    bool GardeOriginal(const QString& pnf);
    void LibereRuesApportees();

    // Reads step i back, keeping the current hive.
    void LitEtape(int i);
    bool DiffereDeLaSauvegarde(const QByteArray& image) const;
    // The state just read from or written to the file (empty: none that
    // matches the file, such as one read from an older format).
    void NoteSauvegarde(const QByteArray& image);

    std::array<QByteArray, MaxAnnulations + 1> m_msUndo;
    int m_iUndo = 0;
    int m_nUndo = 0;
    // The state last read or written, for Modified. After a read it is
    // made only when first compared, from the bytes read (m_imageLue, read
    // again with the bounds of that read): a document only looked at never
    // writes itself into memory.
    mutable QByteArray m_imageSauvee;
    mutable QByteArray m_imageLue;
    int m_remplissagesLus = -1;
    int m_contoursLus = -1;
    // The state read from image, kept for the comparisons after undo.
    void NoteLecture(const QByteArray& image);
    // Per undo step: the change's effects outside the document.
    QMap<int, std::pair<std::function<void()>, std::function<void()>>> m_horsDocument;
    bool m_etapeRefusee = false; // the last Do() recorded nothing (too many steps)
};
