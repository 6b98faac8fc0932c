#include "model/VisiStack.h"

#include "model/DateStack.h"
#include "core/Decimal16.h"
#include "core/Nombres.h"
#include "model/Vocabulaires.h"

#include <QtEndian>

#include <cstring>

namespace {

// The fixed part of a stored visit: its byte slots, then its word slots.
constexpr qsizetype TailleSlots = qsizetype(sizeof(TVisData::db)) + 2 * qsizetype(std::tuple_size_v<decltype(TVisData::dw)>);
static_assert(TailleSlots == 35 + 20);

// Up to this value a stack argument is an index; every valid date is larger.
constexpr int IndexMax = 5000;

bool Glue(const QString& s, qsizetype i)
{
    if (i < 0 || i >= s.size())
        return false;
    const QChar c = s.at(i);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Each occurrence of a not glued to a letter or digit becomes b.
bool RemplaceMot(QString& s, const QString& a, const QString& b)
{
    bool fait = false;
    for (qsizetype p = s.indexOf(a); p >= 0; p = s.indexOf(a, p)) {
        if (Glue(s, p - 1) || Glue(s, p + a.size())) {
            p += a.size();
            continue;
        }
        s.replace(p, a.size(), b);
        p += b.size();
        fait = true;
    }
    return fait;
}

// ---- Records of format versions 1 to 15 ----------------------------------

constexpr int TailleAncienne = 50;
constexpr std::array<int, 32> OctetsAnciens = {4,  5,  6,  7,  8,  9,  10, 11, 44, 24, 28,
                                               16, 17, 18, 19, 21, 22, 23, 37, 30, 31, 32,
                                               38, 49, 15, 25, 26, 27, 36, 39, 42, 43};
constexpr std::array<std::pair<int, int>, 9> MotsAnciens = {
    {{0, 1}, {12, 48}, {13, 14}, {33, 41}, {34, 46}, {35, 47}, {2, 3}, {20, 45}, {29, 40}}};
constexpr std::array<quint16, 9> QuantitesNourriture = {256, 512, 1280, 1, 257, 2, 1282, 5, 10};
constexpr std::array<quint16, 23> DosesAnciennes = {1280, 1792, 1,   1281, 2,   3,   5,   7,
                                                    10,   15,   20,  50,   100, 110, 120, 130,
                                                    140,  150,  160, 170,  180, 190, 200};

int TailleEnregistrement(int version)
{
    if (version <= 4)
        return 32;
    if (version <= 6)
        return 40;
    return TailleAncienne;
}

TVisData Convertit(const QByteArray& z)
{
    auto o = [&z](int i) { return quint8(z.at(i)); };
    TVisData v;
    for (int k = 0; k < 32; ++k)
        v.db[k] = o(OctetsAnciens[k]);
    v.db[32] = v.db[33] = v.db[34] = 0;
    for (int k = 0; k < 9; ++k) {
        quint16 w = quint16(o(MotsAnciens[k].first) | (o(MotsAnciens[k].second) << 8));
        if (k >= 1) {
            if (w == 0xFFFF)
                w = 0;
            else if (w > 0xFEFF)
                w &= 0xFF;
        }
        v.dw[k] = w;
    }
    v.dw[9] = 0;
    // The feeding amount had a byte of its own, where the honey kind is now.
    if (v.db[12] != 255) {
        const quint8 q = v.db[11];
        if (v.db[12] & 0x80) {
            v.dw[9] = quint16((q >> 4) | ((q & 15) << 8));
            v.db[12] &= 0x7F;
        } else {
            const int i = q & 15;
            v.dw[9] = i < int(QuantitesNourriture.size()) ? QuantitesNourriture[i] : 0;
        }
    }
    v.db[11] = 255;
    // The dose was an index into a fixed table unless flagged as a value.
    if (v.db[13] != 255) {
        if (v.db[13] & 0x80) {
            v.db[13] &= 0x7F;
        } else {
            const int i = v.dw[7] & 0x7F;
            v.dw[7] = i < int(DosesAnciennes.size()) ? DosesAnciennes[i] : 0;
        }
    }
    return v;
}

// Drops n references to d at once, freeing it with the last.
void Rend(QArrayData* d, int n)
{
    if (d && n > 0 && d->ref_.fetchAndSubOrdered(n) == n)
        QTypedArrayData<char>::deallocate(d);
}

} // namespace

TVisiStack::TVisiStack()
{
    VisiteTravail();
}

TVisiStack::~TVisiStack()
{
    RendImages();
}

void TVisiStack::Clear()
{
    RendImages();
    Items.clear();
}

void TVisiStack::RendImages()
{
    // Records still shared with another list stay whole.
    if (Items.isEmpty() || !Items.isDetached())
        return;
    // The records of one image follow each other: one release a run. Each
    // record lets go of its image, its text gone; the records themselves
    // go right after.
    QArrayData* d = nullptr;
    int n = 0;
    for (TVisData& v : Items) {
        QByteArray::DataPointer& p = v.m_octets.data_ptr();
        if (!p.d)
            continue;
        if (p.d != d) {
            Rend(d, n);
            d = p.d;
            n = 0;
        }
        ++n;
        // Let go without the release an assignment would make.
        p.d = nullptr;
        p.ptr = nullptr;
        p.size = 0;
    }
    Rend(d, n);
}

TVisData TVisiStack::Enregistrement(const TVisite& v)
{
    TVisData d = v.VisData;
    d.PoseTexte(v.TexteVisite());
    return d;
}

void TVisiStack::Add(const TVisite& v)
{
    Items.append(Enregistrement(v));
}

void TVisiStack::Insert(int index, const TVisite& v)
{
    if (index < 0 || index >= Items.size())
        Items.append(Enregistrement(v));
    else
        Items.insert(index, Enregistrement(v));
}

void TVisiStack::Delete(int index)
{
    if (index >= 0 && index < Items.size())
        Items.removeAt(index);
}

int TVisiStack::PlaceEnOrdre(const TVisite& v)
{
    if (v.BadDate())
        return AucunIndex;
    const TJourDate d = v.VisData.dw[0];
    for (int i = 0; i < Items.size(); ++i) {
        if (Items.at(i).dw[0] == d) {
            Items[i] = Enregistrement(v);
            return i;
        }
        if (Items.at(i).dw[0] > d) {
            Items.insert(i, Enregistrement(v));
            return i;
        }
    }
    Items.append(Enregistrement(v));
    return Count() - 1;
}

int TVisiStack::vGet(int indexOuDate, TVisite& v) const
{
    int i = indexOuDate;
    if (indexOuDate > IndexMax) {
        i = idFromDate(TJourDate(indexOuDate));
        if (i == AucunIndex) {
            v.Clear(true);
            v.VisData.dw[0] = TJourDate(indexOuDate);
            return AucunIndex;
        }
    }
    if (i < 0 || i >= Items.size())
        return AucunIndex;
    // The slots copied, the text read into the pool and the remark
    // straight from the record: the working copy holds no text of its
    // own, and taking none spares a shared reference a visit read.
    const TVisData& d = Items.at(i);
    v.VisData.db = d.db;
    v.VisData.dw = d.dw;
    v.VisData.m_octets = QByteArray();
    v.LitTexte(d);
    return i;
}

void TVisiStack::vSet(int indexOuDate, const TVisite& v, TDateStack* dates)
{
    int i = indexOuDate;
    if (indexOuDate > IndexMax) {
        i = idFromDate(TJourDate(indexOuDate));
        if (i == AucunIndex) {
            TVisite w = v;
            w.VisData.dw[0] = TJourDate(indexOuDate);
            if (PlaceEnOrdre(w) != AucunIndex && dates)
                dates->PlaceEnOrdre(w.VisData.dw[0]);
            return;
        }
    }
    if (i >= 0 && i < Items.size())
        Items[i] = Enregistrement(v);
}

int TVisiStack::idFromDate(TJourDate d) const
{
    for (int i = 0; i < Items.size(); ++i)
        if (Items.at(i).dw[0] == d)
            return i;
    return AucunIndex;
}

int TVisiStack::FirstIndexAfter(TJourDate d) const
{
    for (int i = 0; i < Items.size(); ++i)
        if (Items.at(i).dw[0] > d)
            return i;
    return AucunIndex;
}

int TVisiStack::FirstId(int an) const
{
    if (Items.isEmpty() || an == 0)
        return 0;
    for (int i = 0; i < Items.size(); ++i)
        if (AnDe(Items.at(i).dw[0]) == an)
            return i;
    return -1;
}

int TVisiStack::LastVisData(bool isword, int prop) const
{
    if (Items.isEmpty())
        return 0xFFFF;
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        if (isword && Items.at(i).dw.at(prop) != 0)
            return Items.at(i).dw.at(prop);
        if (!isword && Items.at(i).db.at(prop) < 255)
            return Items.at(i).db.at(prop);
    }
    return isword ? 0 : 255;
}

