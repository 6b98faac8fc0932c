/*
 * Keeps the change log as three parallel lists, with one date, one action letter and one names
 * text per index, and every method grows or shrinks them together. Place merges a hive into an
 * entry or inserts a new one newest first. vGet turns an entry into display texts. The stream
 * methods store the dates, then the action bytes, then the names joined by CRLF.
 */
#include "model/ModiStack.h"

#include "model/DateStack.h"


namespace {

// 21 September 2020: destructions logged until then may have been exports.
constexpr TJourDate FinDetruiteOuExportee = 10549;

} // namespace

void TModiStack::Clear()
{
    Dates.clear();
    Actions.clear();
    slm.clear();
}

void TModiStack::Insert(TJourDate d, const QString& ruche, QChar act, int index)
{
    // An index out of range, negative included, appends at the end.
    if (index < 0 || index >= Dates.size()) {
        Dates.append(d);
        Actions.append(act);
        slm.append(ruche);
        return;
    }
    Dates.insert(index, d);
    Actions.insert(index, act);
    slm.insert(index, ruche);
}

void TModiStack::Place(TJourDate d, const QString& ruche, QChar act)
{
    for (int i = 0; i < Dates.size(); ++i) {
        // An entry with the same date and action takes the hive, its names becoming for example
        // "A, B".
        if (Dates.at(i) == d && Actions.at(i) == act) {
            slm[i] += QStringLiteral(", ") + ruche;
            return;
        }
    }
    // Otherwise the new entry goes before the first older date, keeping newest first. With dates
    // 30, 20, 10, date 25 lands at index 1; when none is older, it is appended.
    for (int i = 0; i < Dates.size(); ++i) {
        if (Dates.at(i) < d) {
            Insert(d, ruche, act, i);
            return;
        }
    }
    Insert(d, ruche, act, Count());
}

void TModiStack::Delete(int index)
{
    if (index < 0 || index >= Dates.size())
        return;
    Dates.removeAt(index);
    Actions.removeAt(index);
    slm.removeAt(index);
}

TModif TModiStack::vGet(int index) const
{
    TModif m;
    if (index < 0 || index >= Dates.size())
        return m;
    const TJourDate d = Dates.at(index);
    if (DateValide(d)) {
        m.Dat = DateTexte(d, 4, QLatin1Char('/'));
        m.LaDate = DateTexte(d, 1, QLatin1Char('/'));
    }
    const QString& noms = slm.at(index);
    // Names holding '?' give only the date texts, leaving Ruche and Act empty.
    if (noms.contains(QLatin1Char('?')))
        return m;
    m.Ruche = noms;
    const QString s = noms.count(QLatin1Char(',')) >= 1 ? QStringLiteral("s") : QString();
    switch (Actions.at(index).unicode()) {
    case 'c': m.Act = QStringLiteral("créée") + s; break;
    case 'd':
        m.Act = QStringLiteral("détruite") + s;
        if (d <= FinDetruiteOuExportee)
            m.Act += QStringLiteral(" ou exportée") + s;
        break;
    case 'e':
        // An 'e' entry gets no text as soon as any entry of the log is a 'd'.
        if (!Actions.contains(QLatin1Char('d')))
            m.Act = QStringLiteral("enlevée") + s;
        break;
    case 'i': m.Act = QStringLiteral("installée") + s; break;
    case 'm': m.Act = QStringLiteral("importée") + s; break;
    case 'r': m.Act = QStringLiteral("remisée") + s; break;
    case 'x': m.Act = QStringLiteral("exportée") + s; break;
    default: break;
    }
    return m;
}

bool TModiStack::DeleteOld()
{
    bool retire = false;
    // Walks backwards so each removal leaves the indexes still to visit unchanged.
    for (qsizetype i = Dates.size() - 1; i >= 0; --i) {
        if (AnDe(Dates.at(i)) < AnCourant()) {
            Delete(int(i));
            retire = true;
        }
    }
    return retire;
}

bool TModiStack::LoadFromStream(ByteReader& ms)
{
    Clear();
    const int n = ms.u16();
    // An empty log, or a count that ms.tient refuses at three bytes an entry, leaves the log
    // cleared; the reader's state is then the result.
    if (n == 0 || !ms.tient(quint64(n), 3))
        return ms.ok();
    for (int i = 0; i < n; ++i)
        Dates.append(ms.u16());
    for (int i = 0; i < n; ++i)
        Actions.append(QChar(ms.u8()));
    QStringList lignes = ms.chaine().split(QStringLiteral("\r\n"));
    // One names line per entry, whatever the stored text holds.
    while (lignes.size() < n)
        lignes.append(QString());
    slm = lignes.mid(0, n);
    return ms.ok();
}

void TModiStack::SaveToStream(ByteWriter& ms) const
{
    // The count is a 16-bit word, so at most 0xFFFF entries are written and any beyond are
    // dropped.
    const int n = qMin(Count(), 0xFFFF);
    ms.u16(quint16(n));
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i)
        ms.u16(Dates.at(i));
    for (int i = 0; i < n; ++i)
        ms.u8(quint8(Actions.at(i).unicode()));
    ms.chaine(slm.mid(0, n).join(QStringLiteral("\r\n")));
}
