#include "model/RuchesStack.h"

#include "core/Dialogue.h"
#include "model/DateStack.h"
#include "model/Figure.h"

#include <algorithm>

namespace {

// The number in characters 2 to 4 of a name, 0 when they hold none.
int NumeroNom(const QString& nom)
{
    // Read in place, the names being compared at every hive read; plain
    // digits (the usual names) without the number parser.
    const QStringView chiffres = QStringView(nom).mid(1, 3);
    if (!chiffres.isEmpty()) {
        int n = 0;
        bool simples = true;
        for (QChar c : chiffres) {
            if (c < u'0' || c > u'9') {
                simples = false;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        if (simples)
            return n;
    }
    bool ok = false;
    const int n = chiffres.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// What the order looks at in a name. Names whose second character is a
// letter (or any character from ':' up) are compared as texts; the others
// by their first character, then by the number in characters 2 to 4.
struct CleRuche {
    bool texte = false;
    ushort premier = 0;
    int numero = 0;

    explicit CleRuche(const QString& nom)
        : texte(nom.size() > 1 && nom.at(1).unicode() >= 58)
        , premier(nom.isEmpty() ? 0 : nom.at(0).unicode())
        , numero(texte ? 0 : NumeroNom(nom))
    {
    }
};

// True when name r (key kr) comes before name x (key kx).
bool Excede(const QString& r, const CleRuche& kr, const QString& x, const CleRuche& kx)
{
    if (kr.texte || kx.texte)
        return QString::localeAwareCompare(r, x) > 0;
    if (kr.premier != kx.premier)
        return kr.premier > kx.premier;
    return kr.numero > kx.numero;
}

} // namespace

bool ExcedeRuche(const QString& r, const QString& x)
{
    return Excede(r, CleRuche(r), x, CleRuche(x));
}

TRuchesStack::~TRuchesStack()
{
    Clear(true);
}

void TRuchesStack::Clear(bool detruireRuches)
{
    if (detruireRuches)
        qDeleteAll(Items);
    Items.clear();
}

int TRuchesStack::PlaceEnOrdre(TFigure* F)
{
    if (!F || F->NomR.size() < 2)
        return -1;
    const qsizetype deja = Items.indexOf(F);
    if (deja >= 0)
        return int(deja);
    const CleRuche cle(F->NomR);
    for (qsizetype i = 0; i < Items.size(); ++i) {
        const QString& nom = Items.at(i)->NomR;
        if (Excede(F->NomR, cle, nom, CleRuche(nom))) {
            Items.insert(i, F);
            return int(i);
        }
    }
    Items.append(F);
    return int(Items.size() - 1);
}

void TRuchesStack::PlaceLues(const QList<TFigure*>& lues)
{
    // The keys of the listed hives, computed once. While every name of the
    // list is compared by key and each hive went where the order put it,
    // the keys never increase along the list: a hive whose key is not above
    // the last one's goes at the end, as the scan would put it, and another
    // goes before the first hive of a smaller key. Otherwise each hive is
    // placed by the scan of PlaceEnOrdre.
    QList<CleRuche> cles;
    cles.reserve(Items.size() + lues.size());
    for (const TFigure* F : std::as_const(Items))
        cles.append(CleRuche(F->NomR));
    bool enOrdre = true;
    for (qsizetype i = 0; i < cles.size() && enOrdre; ++i)
        enOrdre = !cles.at(i).texte && (i == 0 || !Excede({}, cles.at(i), {}, cles.at(i - 1)));
    const auto ajoute = [&](qsizetype i, TFigure* F, const CleRuche& cle) {
        if (enOrdre)
            enOrdre = !cle.texte && (i == 0 || !Excede({}, cle, {}, cles.at(i - 1)))
                      && (i == cles.size() || !Excede({}, cles.at(i), {}, cle));
        if (i == Items.size()) {
            Items.append(F);
            cles.append(cle);
        } else {
            Items.insert(i, F);
            cles.insert(i, cle);
        }
    };
    for (TFigure* F : lues) {
        if (!F)
            continue;
        const CleRuche cle(F->NomR);
        // A name too short for the order is kept at the end all the same.
        qsizetype i = Items.size();
        if (F->NomR.size() >= 2) {
            if (enOrdre && !cle.texte) {
                if (!cles.isEmpty() && Excede({}, cle, {}, cles.last()))
                    i = std::partition_point(cles.cbegin(), cles.cend(),
                                             [&cle](const CleRuche& k) { return !Excede({}, cle, {}, k); })
                        - cles.cbegin();
            } else {
                for (qsizetype j = 0; j < Items.size(); ++j) {
                    if (Excede(F->NomR, cle, Items.at(j)->NomR, cles.at(j))) {
                        i = j;
                        break;
                    }
                }
            }
        }
        ajoute(i, F, cle);
    }
}

void TRuchesStack::Ajoute(TFigure* F)
{
    if (F && !Items.contains(F))
        Items.append(F);
}

std::unique_ptr<TFigure> TRuchesStack::Delete(TFigure* F)
{
    if (!Items.removeOne(F))
        return nullptr;
    return std::unique_ptr<TFigure>(F);
}

int TRuchesStack::IndexDe(const TFigure* F) const
{
    return int(Items.indexOf(const_cast<TFigure*>(F)));
}

void TRuchesStack::Ranger()
{
    for (int i = 0; i < Items.size(); ++i)
        Items.at(i)->Pos = QPoint((i % 10) * 80 + 10, (i / 10) * 80 + 25);
}

TFigure* TRuchesStack::GetByName(const QString& Nam, const QString& msg, const QString& NomRucher) const
{
    for (TFigure* F : Items)
        if (F->NomR == Nam)
            return F;
    if (!msg.isEmpty() && !Nam.isEmpty())
        Ui().Message(MsgAvertissement, QStringLiteral("La colonie \"") + Nam + QStringLiteral("\" n'a pas été trouvée dans ")
                                           + NomRucher + QStringLiteral("..\r") + msg);
    return nullptr;
}

QString TRuchesStack::ListeSimple(const QString& sep) const
{
    QString s = sep == QLatin1String(" ") ? sep : QString();
    for (const TFigure* F : Items)
        s += F->NomR + sep;
    if (sep != QLatin1String(" ") && !Items.isEmpty())
        s.chop(sep.size());
    return s;
}

QString TRuchesStack::Liste(int& R, int& t, int& N, int& B) const
{
    QString resultat;
    for (int numero = 1; numero <= 5; ++numero) {
        const QChar kind = TypeRuche(numero);
        const int n = CountByType(kind.unicode());
        if (n == 0)
            continue;
        switch (numero) {
        case 1: R += n; break;
        case 2: t += n; break;
        case 3: B += n; break;
        case 4: N += n; break;
        default: break;
        }
        QString groupe = QStringLiteral("£ %1 ").arg(n, 2) + MotType(kind, n > 1) + QStringLiteral(" {");
        int restants = n;
        for (const TFigure* F : Items) {
            if (F->cTyp != kind)
                continue;
            groupe += F->NomR + QLatin1Char(',');
            // A long group goes on over another line, never leaving one empty.
            if (--restants > 0 && groupe.size() > 64) {
                resultat += groupe + QChar(u'£');
                groupe = QStringLiteral("    ");
            }
        }
        groupe.back() = QLatin1Char('}');
        resultat += groupe;
    }
    return resultat;
}

int TRuchesStack::CountByType(char16_t LeType) const
{
    if (LeType == 0)
        return Count();
    int n = 0;
    if (LeType == u'H') {
        // The current count only: the high half of the byte is the former one.
        for (const TFigure* F : Items)
            n += F->getP4(PrHausses);
        return n;
    }
    const QChar kind = LeType >= 1 && LeType <= 5 ? TypeRuche(int(LeType)) : QChar(LeType);
    for (const TFigure* F : Items)
        if (F->cTyp == kind)
            ++n;
    return n;
}

int TRuchesStack::CountBySorte(int Sorte) const
{
    if (Sorte == 255)
        return Count();
    int n = 0;
    for (const TFigure* F : Items)
        if (F->PropRuche[PrModele] == Sorte)
            ++n;
    return n;
}

QString TRuchesStack::CountHausses(int Deb, int& nh) const
{
    nh = 0;
    QString r = QStringLiteral(" sur {");
    int debutLigne = -(Deb + 9); // the first line starts after its indentation
    for (const TFigure* F : Items) {
        const int n = F->getP4(PrHausses);
        if (n < 1 || n > 14)
            continue;
        nh += n;
        const QString item = F->NomR + QLatin1Char(':') + QString::number(n) + QLatin1Char(',');
        if (int(r.size()) - debutLigne + int(item.size()) > 100) {
            r += QChar(u'£');
            debutLigne = int(r.size());
            r += QString(Deb + 9, QLatin1Char(' '));
        }
        r += item;
    }
    if (r.endsWith(QLatin1Char(',')))
        r.back() = QLatin1Char('}');
    if (r.size() < 8)
        return {};
    return r;
}

QString TRuchesStack::ListeSiMouvHausse(int idAction, int an) const
{
    QString r;
    for (const TFigure* F : Items) {
        for (const TVisData& v : F->Visites.Items) {
            const TJourDate d = v.dw[0];
            if (AnDe(d) < an || (v.db[16] & 0x0F) != idAction)
                continue;
            r += F->NomR;
            if (DateValide(d))
                r += QStringLiteral("(µ2") + DateTexte(d, 4) + QStringLiteral("µ)");
            r += QLatin1Char(',');
        }
    }
    if (r.endsWith(QLatin1Char(',')))
        r.chop(1);
    return r;
}

QString TRuchesStack::HistoHausses(const QString& hn, int annee) const
{
    QString r;
    for (int i = Count() - 1; i >= 0; --i) {
        const TFigure* F = Items.at(i);
        if (F->Hausses.isEmpty())
            continue;
        if (!hn.isEmpty() && !F->listeHausses().split(QStringLiteral("\r\n")).contains(hn))
            continue;
        QString h = F->DeCodeHausse(annee);
        if (h.isEmpty())
            continue;
        h.replace(QLatin1Char('\t'), QLatin1Char(' '));
        h.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        h.replace(QLatin1Char('\r'), QStringLiteral("\r\t"));
        // One block a hive, each ending its last line.
        r += F->NomR + QStringLiteral(" :\r\t") + h + QLatin1Char('\r');
    }
    return r;
}