QString TVisiStack::Last(int q) const
{
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        const TVisData& v = Items.at(i);
        QString s;
        switch (q) {
        case 0:
            return QStringLiteral("Dernière visite le ") + DateTexte(v.dw[0], 5, QLatin1Char('/'));
        case 1:
            if (v.dw[7] != 0)
                s = DecimalTexte(v.dw[7]) + QLatin1Char(' ')
                    + Entree(ListeMedicaments(), v.db[13] & 0x7F).remove(QStringLiteral("contenant "));
            break;
        case 2:
            if (v.dw[9] != 0) {
                const QString n = Entree(ListeNourritures(), v.db[12]);
                s = DecimalTexte(v.dw[9]) + QLatin1Char(' ') + n.left(n.indexOf(QLatin1Char('(')));
            }
            break;
        case 3: {
            const int h = v.db[16] & 0x7F;
            if (h >= 1 && h < ListeHaussesVisite().size())
                s = QLatin1Char(' ') + ListeHaussesVisite().at(h);
            break;
        }
        case 4:
            if (v.dw[3] & 0x7FFF)
                s = QString::number(v.dw[3] & 0x7FFF) + QStringLiteral(" en ")
                    + QString::number(v.db[28] & 0x7F) + QStringLiteral(" jour(s)");
            break;
        default:
            return {};
        }
        if (!s.isEmpty())
            return DateTexte(v.dw[0], 5, QLatin1Char('/')) + QStringLiteral(" : ") + s;
    }
    return {};
}

