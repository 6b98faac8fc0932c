#pragma once
// The visits of one hive, sorted by date, at most one a day.
#include "core/ByteStream.h"
#include "model/Visite.h"

#include <QList>
#include <QString>

#include <functional>

class TDateStack;

// Index results: none.
constexpr int AucunIndex = 0xFFFF;
// Format version from which visits are stored with their whole record.
constexpr int VersionVisitesCompletes = 16;

class TVisiStack {
public:
    QList<TVisData> Items;

    TVisiStack();
    ~TVisiStack();
    TVisiStack(const TVisiStack&) = default;
    TVisiStack(TVisiStack&&) = default;
    TVisiStack& operator=(const TVisiStack&) = default;
    TVisiStack& operator=(TVisiStack&&) = default;

    int Count() const { return int(Items.size()); }
    void Clear();
    // Records v (its text built) without ordering.
    void Add(const TVisite& v);
    void Insert(int index, const TVisite& v);
    void Delete(int index);
    // Stores v in date order, replacing a visit of the same day. A visit of
    // an invalid date is refused (the user is told): AucunIndex.
    int PlaceEnOrdre(const TVisite& v);

    // Up to 5000 an index, above a date. Copies the visit into v (its slots
    // into VisData, its text into Pool and Rem) and gives its index;
    // AucunIndex when none (for a date, v is then cleared and carries that
    // date).
    int vGet(int indexOuDate, TVisite& v) const;
    // Writes v at an index, or at a date: a new date also joins dates, the
    // visit dates of the document owning the hive (none: no date list).
    void vSet(int indexOuDate, const TVisite& v, TDateStack* dates);

    int idFromDate(TJourDate d) const;
    int FirstIndexAfter(TJourDate d) const;
    int FirstId(int an) const;
    int LastVisData(bool isword, int prop) const;
    QString Last(int q) const;
    QString Modifies(int index) const;
    bool DeleteOld();
    int CleanBadDates();
    QString ListeDates(const QString& sep, int maxByLine, int sans) const;
    // Hive a renamed b (both "~name") in every visit's tokens; v is the
    // working copy used for the rewrite.
    bool ReplaceRef(const QString& a, const QString& b, TVisite& v);
    // Honey harvested this season ("12,5 kg"), empty when none; with
    // saisonSur2ans the whole stack counts.
    QString RecolteMiel(bool saisonSur2ans) const;
    // Plan id (0-based) of the newest visit holding frame plans, each
    // candidate plan string passed whole through conversion (older plan
    // forms) before it is split.
    QString PlanPrecedent(int id, const std::function<QString(const QString&)>& conversion = {}) const;

    // Stream forms; version is the format version of the file being read.
    bool LoadFromStream(ByteReader& ms, int version);
    bool LoadFromOldStream(ByteReader& ms, int nVisit, int version);
    void SaveToStream(ByteWriter& ms) const;

    // The record of v with its text.
    static TVisData Enregistrement(const TVisite& v);

private:
    // Gives back at once the references the records hold on the images
    // they were read from, before they go.
    void RendImages();
};
