#pragma once
// One hive of an apiary (hive, nucleus, mating nucleus, half of a double
// hive): its symbol's place and outline, its queen, its properties, frames,
// supers history and visits. Drawing it is the map's business.
#include "model/VisiStack.h"

#include <QPoint>
#include <QString>

#include <array>

class TProprietaire;

// Kinds: R hive, T nucleus, G and D left and right half of a double hive,
// N mating nucleus. A number 1-5 or a letter; anything else is a hive.
QChar TypeRuche(QChar c);
QChar TypeRuche(int numero);
int NumeroType(QChar cTyp);
// "ruche"/"ruches"... the word used in counts.
QString MotType(QChar cTyp, bool pluriel);

// Words of the queen block.
enum MotReine {
    RnNaissance = 0, // `Reine`: bits 0-14 birth (or cell hatching) date
    RnMarquage = 1,
    RnNumero = 2,
    RnEtat = 3,
    RnRace = 4,
    RnElevage = 5,
    RnDrapeaux = 6, // bits 0-2 filiation, bit 3 virgin, bit 4 anticipated season
    RnSouche = 7,
    RnAncetre = 8,
    RnLettreSouche = 9,
    RnNumeroSouche = 10
};

// Flags of the queen word RnDrapeaux.
constexpr quint16 RnFiliation = 7;
constexpr quint16 RnVierge = 1 << 3;
constexpr quint16 RnAnticipe = 1 << 4;

// The marking colour index 0-4 of a queen born on naissance: the two-digit
// year modulo 5, a year later for an anticipated season; 1 (white) when
// every queen is marked white.
int IndexMarquage(TJourDate naissance, bool anticipe, bool blanc);

// Bytes of the properties.
enum Propriete {
    PrModele = 0,
    PrCorps = 1, // counter byte
    PrCadresCorps = 2,
    PrHausses = 3, // counter byte
    PrElevageHausses = 4,
    PrReproduction = 5,
    PrEvaluation = 6,
    PrGrilles = 7, // counter byte
    PrNourrisseur = 8,
    PrParticularites = 10,
    PrMorte = 11,
    PrPartitionGauche = 12,
    PrPartitionDroite = 13,
    PrCadresHausse = 14
};

constexpr int LargeurSymbole = 75;
constexpr int HauteurSymbole = 83;
constexpr quint32 CouleurRucheNeuve = 0xC0C0C0;

class TFigure {
public:
    explicit TFigure(TProprietaire* owner = nullptr);

    TProprietaire* Owner = nullptr;

    // Stored.
    QPoint Pos; // left, top on the whole map
    QChar cTyp = QLatin1Char('R');
    QString NomR;
    std::array<quint8, 32> Dessin{};
    std::array<quint16, 12> BlocReine{};
    quint32 ColRuche = CouleurRucheNeuve;
    quint8 idRempliss = 0;
    quint8 idContour = 0;
    std::array<quint8, 15> PropRuche{};
    std::array<quint8, 60> Cadres{};
    QString OldNames;
    QString Hausses;
    TVisiStack Visites;
    QString attribRn;

    // Not stored.
    QString RaceReine;
    int Montrer = 0;
    bool Moving = false;
    bool HasMouse = false;

    // Bit 0: outline from the kind; bit 1: visits cleared; bit 2: model too.
    void reSet(int q);
    void clearReine();
    quint16 Reine() const { return BlocReine[RnNaissance]; }
    quint16 EtatReine() const { return BlocReine[RnEtat]; }
    // The state of a queen known to be present: her marking colour index
    // when her birth date is known, else 10.
    quint16 EtatReinePresente(bool blanc) const;
    // Looks the race text up from the queen block.
    void ChercheRace();

    int getCad(int h);
    int getP4(int id, bool avant = false) const;
    bool setP4(int id, int n);
    void CopyToOld(int id);

    // The outline of a kind (the kind itself unchanged); false for an
    // unknown kind, which leaves the outline as it was.
    bool SetDessin(QChar kind);
    // Turns the outline of its kind by angle x 3 degrees; false for the
    // halves of a double hive.
    bool Tourner(int angle);
    bool Orientable();
    // The outline points up to the first whose x is 0.
    QList<QPoint> Points() const;

    bool isDivisible() const;
    bool isWarre() const;
    bool vide() const { return Visites.Count() == 0; }
    QString namR() const { return QLatin1Char('~') + NomR; }

    // Records v in the visits, its date in the owner's date list.
    void EnregistreVisite(const TVisite& v);

    QString listeHausses() const;
    // Supers placed and not removed since, in history order.
    QStringList HaussesPosees() const;
    void CodeHausse(const QString& a);
    // annee: only the lines of that year (0: all).
    QString DeCodeHausse(int annee = 0) const;

    QString InfoReine(const QString& sep) const;
    QString buildNumRn() const;
    QString InfoRuche(int ageOp, bool rne, QChar nl) const;

    // The hive record of the apiary file, also the whole of a single-hive
    // file. version is the record's format version, versionVisites the one
    // its visits are stored in (the file's). False when the record is cut
    // short or has no name.
    bool LoadFromStream(ByteReader& ms, int version, int versionVisites);
    void SaveToStream(ByteWriter& ms) const;
    // Records of version 14 or below: partitions still unset are taken from
    // the newest visit that moved them.
    void CompletePartitions();
    // Attribute indexes beyond the exploitation's nb attributes become 0.
    void BorneAttributs(int nb);

private:
    bool Sud() const;
};
