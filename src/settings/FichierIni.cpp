/*
 * Keeps an INI file as a list of lines, each a section header, a key with its value, or a raw line
 * kept as read, and each tagged with the section it falls under. Charge decodes the bytes as
 * Windows-1252 and gives the text to LitTexte, which builds that list; Valeur, Lit and LitEntier
 * search it, Ecrit and AjouteLigne change it in place, and Texte rebuilds the file from it for
 * Sauve to encode and write. Values are unquoted on reading and quoted by ValeurEcrite on writing,
 * so reading a written value back neither trims nor unquotes it.
 */
#include "settings/FichierIni.h"

#include "core/Cp1252.h"
#include "platform/EcritureSure.h"

#include <QFile>

namespace {

// A configuration file is a few kilobytes; anything far larger is not one.
constexpr qint64 TailleMaxFichier = 16 * 1024 * 1024;

bool MemeNom(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool EstGuillemet(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString SansGuillemets(const QString& v)
{
    if (v.size() >= 2 && EstGuillemet(v.front()) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool EstBlanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

bool TFichierIni::Charge(const QString& chemin)
{
    m_lignes.clear();
    QFile f(chemin);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    // Checked before readAll, so an oversized file is never read; m_lignes is already empty on
    // every false return.
    if (f.size() > TailleMaxFichier)
        return false;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    LitTexte(Cp1252::Decode(octets));
    return true;
}

void TFichierIni::LitTexte(const QString& texte)
{
    m_lignes.clear();
    QString section;
    QString t = texte;
    // CR LF, lone CR and LF all become LF first, so files with any of these line ends split alike.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lignes = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lignes.size(); ++i) {
        const QString& brute = lignes.at(i);
        if (i == lignes.size() - 1 && brute.isEmpty())
            break;  // the final line end
        const QString l = brute.trimmed();
        Ligne ligne;
        if (l.startsWith(QLatin1Char('['))) {
            const int fin = l.indexOf(QLatin1Char(']'));
            // A header without "]" takes the rest of the line as its name; "[ Abc ] x" gives
            // "Abc".
            section = (fin < 0 ? l.mid(1) : l.mid(1, fin - 1)).trimmed();
            ligne.estSection = true;
            ligne.section = section;
        } else if (!l.isEmpty() && !l.startsWith(QLatin1Char(';')) && l.indexOf(QLatin1Char('=')) > 0) {
            const int eq = l.indexOf(QLatin1Char('='));
            ligne.section = section;
            ligne.cle = l.left(eq).trimmed();
            ligne.valeur = SansGuillemets(l.mid(eq + 1).trimmed());
        } else {
            // Raw lines keep their untrimmed text, so Texte writes them back unchanged.
            ligne.section = section;
            ligne.brute = brute;
        }
        m_lignes.append(ligne);
    }
}

std::optional<QString> TFichierIni::Valeur(const QString& section, const QString& cle) const
{
    bool dans = false;
    bool vue = false;
    for (const Ligne& l : m_lignes) {
        if (l.estSection) {
            if (dans)
                break;  // only the first section of that name counts
            dans = !vue && MemeNom(l.section, section);
            vue = vue || dans;
            continue;
        }
        if (dans && !l.cle.isEmpty() && MemeNom(l.cle, cle))
            return l.valeur.left(LongueurMax);
    }
    return std::nullopt;
}

QString TFichierIni::Lit(const QString& section, const QString& cle, const QString& absent) const
{
    return Valeur(section, cle).value_or(absent);
}

qint64 TFichierIni::LitEntier(const QString& section, const QString& cle, qint64 absent) const
{
    const auto v = Valeur(section, cle);
    if (!v)
        return absent;
    return Entier(*v).value_or(absent);
}

void TFichierIni::Ecrit(const QString& section, const QString& cle, const QString& valeur)
{
    // Only the first section of the name is edited; when none exists, a header is appended at the
    // end.
    int debut = -1;
    for (int i = 0; i < m_lignes.size(); ++i)
        if (m_lignes.at(i).estSection && MemeNom(m_lignes.at(i).section, section)) {
            debut = i;
            break;
        }
    if (debut < 0) {
        Ligne s;
        s.estSection = true;
        s.section = section;
        m_lignes.append(s);
        debut = m_lignes.size() - 1;
    }
    // insere ends just after the section's last key, so a new key goes after the existing keys but
    // before the section's trailing blanks or comments, or right under a header with no key.
    int insere = debut + 1;
    for (int i = debut + 1; i < m_lignes.size() && !m_lignes.at(i).estSection; ++i) {
        Ligne& l = m_lignes[i];
        if (l.cle.isEmpty())
            continue;
        if (MemeNom(l.cle, cle)) {
            l.valeur = valeur;
            return;
        }
        insere = i + 1;
    }
    Ligne k;
    k.section = m_lignes.at(debut).section;
    k.cle = cle;
    k.valeur = valeur;
    m_lignes.insert(insere, k);
}

void TFichierIni::AjouteLigne(const QString& ligne)
{
    Ligne l;
    // The line joins whichever section the text ends in, and passes through ValeurEcrite, so
    // control characters become blanks and a line with blank ends is quoted.
    l.section = m_lignes.isEmpty() ? QString() : m_lignes.back().section;
    l.brute = ValeurEcrite(ligne);
    m_lignes.append(l);
}

QString TFichierIni::Texte() const
{
    QString t;
    for (const Ligne& l : m_lignes) {
        if (l.estSection)
            t += QLatin1Char('[') + l.section + QLatin1Char(']');
        else if (!l.cle.isEmpty())
            t += l.cle + QLatin1Char('=') + ValeurEcrite(l.valeur);
        else
            t += l.brute;
        // Every line, the last included, ends with CR LF, which LitTexte skips as the empty piece
        // after the final line end.
        t += QLatin1String("\r\n");
    }
    return t;
}

bool TFichierIni::Sauve(const QString& chemin) const
{
    return TEcritureSure::EcritTout(chemin, Cp1252::Encode(Texte()));
}

std::optional<qint64> TFichierIni::Entier(const QString& texte)
{
    QString t = texte.trimmed();
    bool negatif = false;
    // The sign comes before the base prefix: "-$1F" gives -31, while "$-1F" fails the digit check.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negatif = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // Empty text or more than 16 characters is refused; the result must also be at most
    // 0xFFFFFFFF, so "4294967296" fails and "$FFFFFFFF" gives 4294967295.
    if (t.isEmpty() || t.size() > 16)
        return std::nullopt;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128)
            && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok || v > 0xFFFFFFFFLL)
        return std::nullopt;
    return negatif ? -v : v;
}

qint64 TFichierIni::NombreSouple(const QString& mot)
{
    QString t = mot.trimmed();
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.endsWith(QLatin1Char('H'), Qt::CaseInsensitive)) {
        base = 16;
        t.chop(1);
    }
    if (base == 10)
        return Entier(t).value_or(0);
    // Hex text gets a "$" back so Entier reads it in base 16; a sign is not taken first here, so
    // "-1FH" becomes "$-1F", which fails and gives 0.
    return Entier(QLatin1Char('$') + t).value_or(0);
}

QString TFichierIni::ValeurEcrite(const QString& valeur)
{
    QString v = valeur;
    for (QChar& c : v)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    // Quoting happens where LitTexte would change the value: " a" is written "\" a\"" and "'x'" as
    // "\"'x'\"", both read back unchanged.
    const bool aProteger = !v.isEmpty()
        && (EstBlanc(v.front()) || EstBlanc(v.back())
            || (v.size() >= 2 && EstGuillemet(v.front()) && v.back() == v.front()));
    return aProteger ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}
