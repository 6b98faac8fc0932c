/*
 * Reads and writes a visit's fields in its raw byte and word slots through one constant table
 * indexed by ChampVisite, whose order is checked at compile time. LitChamp and EcritChamp take
 * each field's slot, mask and shift from the table, test the slot's "nothing" values first, and
 * send Temperature and Legacy fields through their own encodings. Helpers built on them clear,
 * test and merge slots, name list entries and flag sets, and decode values that older versions
 * wrote. AjusteTexteVisite fits a visit's pool and remarks into LongueurTexteVisite CP1252 bytes
 * and tells the user how much was cut.
 */
#include "visits/Catalogue.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "visits/ListesVisite.h"

#include <array>

namespace {

using S = SorteChamp;

// These fill the last two columns of most rows. The db[30] fields also take 0 as nothing, and
// CvNumeroReine also takes 0xFFFF.
constexpr quint16 R8 = 255; // byte nothing
constexpr quint16 R16 = 0;  // word nothing

// clang-format off
constexpr std::array<TChamp, NbChampsVisite> Table = {{
    {CvPartitionGauche,    false, 0,  0xFF, 0, S::Index,       &ListePartitionGauche, R8, R8},
    {CvPartitionDroite,    false, 1,  0xFF, 0, S::Index,       &ListePartitionDroite, R8, R8},
    {CvCouvainVu,          false, 2,  0xFF, 0, S::Index,       &ListeCadresCouvain,   R8, R8},
    {CvCouvainImporte,     false, 3,  0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvCouvainExporte,     false, 4,  0x7F, 0, S::Nombre,      nullptr,               R8, R8},
    {CvAbeillesRetirees,   false, 4,  0x80, 7, S::Drapeau,     nullptr,               R8, R8},
    {CvProvisionVue,       false, 5,  0xFF, 0, S::Index,       &ListeCadresProvision, R8, R8},
    {CvProvisionImportee,  false, 6,  0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvProvisionExportee,  false, 7,  0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvCadresOccupes,      false, 8,  0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvCireGaufree,        false, 9,  0x0F, 0, S::Nombre,      nullptr,               R8, R8},
    {CvJambage,            false, 9,  0x40, 6, S::Drapeau,     nullptr,               R8, R8},
    {CvAmorce,             false, 9,  0x80, 7, S::Drapeau,     nullptr,               R8, R8},
    {CvCadresBatis,        false, 10, 0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvSorteMiel,          false, 11, 0xFF, 0, S::Index,       nullptr,               R8, R8},
    {CvNourriture,         false, 12, 0xFF, 0, S::Index,       &ListeNourritures,     R8, R8},
    {CvMedicament,         false, 13, 0x7F, 0, S::Index,       &ListeMedicaments,     R8, R8},
    {CvActionSimple,       false, 13, 0x80, 7, S::Drapeau,     nullptr,               R8, R8},
    {CvMaladie,            false, 14, 0x7F, 0, S::Index,       &ListeMaladies,        R8, R8},
    {CvArretTraitement,    false, 14, 0x80, 7, S::Drapeau,     &ListeActionTraitement, R8, R8},
    {CvCorps,              false, 15, 0xFF, 0, S::Legacy,      &ListeCorps,           R8, R8},
    {CvHausses,            false, 16, 0x7F, 0, S::Index,       &ListeHaussesVisite,   R8, R8},
    {CvHaussette,          false, 16, 0x80, 7, S::Drapeau,     &ListeElementHausse,   R8, R8},
    {CvGrilles,            false, 17, 0xFF, 0, S::Index,       &ListeGrilles,         R8, R8},
    {CvGeleeRoyale,        false, 18, 0xFF, 0, S::Nombre,      nullptr,               R8, R8},
    {CvTemperature,        false, 19, 0xFF, 0, S::Temperature, nullptr,               R8, R8},
    {CvCiel,               false, 20, 0xFF, 0, S::Index,       &ListeCiel,            R8, R8},
    {CvVent,               false, 21, 0xFF, 0, S::Index,       &ListeVent,            R8, R8},
    {CvSol,                false, 22, 0xFF, 0, S::Index,       &ListeSol,             R8, R8},
    {CvDirectionVent,      false, 23, 0xFF, 0, S::Index,       &ListeDirectionVent,   R8, R8},
    {CvMouvement,          false, 24, 0xFF, 0, S::Index,       &ListeMouvements,      R8, R8},
    {CvPopulation,         false, 25, 0xFF, 0, S::Index,       &ListePopulation,      R8, R8},
    {CvComportement,       false, 26, 0xFF, 0, S::Index,       &ListeComportement,    R8, R8},
    {CvAbeillesMortes,     false, 27, 0xFF, 0, S::Drapeaux,    &ListeAbeillesMortes,  R8, R8},
    {CvJoursVarroa,        false, 28, 0xFF, 0, S::Legacy,      nullptr,               R8, R8},
    {CvGrilleEntree,       false, 30, 0x03, 0, S::Index,       &ListeGrilleEntree,    R8, 0},
    {CvIsolation,          false, 30, 0x0C, 2, S::Index,       &ListeIsolation,       R8, 0},
    {CvCauseMort,          false, 30, 0xF0, 4, S::Index,       &ListeCauseMort,       R8, 0},
    {CvCouvain,            false, 31, 0xFF, 0, S::Legacy,      &ListeCouvain,         R8, R8},
    {CvReineTraitement,    false, 32, 0xFF, 0, S::Index,       &ListeReineTraitement, R8, R8},
    {CvDate,               true,  0,  0xFFFF, 0, S::Date,      nullptr,               R16, R16},
    {CvReine,              true,  1,  0xFFFF, 0, S::Drapeaux,  &ListeReine,           R16, R16},
    {CvNumeroReine,        true,  2,  0xFFFF, 0, S::Nombre,    nullptr,               R16, 0xFFFF},
    {CvVarroas,            true,  3,  0x7FFF, 0, S::Nombre,    nullptr,               R16, R16},
    {CvSuiteTraitement,    true,  3,  0x8000, 15, S::Drapeau,  nullptr,               R16, R16},
    {CvPollen,             true,  4,  0xFFFF, 0, S::Nombre,    nullptr,               R16, R16},
    {CvPropolis,           true,  5,  0xFFFF, 0, S::Nombre,    nullptr,               R16, R16},
    {CvPoids,              true,  6,  0xFFFF, 0, S::Decimal,   nullptr,               R16, R16},
    {CvDose,               true,  7,  0xFFFF, 0, S::Decimal,   nullptr,               R16, R16},
    {CvMielRecolte,        true,  8,  0xFFFF, 0, S::Decimal,   nullptr,               R16, R16},
    {CvQuantiteNourriture, true,  9,  0xFFFF, 0, S::Decimal,   nullptr,               R16, R16},
}};
// clang-format on

// Each entry sits at the index of its field.
static_assert([] {
    // Champ indexes the table by id directly, so a row out of order fails compilation here instead
    // of reading the wrong slot.
    for (int i = 0; i < NbChampsVisite; ++i)
        if (Table[i].id != i)
            return false;
    return true;
}());

quint16 Brut(const TVisData& v, const TChamp& c)
{
    // A byte slot is widened to 16 bits, so it compares directly with a rien of 255.
    return c.mot ? v.dw.at(c.rang) : v.db.at(c.rang);
}

} // namespace

