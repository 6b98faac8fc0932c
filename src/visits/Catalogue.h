#pragma once
// The visit catalogue: what every byte and word slot of a visit means. One
// table gives, for each field, its slot, its bits, its kind, its list and
// its "nothing" value; code is kept for the rules no table entry can say
// (values written by older versions).
#include "model/Visite.h"

#include <QStringList>

#include <climits>
#include <initializer_list>

// Kinds of field.
enum class SorteChamp {
    Index,       // item index of the field's list
    Drapeaux,    // flag set over the field's list (bit i = entry i)
    Drapeau,     // one bit (false / true, named by the list when it has one)
    Nombre,      // a whole number
    Date,        // day date
    Decimal,     // TDecimal16
    Temperature, // bits 0-6 degrees, bit 7 negative
    Legacy       // read through its own decoder (see LitChamp)
};

// The fields of a visit, one per meaning (a slot may hold several).
enum ChampVisite {
    CvPartitionGauche,   // db[0]
    CvPartitionDroite,   // db[1]
    CvCouvainVu,         // db[2]
    CvCouvainImporte,    // db[3], sources token A
    CvCouvainExporte,    // db[4] bits 0-6, targets token C
    CvAbeillesRetirees,  // db[4] bit 7
    CvProvisionVue,      // db[5]
    CvProvisionImportee, // db[6], sources token M
    CvProvisionExportee, // db[7], targets token B
    CvCadresOccupes,     // db[8]
    CvCireGaufree,       // db[9] bits 0-3, positions token G
    CvJambage,           // db[9] bit 6
    CvAmorce,            // db[9] bit 7
    CvCadresBatis,       // db[10], positions token G
    CvSorteMiel,         // db[11]
    CvNourriture,        // db[12]
    CvMedicament,        // db[13] bits 0-6
    CvActionSimple,      // db[13] bit 7: recorded by the simple actions
    CvMaladie,           // db[14] bits 0-6
    CvArretTraitement,   // db[14] bit 7
    CvCorps,             // db[15]
    CvHausses,           // db[16] bits 0-6
    CvHaussette,         // db[16] bit 7
    CvGrilles,           // db[17]
    CvGeleeRoyale,       // db[18], grams
    CvTemperature,       // db[19]
    CvCiel,              // db[20]
    CvVent,              // db[21]
    CvSol,               // db[22]
    CvDirectionVent,     // db[23]
    CvMouvement,         // db[24]
    CvPopulation,        // db[25]
    CvComportement,      // db[26]
    CvAbeillesMortes,    // db[27]
    CvJoursVarroa,       // db[28]
    CvGrilleEntree,      // db[30] bits 0-1
    CvIsolation,         // db[30] bits 2-3
    CvCauseMort,         // db[30] bits 4-7
    CvCouvain,           // db[31]
    CvReineTraitement,   // db[32]
    CvDate,              // dw[0]
    CvReine,             // dw[1]
    CvNumeroReine,       // dw[2]
    CvVarroas,           // dw[3] bits 0-14
    CvSuiteTraitement,   // dw[3] bit 15
    CvPollen,            // dw[4], grams
    CvPropolis,          // dw[5], grams
    CvPoids,             // dw[6], kg
    CvDose,              // dw[7], unit of the medicine
    CvMielRecolte,       // dw[8], kg
    CvQuantiteNourriture, // dw[9], unit of the food
    NbChampsVisite
};

struct TChamp {
    ChampVisite id;
    bool mot;          // word slot (dw) rather than byte slot (db)
    int rang;          // slot number
    quint16 masque;    // bits of the field, before the shift
    int decalage;      // shift to the field's lowest bit
    SorteChamp sorte;
    const QStringList& (*liste)(); // its list, or nullptr
    quint16 rien;      // slot value meaning nothing entered (255 / 0)
    quint16 rien2;     // a second such value, or the same
};

// The table, indexed by ChampVisite.
const TChamp& Champ(ChampVisite id);

// A field with nothing entered.
constexpr int AucuneValeur = INT_MIN;

// The field's value: the list index, flag set, number, date, decimal word,
// signed temperature, or for Legacy fields the decoded value (CvCorps: item
// index; CvJoursVarroa: days; CvCouvain: flag set). A slot holding its
// "nothing" value gives AucuneValeur (for a one-bit field: 0), tested before
// the bits are taken.
int LitChamp(const TVisData& v, ChampVisite id);
// Writes value into the field's bits, leaving the slot's other bits. A
// byte slot holding nothing starts from 0. AucuneValeur puts the slot back
// to nothing. CvCorps, CvJoursVarroa are written in the current form.
void EcritChamp(TVisData& v, ChampVisite id, int value);
// The field's value as LitChamp gives it, or siRien when its slot holds
// nothing (LitChamp(v, CvReine, 0): the queen flags, none when nothing).
int LitChamp(const TVisData& v, ChampVisite id, int siRien);
// The field's slot holds something other than its "nothing" value. For
// fields that share a slot this is said of the slot: CvAbeillesRetirees is
// entered as soon as any brood frame count is.
bool ChampSaisi(const TVisData& v, ChampVisite id);
// The visit date (CvDate), 0 when none.
TJourDate JourDeVisite(const TVisData& v);
// Puts the slot of each field back to nothing; a slot shared by several
// fields is emptied for all of them.
void VideChamps(TVisData& v, std::initializer_list<ChampVisite> champs);
// A visit merged into another of the same day: every slot of source that
// holds something (byte slots other than 255, word slots other than 0),
// whether the catalogue names it or not, overwrites cible's; the date
// stays.
void FusionneSlots(TVisData& cible, const TVisData& source);
// The text of entry value of the field's list; empty when out of range.
QString TexteChamp(ChampVisite id, int value);
// The names of a flag set joined by sep.
QString TexteDrapeaux(const QStringList& liste, int flags, const QString& sep = QStringLiteral(", "));

// ---- Values written by older versions -----------------------------------
// db[15]: bit 7 set, the item index in bits 0-6; without bit 7, 1 is item
// 4 (one body removed) and any other value that item index.
int CorpsLu(quint8 octet);
// db[28]: JoursVarroa (model/Visite.h).
// db[31]: the brood flags. Older versions used bit 7 as a marker after which
// only bits 0 and 1 count; the eighth observation ("CR grignotée(s)") uses
// the same bit. The editor never keeps it with a kind of queen cell (bits
// 3-5), so bit 7 with one of those is read as the old marker.
int CouvainLu(quint8 octet);

// ---- Visit text length ---------------------------------------------------
// Brings pool + "~" + remark within the 510 characters of a visit text
// without ever cutting a token: the remark is shortened (then, if the pool
// alone is too long, its last tokens go) and the user is told how many
// characters were dropped. Returns that count.
int AjusteTexteVisite(TVisite& v);
