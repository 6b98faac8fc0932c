#pragma once
// The hives of an apiary document, in the apiary's own order (descending:
// C2, B10, B9, A1). The list owns its hives.
#include <QList>
#include <QString>

#include <memory>

class TFigure;

// An apiary file counts its hives on one byte.
constexpr int MaxRuches = 255;

// True when hive name r comes before name x in the list.
bool ExcedeRuche(const QString& r, const QString& x);

class TRuchesStack {
public:
    QList<TFigure*> Items;

    TRuchesStack() = default;
    ~TRuchesStack();
    TRuchesStack(const TRuchesStack&) = delete;
    TRuchesStack& operator=(const TRuchesStack&) = delete;

    int Count() const { return int(Items.size()); }
    bool Plein() const { return Count() >= MaxRuches; }
    // Empties the list, freeing the hives when asked.
    void Clear(bool detruireRuches = true);
    // Takes F in order and gives its index. A hive already listed stays
    // where it is; a name of fewer than 2 characters is not placed (-1, F
    // not taken).
    int PlaceEnOrdre(TFigure* F);
    // Takes the hives read from a file (none of them listed yet), in the
    // order read, each where PlaceEnOrdre would put it and those of a name
    // too short for the order at the end, as one PlaceEnOrdre (then
    // Ajoute) a hive would. In one pass when the file holds them in the
    // list's order.
    void PlaceLues(const QList<TFigure*>& lues);
    // Takes F at the end whatever its name.
    void Ajoute(TFigure* F);
    // Removes F from the list and hands it back (none when absent).
    std::unique_ptr<TFigure> Delete(TFigure* F);
    void Echange(TRuchesStack& autre) { Items.swap(autre.Items); }
    // Index of F in the list, -1 when absent.
    int IndexDe(const TFigure* F) const;

    // Sets the symbols on a grid of ten a row, in list order.
    void Ranger();

    // The first hive named exactly Nam. When none and both msg and Nam are
    // given, the user is told it is not in the apiary NomRucher.
    TFigure* GetByName(const QString& Nam, const QString& msg = {}, const QString& NomRucher = {}) const;

    // Every name followed by sep, in list order. With a space the text also
    // starts with one; with another sep the last one is dropped.
    QString ListeSimple(const QString& sep) const;
    // The hives grouped by kind ("£  2 ruches {B1,A1}"...), groups longer
    // than 64 characters going on over "£" + four spaces. The counts of
    // hives, nuclei, double-hive halves (left) and mating nuclei are added
    // to R, t, B and N.
    QString Liste(int& R, int& t, int& N, int& B) const;
    // 0: the number of hives; 'H': the supers they carry; a kind (letter or
    // number 1-5): the hives of that kind.
    int CountByType(char16_t LeType) const;
    // 255: the number of hives; otherwise those of model Sorte.
    int CountBySorte(int Sorte) const;

    // The supers on the hives: " sur {A1:2,B3:1}" for each hive carrying 1
    // to 14, in list order; nh receives the total. A line that would pass
    // 100 characters (the first one counted from column Deb + 9) ends with
    // "£" and the next starts with Deb + 9 blanks. Empty when no hive has any.
    QString CountHausses(int Deb, int& nh) const;
    // The supers history of each hive (from the end of the list), of every
    // hive that has one or, with hn, of those that carried the super named
    // hn (whole name); annee keeps that year's lines only (0: all).
    QString HistoHausses(const QString& hn = {}, int annee = 0) const;
    // The hives whose visits of year an (years since 2000) or later moved
    // supers by entry idAction (low four bits of db[16]): "A1(µ2 3/6µ),B2"
    // one item a visit, the date part only for a valid date. Every visit
    // of every hive is read.
    QString ListeSiMouvHausse(int idAction, int an) const;
};