QString TVisiStack::Modifies(int index) const
{
    if (index < 0 || index >= Items.size())
        return {};
    const TVisData& v = Items.at(index);
    QString s;
    if (v.dw[6] != 0)
        s += QStringLiteral("pesée,");
    if (v.dw[9] != 0)
        s += QStringLiteral("nourrie,");
    if (v.db[13] != 255)
        s += QStringLiteral("traitée,");
    if (v.db[24] >= 1 && v.db[24] <= 15) {
        const QString m = Entree(ListeMouvements(), v.db[24]);
        if (!m.isEmpty())
            s += m + QLatin1Char(',');
    }
    // The supers entry, whether for supers or small supers (bit 7).
    const int h = v.db[16] == 255 ? 255 : v.db[16] & 127;
    if (h == 0)
        s += QStringLiteral("hausse ajoutée,");
    else if (h == 1)
        s += QStringLiteral("hausse retirée,");
    else if (h >= 2 && h <= 4)
        s += QString::number(h) + QStringLiteral(" hausses retirées,");
    else if (h == 5)
        s += QStringLiteral("Toutes hausses retirées,");
    else if (h == 6 || h == 7)
        s += QString::number(h - 4) + QStringLiteral("hausses ajoutées,");
    else if (h == 8)
        s += QStringLiteral("hausse remplacée,");
    if (s.isEmpty())
        s = QStringLiteral("visitée,");
    s.chop(1);
    return s;
}