const TChamp& Champ(ChampVisite id)
{
    return Table[id];
}

int LitChamp(const TVisData& v, ChampVisite id)
{
    const TChamp& c = Champ(id);
    const quint16 brut = Brut(v, c);
    // Example: db[4] = 255 gives AucuneValeur for CvCouvainExporte but 0 for CvAbeillesRetirees,
    // because a one-bit field reads nothing as false. db[4] = 0x85 gives 5 and 1.
    const bool rien = brut == c.rien || brut == c.rien2;
    if (c.sorte == SorteChamp::Drapeau)
        return rien ? 0 : (brut & c.masque) >> c.decalage;
    if (rien)
        return AucuneValeur;
    switch (c.sorte) {
    case SorteChamp::Temperature: {
        // Example: 0x85 reads as -5 degrees, 0x05 as 5.
        const int degres = brut & 0x7F;
        return (brut & 0x80) ? -degres : degres;
    }
    case SorteChamp::Legacy:
        if (id == CvCorps)
            return CorpsLu(quint8(brut));
        if (id == CvJoursVarroa)
            return JoursVarroa(quint8(brut));
        // Of the three Legacy rows, only CvCouvain reaches this line.
        return CouvainLu(quint8(brut));
    default:
        return (brut & c.masque) >> c.decalage;
    }
}

void EcritChamp(TVisData& v, ChampVisite id, int value)
{
    const TChamp& c = Champ(id);
    quint16 brut = Brut(v, c);
    if (value == AucuneValeur) {
        // The whole slot goes back to nothing, which also empties any field that shares it.
        brut = c.rien;
    } else {
        if (brut == c.rien || brut == c.rien2)
            brut = 0;
        quint16 bits = 0;
        switch (c.sorte) {
        case SorteChamp::Temperature:
            bits = value < 0 ? quint16(0x80 | (-value & 0x7F)) : quint16(value & 0x7F);
            break;
        case SorteChamp::Legacy:
            // Written in the current form: the marker bit 7 with the value.
            bits = id == CvCouvain ? quint16(value & 0xFF) : quint16(0x80 | (qBound(0, value, 127) & 0x7F));
            break;
        default:
            // Bits beyond the mask are dropped: CvCireGaufree 20 is stored as 4.
            bits = quint16((quint32(value) << c.decalage) & c.masque);
            break;
        }
        // Temperature and Legacy values replace the whole slot; other fields replace only their
        // mask. Writing 3 to CvCouvainExporte in db[4] = 0x85 gives 0x83 and keeps bit 7.
        const quint16 masque = c.sorte == SorteChamp::Legacy || c.sorte == SorteChamp::Temperature
                                   ? quint16(c.mot ? 0xFFFF : 0xFF)
                                   : c.masque;
        brut = quint16((brut & ~masque) | bits);
    }
    if (c.mot)
        v.dw[c.rang] = brut;
    else
        v.db[c.rang] = quint8(brut);
}

