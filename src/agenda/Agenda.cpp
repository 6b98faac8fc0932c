/*
 * Turns an action list, whose days are numbered J1, J2 and so on, into an agenda text laid on
 * calendar days, and reads such an agenda back so it can be laid again. Entrees parses the action
 * list into sl, one entry per day with action lines joined by '|'. LitEntrees rebuilds sl from the
 * agenda lines instead. Pose then lays sl[k] on dmin + k under a header and month lines, fills
 * slLibres with the free days, and trims and adds the legend when Tronquer is set. GetMinMax,
 * Decale or Trace must set dmin and dmax before Pose runs.
 */
#include "agenda/Agenda.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

QString LitTexteSouple(const QByteArray& octets)
{
    // A stateless decoder reports any invalid UTF-8 sequence through hasError, which sends the
    // whole buffer to Windows-1252 instead of mixing both decodings.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (!utf8.hasError())
        return texte;
    return Cp1252::Decode(octets);
}

bool LitFichierTexte(const QString& chemin, QString& texte)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    texte = LitTexteSouple(f.readAll());
    // A leading byte order mark decodes to U+FEFF and would otherwise stick to the first line.
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    return true;
}

bool EcritFichierTexte(const QString& chemin, const QString& texte)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Cp1252::Encode(texte));
    return f.commit();
}