bool TVisiStack::DeleteOld()
{
    const qsizetype avant = Items.size();
    while (!Items.isEmpty() && AnDe(Items.first().dw[0]) < AnCourant())
        Items.removeFirst();
    return Items.size() != avant;
}

int TVisiStack::CleanBadDates()
{
    int n = 0;
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        if (!DateValide(Items.at(i).dw[0])) {
            Items.removeAt(i);
            ++n;
        }
    }
    return n;
}

QString TVisiStack::ListeDates(const QString& sep, int maxByLine, int sans) const
{
    if (Items.isEmpty())
        return AucuneVisite();
    if (maxByLine == 0)
        return QStringLiteral("Dernière visite ") + JourEtDate(Items.last().dw[0], 2);
    QList<TJourDate> dates;
    for (qsizetype i = Items.size() - 1; i >= 0; --i)
        if (DateValide(Items.at(i).dw[0]))
            dates.append(Items.at(i).dw[0]);
    QString s;
    int surLigne = 0;
    bool plusieursAnnees = false;
    for (int i = 0; i < dates.size(); ++i) {
        s += DateTexte(dates.at(i), sans, QLatin1Char('/'));
        ++surLigne;
        const bool dernier = i + 1 == dates.size();
        if (!dernier && AnDe(dates.at(i + 1)) != AnDe(dates.at(i))) {
            s += QStringLiteral("\r\r");
            surLigne = 0;
            plusieursAnnees = true;
        } else if (!dernier || !plusieursAnnees) {
            if (surLigne == maxByLine) {
                s += QLatin1Char('\r');
                surLigne = 0;
            } else {
                s += sep;
            }
        }
    }
    return s;
}

bool TVisiStack::ReplaceRef(const QString& a, const QString& b, TVisite& v)
{
    if (a == b || a.isEmpty() || Items.isEmpty())
        return false;
    bool fait = false;
    for (int i = 0; i < Items.size(); ++i) {
        if (vGet(i, v) == AucunIndex)
            continue;
        if (RemplaceMot(v.Pool, a, b)) {
            vSet(i, v, nullptr);
            fait = true;
        }
    }
    return fait;
}

QString TVisiStack::RecolteMiel(bool saisonSur2ans) const
{
    const TJourDate debutAnnee = TJourDate((AnCourant() << 9) | (1 << 5) | 1);
    double somme = 0;
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        const TVisData& v = Items.at(i);
        if (!saisonSur2ans && v.dw[0] < debutAnnee)
            break;
        if (v.dw[8] != 0)
            somme += DecimalVersReel(v.dw[8]);
    }
    if (somme <= 0)
        return {};
    return DecimalesTexte(2, somme) + QStringLiteral(" kg");
}

QString TVisiStack::PlanPrecedent(int id, const std::function<QString(const QString&)>& conversion) const
{
    TVisite v;
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        v.LitTexte(Items.at(i));
        if (PositionToken(v.Pool, QLatin1Char('P')) < 0)
            continue;
        // Older plans are converted whole: their elements are not yet in place.
        QString plans = v.GetToken(QLatin1Char('P'));
        if (conversion)
            plans = conversion(plans);
        const QString plan = plans.split(QLatin1Char('+')).value(id);
        if (!plan.isEmpty())
            return plan;
    }
    return {};
}