int LitChamp(const TVisData& v, ChampVisite id, int siRien)
{
    const int x = LitChamp(v, id);
    // A one-bit field never gives AucuneValeur, so siRien is never returned for it.
    return x == AucuneValeur ? siRien : x;
}

bool ChampSaisi(const TVisData& v, ChampVisite id)
{
    const TChamp& c = Champ(id);
    const quint16 brut = Brut(v, c);
    // This is the same "nothing" test as in LitChamp, applied to the whole slot.
    return brut != c.rien && brut != c.rien2;
}

TJourDate JourDeVisite(const TVisData& v)
{
    // An empty date slot holds 0, so 0 is both the fallback and the empty value.
    return TJourDate(LitChamp(v, CvDate, 0));
}

void VideChamps(TVisData& v, std::initializer_list<ChampVisite> champs)
{
    for (ChampVisite id : champs)
        EcritChamp(v, id, AucuneValeur);
}

void FusionneSlots(TVisData& cible, const TVisData& source)
{
    // Only 255 and 0 count as empty here; a value the table lists as a slot's second nothing value
    // is copied like any other. Sizes come from cible's arrays.
    for (std::size_t i = 0; i < cible.db.size(); ++i)
        if (source.db[i] != R8)
            cible.db[i] = source.db[i];
    // The date slot is located through the table, so it is skipped wherever it sits.
    const std::size_t date = std::size_t(Champ(CvDate).rang);
    for (std::size_t i = 0; i < cible.dw.size(); ++i)
        if (i != date && source.dw[i] != R16)
            cible.dw[i] = source.dw[i];
}

QString TexteChamp(ChampVisite id, int value)
{
    // CvSorteMiel has no list in the table, so its list is fetched here on each call.
    if (id == CvSorteMiel)
        return Entree(ListeMiels(), value);
    const TChamp& c = Champ(id);
    return c.liste ? Entree(c.liste(), value) : QString();
}

QString TexteDrapeaux(const QStringList& liste, int flags, const QString& sep)
{
    QStringList noms;
    for (int i = 0; i < liste.size(); ++i)
        if (flags & (1 << i))
            noms << liste.at(i);
    return noms.join(sep);
}

int CorpsLu(quint8 octet)
{
    // Examples: 0x83 gives 3, 1 gives 4, and 2 stays 2.
    if (octet & 0x80)
        return octet & 0x7F;
    return octet == 1 ? 4 : octet;
}

int CouvainLu(quint8 octet)
{
    // Example: 0x89 (bit 7 with bit 3) is the old form and gives 1. 0x81 has no queen cell bit, so
    // it stays 0x81, with bit 7 read as the eighth observation.
    if ((octet & 0x80) && (octet & 0x38))
        return octet & 0x03;
    return octet;
}

int AjusteTexteVisite(TVisite& v)
{
    // Lengths are counted in CP1252 bytes, and the 1 is the separator character written between
    // pool and remarks.
    const int pool = int(Cp1252::Encode(v.Pool).size());
    const int rem = int(Cp1252::Encode(v.Rem).size());
    const int exces = pool + 1 + rem - LongueurTexteVisite;
    // A text that already fits returns 0 without any message.
    if (exces <= 0)
        return 0;
    const QChar saut(0x00B2);
    bool tokens = false;
    // Example with a limit of 510: a pool of 300 and remarks of 250 are 41 over, so the remarks
    // are asked to keep 209 bytes and 41 is reported.
    if (exces <= rem) {
        v.Rem = Cp1252::Tronque(v.Rem, rem - exces);
    } else {
        v.Rem.clear();
        // The pool alone is too long: whole tokens go, the last ones first.
        while (Cp1252::Encode(v.Pool).size() + 1 > LongueurTexteVisite) {
            // The search starts before the last character, so a separator that ends the pool is
            // skipped. The pool is cut just after the previous separator, which drops the last
            // token and keeps a trailing separator. When none is found the pool is emptied, and
            // that ends the loop.
            const int fin = int(v.Pool.lastIndexOf(saut, v.Pool.size() - 2));
            v.Pool.truncate(fin < 0 ? 0 : fin + 1);
        }
        tokens = true;
    }
    // The count compares the old total with what is left, with the separator counted in both.
    const int retires = pool + 1 + rem - int(Cp1252::Encode(v.Pool).size()) - 1
                        - int(Cp1252::Encode(v.Rem).size());
    // The two-string arg fills %3 in both places with the plural mark and %4 with the part that
    // was cut.
    const QString s = retires >= 2 ? QStringLiteral("s") : QString();
    Ui().Message(MsgAvertissement,
                 QStringLiteral("Le texte de cette visite dépasse %1 caractères :\r%2 caractère%3 %4 supprimé%3.")
                     .arg(LongueurTexteVisite)
                     .arg(retires)
                     .arg(s, tokens ? QStringLiteral("(remarques et dernières informations codées)")
                                    : QStringLiteral("de la fin des remarques")));
    return retires;
}