namespace {

const QString kTitre = QStringLiteral("\t\t\tAgenda apicole personnel");
const QString kPeriode = QStringLiteral("pour la période du ");
const QString kLegende = QStringLiteral("*------- légende -------");

QStringList Decoupe(QString texte)
{
    // CR LF is replaced first; replacing lone CR first would turn each CR LF into two line ends.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only the final line end goes; every character of the last action stays.
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    return texte.split(QLatin1Char('\n'));
}

// The day number of a day line ("J12 ..." or "j12"), -1 for another line.
int NumeroJour(const QString& ligne)
{
    // Only the digits right after J or j count: "J12 Visite" gives 12, while "Juin" gives -1
    // because its second character is not a digit.
    if (ligne.size() < 2 || (ligne[0] != u'J' && ligne[0] != u'j') || !ligne[1].isDigit())
        return -1;
    int i = 1;
    while (i < ligne.size() && ligne[i].isDigit())
        ++i;
    return ligne.mid(1, i - 1).toInt();
}

bool EstLigneCachee(const QString& l)
{
    static const QRegularExpression re(QStringLiteral("^------- (\\d+) jours$"));
    return re.match(l).hasMatch();
}

// Reads the run length that EnleveLignesInutiles writes, 0 for any other line.
int JoursCaches(const QString& l)
{
    static const QRegularExpression re(QStringLiteral("^------- (\\d+) jours$"));
    const auto m = re.match(l);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// LitEntrees drops the first seven characters of a day line and isDateLine looks for the colon at
// index 6, so the width of this prefix must keep the colon there.
QString LigneJour(TJourDate d)
{
    const QDate q = JourVersDate(d);
    return QStringLiteral("%1 %2:").arg(NomJour(d, NomJourCourt), -2).arg(q.day(), -2);
}

TJourDate Jd(const QDate& q) { return DateVersJour(q); }

} // namespace

bool TAgenda::isDateLine(const QString& ligne)
{
    // A day line is recognised by position only: any line whose seventh character is ':' counts.
    return ligne.size() > 6 && ligne[6] == u':';
}

bool TAgenda::isDateLine(int w) const
{
    return w >= 0 && w < Lignes.size() && isDateLine(Lignes[w]);
}

void TAgenda::PoseTexte(const QString& texte)
{
    Lignes = Decoupe(texte);
}

// Jour leading empty entries shift the whole list: with Jour 2, J1 lands in sl[2] and J3 in sl[4].
bool TAgenda::Entrees()
{
    sl.clear();
    Legend.clear();
    const QStringList lignes = Decoupe(Actions);
    for (int i = 0; i < Jour; ++i)
        sl << QString();
    int p = 0;
    int i = 0;
    // Title lines; the first ones make the legend.
    bool legende = true;
    // Lines before the first day line are titles; up to 11 non-blank ones, from the top down to
    // the first line starting with G or J, become the legend.
    for (; i < lignes.size() && NumeroJour(lignes[i]) < 0; ++i) {
        const QString& l = lignes[i];
        if (l.startsWith(u'G') || l.startsWith(u'J'))
            legende = false;
        if (legende && !l.trimmed().isEmpty() && Legend.size() < 11)
            Legend << l.trimmed();
    }
    // p is the previous day number; each day line first adds n - p - 1 empty entries, so after J1
    // a J4 is preceded by two empties for J2 and J3.
    while (i < lignes.size()) {
        const int n = NumeroJour(lignes[i]);
        const QString ligneJour = lignes[i];
        if (n - p > 1)
            for (int k = 0; k < n - p - 1; ++k)
                sl << QString();
        // A repeated number only warns; a smaller number stops the build, so Trace returns false
        // and nothing is laid.
        if (n == p && p > 0)
            Ui().Message(MsgAvertissement, QStringLiteral("2 dates identiques:\r") + ligneJour);
        if (n < p) {
            Ui().Message(MsgErreur, QStringLiteral("Mauvaise chronologie: retour arrière dans le temps:\r") + ligneJour);
            return false;
        }
        // Only the lines under a day line make its entry; text on the day line itself appears only
        // in the messages above. Blank lines are skipped, and lines starting with neither a tab
        // nor G get a seven-space indent.
        QString entree;
        for (++i; i < lignes.size() && NumeroJour(lignes[i]) < 0; ++i) {
            const QString& a = lignes[i];
            if (a.trimmed().isEmpty())
                continue;
            entree += QLatin1Char('|');
            if (!a.startsWith(u'\t') && !a.startsWith(u'G'))
                entree += QStringLiteral("       ");
            entree += a;
        }
        if (n == p && p > 0 && !sl.isEmpty())
            sl.last() += entree; // the same day: both lists go on it
        else
            sl << entree;
        p = n;
    }
    return true;
}

// Rebuilds sl from an already laid agenda in Lignes: each day line gives one entry, made of its
// text after column 7 followed by the lines under it, joined by '|'.
void TAgenda::LitEntrees()
{
    sl.clear();
    int w = 0;
    while (w < Lignes.size() && !isDateLine(w))
        ++w;
    // Other lines, such as month lines, add nothing, so the index in sl keeps counting days. A run
    // marker of 6 days adds 4 empties, because the first and last days of the run are still day
    // lines with their own entries.
    while (w < Lignes.size()) {
        const QString& l = Lignes[w];
        if (l.startsWith(kLegende))
            break;
        if (isDateLine(l)) {
            QString entree = l.mid(7);
            for (++w; w < Lignes.size(); ++w) {
                const QString& a = Lignes[w];
                // Another day line, a month line, an end mark, a run marker, the legend, an empty
                // line or a line starting with ':' ends the current day's lines.
                if (isDateLine(a) || a.startsWith(u':') || a.startsWith(u'=') || a.startsWith(u'}')
                    || EstLigneCachee(a) || a.startsWith(kLegende) || a.isEmpty())
                    break;
                entree += QLatin1Char('|') + a;
            }
            sl << entree;
            continue;
        }
        // The days a removed run stood for stay empty days.
        if (const int n = JoursCaches(l); n > 2)
            for (int k = 0; k < n - 2; ++k)
                sl << QString();
        ++w;
    }
}

QStringList TAgenda::Entete(TJourDate wFin) const
{
    // The year is taken from dmin only; GetMinMax reads this period line back with a regex and
    // applies that one year to both dates, so the form written here and that regex must stay in
    // step.
    const QDate a = JourVersDate(dmin);
    return {kTitre,
            QString(20, u' ') + kPeriode + DateTexte(dmin, 4) + QStringLiteral(" au ") + DateTexte(wFin, 4)
                + QStringLiteral(" 20") + QStringLiteral("%1").arg(a.year() % 100, 2, 10, QLatin1Char('0'))
                + QLatin1Char('.'),
            QString()};
}

bool TAgenda::GetMinMax()
{
    // Example: "pour la période du 5/3 au 31/12 2024." gives 5 March and 31 December 2024; in each
    // pair the day comes before the month.
    static const QRegularExpression re(
        QStringLiteral("pour la période du (\\d{1,2})/(\\d{1,2}) au (\\d{1,2})/(\\d{1,2}) 20(\\d\\d)\\."));
    QString texte;
    for (const QString& l : Lignes)
        if (l.contains(kPeriode)) {
            texte = l.trimmed();
            break;
        }
    // Without a period line, the second line is tried, which is where Entete puts it.
    if (texte.isEmpty() && Lignes.size() > 1)
        texte = Lignes[1].trimmed();
    const auto m = re.match(texte);
    QDate a, b;
    if (m.hasMatch()) {
        const int an = 2000 + m.captured(5).toInt();
        a = QDate(an, m.captured(2).toInt(), m.captured(1).toInt());
        b = QDate(an, m.captured(4).toInt(), m.captured(3).toInt());
    }
    // An invalid date or an end before the start keeps the old dmin and dmax.
    if (!a.isValid() || !b.isValid() || b < a) {
        Ui().Message(MsgErreur, QStringLiteral("Date incorrecte: ") + texte);
        return false;
    }
    dmin = Jd(a);
    dmax = Jd(b);
    return true;
}

void TAgenda::Pose()
{
    // Each call starts from a fresh header, so earlier text in Lignes is replaced; sl[k] goes on
    // dmin + k, and entries past dmax are not laid.
    Lignes = Entete(dmax);
    slLibres.clear();
    const QDate debut = JourVersDate(dmin);
    const QDate fin = JourVersDate(dmax);
    int k = 0;
    bool actions = false;
    QDate libreDebut;
    // Closes the open free run at the given last day: a single day is written with "le", a longer
    // run with "du ... au".
    auto fermeLibres = [&](const QDate& dernier) {
        if (!libreDebut.isValid())
            return;
        if (libreDebut == dernier)
            slLibres << QStringLiteral("   le ") + DateTexte(Jd(libreDebut), 4);
        else
            slLibres << QStringLiteral("   du ") + DateTexte(Jd(libreDebut), 4) + QStringLiteral(" au ")
                    + DateTexte(Jd(dernier), 4);
        libreDebut = QDate();
    };
    for (QDate q = debut; q <= fin; q = q.addDays(1), ++k) {
        // A month line opens the agenda and each first of a month. Closing the free run on the day
        // before keeps runs within one month, so free days from 29 March to 2 April give one range
        // under March and one under April.
        if (q == debut || q.day() == 1) {
            fermeLibres(q.addDays(-1));
            Lignes << QStringLiteral("=") + NomMois(q.month());
            slLibres << QStringLiteral("=") + NomMois(q.month());
        }
        const QString entree = k < sl.size() ? sl[k] : QString();
        const QStringList parts = (LigneJour(Jd(q)) + entree).split(u'|');
        Lignes << parts;
        // A day is busy when its entry splits into more than one line or has text after the day
        // prefix; a busy day ends the free run on the day before.
        if (parts.size() > 1 || !entree.trimmed().isEmpty()) {
            actions = true;
            fermeLibres(q.addDays(-1));
        } else if (!libreDebut.isValid()) {
            libreDebut = q;
        }
    }
    fermeLibres(fin);
    Lignes << QStringLiteral("}");
    if (!actions)
        Ui().Message(MsgAvertissement, QStringLiteral("Aucune action n'a été trouvée..."));
    CleanUp();
    if (Tronquer) {
        TronqueFin();
        AddLegend();
    }
}

bool TAgenda::Trace(QChar mode, int Decal)
{
    // Mode v keeps dmin and dmax as the caller set them; any other mode rebuilds from Actions and
    // starts the agenda today, running to 31 December of the same year.
    if (mode == u'v') {
        LitEntrees();
    } else {
        // Jour is multiplied by Decal only for this build, and it is restored before the result is
        // checked, so a failed build also leaves it unchanged.
        const int jour = Jour;
        Jour = jour * Decal;
        const bool ok = Entrees();
        Jour = jour;
        if (!ok)
            return false;
        dmin = Aujourdhui();
        dmax = Jd(QDate(JourVersDate(dmin).year(), 12, 31));
    }
    Pose();
    return true;
}

void TAgenda::CleanUp()
{
    // '{' becomes '.' and '}' is removed, which turns the end mark added by Pose into an empty
    // line that the loop below drops.
    for (QString& l : Lignes) {
        l.replace(u'{', u'.');
        l.remove(u'}');
    }
    // Trailing empty lines go, but the loop stops once only the three header lines are left.
    while (!Lignes.isEmpty() && Lignes.last().isEmpty() && Lignes.size() > 3)
        Lignes.removeLast();
}

// A day line has actions when text follows its prefix or when the next line is none of the markers
// that end a day.
bool TAgenda::ADesActions(int w) const
{
    if (!isDateLine(w))
        return false;
    if (!Lignes[w].mid(7).trimmed().isEmpty())
        return true;
    if (w + 1 >= Lignes.size())
        return false;
    const QString& a = Lignes[w + 1];
    return !(a.isEmpty() || isDateLine(a) || a.startsWith(u'=') || a.startsWith(u'}') || EstLigneCachee(a)
             || a.startsWith(kLegende));
}

void TAgenda::TronqueFin()
{
    // The legend line and everything after it are set aside so that only the lines before it are
    // trimmed; they are put back at the end.
    int legende = Lignes.indexOf(kLegende);
    QStringList queue;
    if (legende >= 0) {
        queue = Lignes.mid(legende);
        Lignes = Lignes.mid(0, legende);
    }
    // Drops trailing day lines without actions, month lines, blank lines and run markers until an
    // action line or a busy day is reached, without going below three lines.
    while (Lignes.size() > 3) {
        const int w = Lignes.size() - 1;
        const QString& l = Lignes[w];
        if ((isDateLine(w) && !ADesActions(w)) || l.startsWith(u'=') || l.isEmpty() || EstLigneCachee(l))
            Lignes.removeLast();
        else
            break;
    }
    Lignes << queue;
}

void TAgenda::AddLegend()
{
    // A text that already contains "légende" anywhere, including an earlier legend, gets no new
    // legend.
    if (Legend.isEmpty() || Texte().contains(QStringLiteral("légende")))
        return;
    Lignes << kLegende;
    for (const QString& l : Legend)
        Lignes << QStringLiteral("(") + l + QStringLiteral(")");
}

bool TAgenda::Decale(int n)
{
    // The span counted as EcartJours + 1 must reach 15 days, and a zero dmin or dmax, as before
    // any agenda is read, is refused.
    if (!dmin || !dmax || EcartJours(dmin, dmax) + 1 < 15) {
        Ui().Message(MsgAvertissement,
                     QStringLiteral("L'agenda doit couvrir au moins 15 jours pour être décalé."));
        return false;
    }
    AjouteJours(dmin, n);
    // The agenda always runs to the end of its first day's year.
    dmax = Jd(QDate(JourVersDate(dmin).year(), 12, 31));
    // LitEntrees reads the entries in order from the old first day and Pose lays entry k on the
    // new dmin + k, so every entry moves by n days; an entry pushed past 31 December is not laid.
    return Trace(u'v');
}

void TAgenda::EnleveLignesInutiles()
{
    // Runs are counted over consecutive day lines without actions, so a month line ends a run. Six
    // empty days become the first day line, "------- 6 jours" and the sixth day line; runs of up
    // to three are copied as they are.
    QStringList r;
    int w = 0;
    while (w < Lignes.size()) {
        int fin = w;
        while (fin < Lignes.size() && isDateLine(fin) && !ADesActions(fin))
            ++fin;
        const int n = fin - w;
        if (n >= 4) {
            r << Lignes[w] << QStringLiteral("------- %1 jours").arg(n) << Lignes[fin - 1];
            w = fin;
        } else if (n > 0) {
            r << Lignes.mid(w, n);
            w = fin;
        } else {
            r << Lignes[w++];
        }
    }
    Lignes = r;
}