bool TVisiStack::LoadFromStream(ByteReader& ms, int version)
{
    Clear();
    const int n = ms.u16();
    if (version < VersionVisitesCompletes)
        return LoadFromOldStream(ms, n, version);
    // Each record holds at least its slots and its text length.
    if (!ms.tient(quint64(n), 35 + 20 + 2))
        return false;
    // The records share the image: a record holds a reference to it, all
    // of them counted at once at the end (a reference taken a record would
    // cost a locked instruction each, most of the time of reading a
    // record). From a buffer lent they copy their texts.
    const QByteArray& image = ms.data();
    const char* const base = image.constData();
    const qsizetype fin = ms.size();
    const bool partage = TVisData::PartageImage(image);
    QByteArray::DataPointer& d = const_cast<QByteArray&>(image).data_ptr();
    Items.reserve(n);
    Items.resize(n);
    TVisData* v = Items.data();
    const qsizetype debut = ms.pos();
    qsizetype p = debut;
    int lus = 0;
    for (; lus < n; ++lus, ++v) {
        // The slots and the text length of one record checked at once,
        // then its text; the record is then read in place.
        if (fin - p < TailleSlots + 2)
            break;
        const char* r = base + p;
        const qsizetype longueur = qFromLittleEndian<quint16>(r + TailleSlots);
        if (fin - p - (TailleSlots + 2) < longueur)
            break;
        std::memcpy(v->db.data(), r, v->db.size());
        r += v->db.size();
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(v->dw.data(), r, 2 * v->dw.size());
        } else {
            for (int k = 0; k < int(v->dw.size()); ++k)
                v->dw[k] = qFromLittleEndian<quint16>(r + 2 * k);
        }
        r += 2 * v->dw.size() + 2;
        const qsizetype taille = qMin<qsizetype>(longueur, LongueurTexteVisite);
        if (partage) {
            // The image viewed from the text's first byte.
            QByteArray::DataPointer& t = v->m_octets.data_ptr();
            t.d = d.d;
            t.ptr = const_cast<char*>(r);
            t.size = taille;
        } else {
            v->m_octets = QByteArray(r, taille);
        }
        p += TailleSlots + 2 + longueur;
    }
    if (partage && lus > 0)
        d.d->ref_.fetchAndAddOrdered(lus);
    ms.skip(p - debut);
    if (lus < n) {
        // A record cut short: the places left empty go.
        Items.resize(lus);
        ms.fail();
    }
    return ms.ok();
}

bool TVisiStack::LoadFromOldStream(ByteReader& ms, int nVisit, int version)
{
    Clear();
    const int taille = TailleEnregistrement(version);
    if (!ms.tient(quint64(nVisit), quint64(taille)))
        return false;
    const qsizetype debut = ms.pos();
    for (int i = 0; i < nVisit && ms.ok(); ++i) {
        QByteArray z = ms.bytes(taille);
        if (version == 6) {
            // Some records of this version run on to 50 bytes: the byte at 51
            // then holds the year of the following record's date.
            const qsizetype regard = ms.pos() - taille + 51;
            if (regard < ms.size()) {
                const quint8 o = quint8(ms.data().at(regard));
                if (o >= 30 && o <= 32)
                    z += ms.bytes(10);
            }
        }
        z.resize(TailleAncienne, '\0');
        Items.append(Convertit(z));
    }
    if (version == 6 && nVisit > 0)
        ms.seek(debut + qsizetype(TailleAncienne) * nVisit);
    const QStringList lignes = ms.chaine().split(QStringLiteral("\r\n"));
    for (int i = 0; i < Items.size(); ++i)
        Items[i].PoseTexte(lignes.value(i));
    return ms.ok();
}

void TVisiStack::SaveToStream(ByteWriter& ms) const
{
    const int n = qMin(Count(), 0xFFFF);
    ms.u16(quint16(n));
    for (int i = 0; i < n; ++i) {
        const TVisData& v = Items.at(i);
        char fixe[TailleSlots];
        std::memcpy(fixe, v.db.data(), v.db.size());
        char* p = fixe + v.db.size();
        for (quint16 w : v.dw) {
            qToLittleEndian(w, p);
            p += 2;
        }
        ms.bytes(fixe, TailleSlots);
        // The text's bytes as they are: no round trip through a string.
        const QByteArrayView o = v.Octets();
        ms.u16(quint16(o.size()));
        ms.bytes(o.data(), o.size());
    }
}
