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
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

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

// The whole content of an apiary or hive file; false when it cannot be
// read or is far larger than any such file.
bool LitFichierRucher(const QString& chemin, QByteArray& data);

// Year folder and apiary folder of an apiary file, read from its path below
// the data root: <root>/Ruchers/<yyyy>/<apiary>/<file>. Without a root, or
// for a path outside it, the same three components just above the file are
// looked for. Empty parts when the path does not follow that layout.
struct TEmplacement {
    QString Annee;   // "2025"
    QString Dossier; // the apiary folder name
};
TEmplacement EmplacementRucher(const QString& chemin, const QString& racine = {});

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
    TFigure* FCour = nullptr; // the current hive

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
    // becomes the ".bak" (not for "Mortes"). False when nothing was written.
    bool SaveToFile(const QString& pnf, const TFigure* F = nullptr);
    // Archives the previous composition ("Actuel" of the apiary folder)
    // when the composition changed, per the setting AncienneComposition.
    bool SaveOldConfig();

    // Room for one more hive; otherwise the user is told. For whatever
    // places or brings in a hive.
    bool PlaceLibre() const;

private:
    bool LitImage(ByteReader& ms);
    void Reprend(TOBox& lu);
    TFigure* LitRuche(ByteReader& ms, int DeCamionCave, int version, int versionVisites);

    QString m_echecLecture; // the last file that could not be read
};
