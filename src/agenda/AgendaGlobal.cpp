/*
 * Builds a global agenda from a short source text and supports the editor of that source.
 * ConstruitAgendaGlobal reads a first full date, then lines that start with one of three things: a
 * day offset counted from the last explicit date, a day/month date that becomes the new base, or
 * plain text that joins the previous day. It writes one line per day under month headers.
 * DecaleOffsets shifts the offsets of one block, and ColoreSource and DocumentColore colour the
 * source and test it for colour. LitSource loads text or RTF and EcritSource saves RTF; the
 * remaining functions support replacing text and give the source folder and an example.
 */
#include "agenda/AgendaGlobal.h"

#include "agenda/Agenda.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "reports/Rtf.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// U+2029, the paragraph separator Qt uses in selected text, is treated as a line end too. A final
// line end is not dropped, so a text ending with one gives a last empty line.
QStringList LignesDe(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texte.replace(QChar(0x2029), QLatin1Char('\n'));
    return texte.split(QLatin1Char('\n'));
}

// Trims first, so leading spaces and tabs never become the word; "7   Poser les grilles" gives
// "7".
QString PremierMot(const QString& ligne)
{
    const QString t = ligne.trimmed();
    int i = 0;
    while (i < t.size() && t[i] != u' ' && t[i] != u'\t')
        ++i;
    return t.left(i);
}

// For "7   Poser les grilles" this gives "Poser les grilles"; a one-word line gives an empty
// string.
QString Reste(const QString& ligne)
{
    const QString t = ligne.trimmed();
    return t.mid(PremierMot(t).size()).trimmed();
}

// Any line whose first non-blank character is '*' is a comment, whatever follows.
bool EstCommentaire(const QString& ligne) { return ligne.trimmed().startsWith(u'*'); }

bool QueChiffres(const QString& m)
{
    if (m.isEmpty())
        return false;
    for (QChar c : m)
        if (!c.isDigit())
            return false;
    return true;
}

// Two digits with a leading zero: 2024 gives "24" and 2005 gives "05".
QString Deux(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

} // namespace

TAgendaGlobal ConstruitAgendaGlobal(const QString& source, const QString& nomSource, bool toutesDates,
                                    bool avecTitre)
{
    TAgendaGlobal r;
    const QStringList lignes = LignesDe(source);
    int premiere = 0;
    // Blank and comment lines before the first real line are skipped; that line must start with a
    // full day/month/year date.
    while (premiere < lignes.size() && (lignes[premiere].trimmed().isEmpty() || EstCommentaire(lignes[premiere])))
        ++premiere;
    // A two-digit year is taken in the 2000s: 1/3/24 is 1 March 2024, while 1/3/2024 is read as
    // written.
    static const QRegularExpression reDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QString mot0 = premiere < lignes.size() ? PremierMot(lignes[premiere]) : QString();
    const auto m0 = reDate.match(mot0);
    QDate cour;
    if (m0.hasMatch()) {
        int an = m0.captured(3).toInt();
        if (an < 100)
            an += 2000;
        cour = QDate(an, m0.captured(2).toInt(), m0.captured(1).toInt());
    }
    if (!cour.isValid()) {
        const TJourDate auj = Aujourdhui();
        // The reported line is the first real line, or the last line when the source holds none.
        Ui().Message(MsgErreur, QStringLiteral("Ligne %1: Le premier mot doit être une\r").arg(qMin(premiere, int(lignes.size()) - 1) + 1)
                                    + QStringLiteral("date valide de la forme \"jour/mois/année\"\r\r")
                                    + QStringLiteral("Exemple: ") + DateTexte(auj, 0) + QStringLiteral("  ou  ")
                                    + DateTexte(auj, 5) + QStringLiteral("\r\rImpossible de continuer"));
        return r;
    }
    r.titre = QStringLiteral("Agenda apicole: ") + nomSource + QStringLiteral(" en 20") + Deux(cour.year());
    QStringList out;
    if (avecTitre)
        out << QStringLiteral("\t") + r.titre;
    int dernierMois = 0, dernierAn = 0;
    // Writes one day line, adding a month header whenever the month or year changes, and moves
    // cour to the next day.
    auto ecrit = [&](const QDate& d, const QString& reste) {
        if (d.month() != dernierMois || d.year() != dernierAn) {
            out << QStringLiteral("===== ") + NomMois(d.month()) + QStringLiteral(" ===");
            dernierMois = d.month();
            dernierAn = d.year();
        }
        QString l = NomJour(DateVersJour(d), NomJourCourt | NomJourEspace);
        if (d.day() < 10)
            l += u' ';
        l += QString::number(d.day());
        if (!reste.isEmpty())
            l += u' ' + reste;
        out << l;
        cour = d.addDays(1);
    };
    // Days between cour and the target are written empty only when toutesDates is set; otherwise
    // cour just moves up to the target.
    auto jusqua = [&](const QDate& cible) {
        while (cour < cible) {
            if (toutesDates)
                ecrit(cour, {});
            else
                cour = cour.addDays(1);
        }
    };
    // Stops the build: r gets the error line, the faulty word and an error text, and is returned
    // as the result.
    auto erreur = [&](int n, const QString& mot) {
        r.ok = false;
        r.ligneErreur = n;
        r.motErreur = mot;
        r.texte = QStringLiteral("£Erreur ligne %1: Mauvaise date ( ").arg(n) + mot + QStringLiteral(" )\r\r")
                  + QStringLiteral(";Les dates et décalages doivent être dans l'ordre croissant");
        return r;
    };
    // Offsets count from explicite, the last explicit date, not from the previous offset. With the
    // example source, 1/3 writes 1 March, 7 writes 8 March, 21 writes 22 March, 15/4 writes 15
    // April and becomes the base, and 10 then writes 25 April.
    QDate explicite = cour;
    int dernierDecalage = 0;
    ecrit(cour, Reste(lignes[premiere]));
    for (int i = premiere + 1; i < lignes.size(); ++i) {
        const QString& ligne = lignes[i];
        const int n = i + 1;
        if (ligne.trimmed().isEmpty() || EstCommentaire(ligne))
            continue;
        const QString mot = PremierMot(ligne);
        // A line that does not start with a digit is action text for the day just written,
        // indented by seven spaces.
        if (!mot[0].isDigit()) {
            out << QStringLiteral("       ") + ligne.trimmed();
            continue;
        }
        if (QueChiffres(mot)) {
            const int k = mot.toInt();
            // An offset must have at most four digits and be larger than the previous offset since
            // the last date; 7 followed by 5 is an error.
            if (mot.size() > 4 || k <= dernierDecalage)
                return erreur(n, mot);
            const QDate cible = explicite.addDays(k);
            jusqua(cible);
            ecrit(cible, Reste(ligne));
            dernierDecalage = k;
            continue;
        }
        // Otherwise the word must be day/month or day/month/year, with digits only between the
        // slashes.
        const QStringList p = mot.split(u'/');
        bool chiffres = p.size() == 2 || p.size() == 3;
        for (const QString& s : p)
            chiffres = chiffres && QueChiffres(s) && s.size() <= 4;
        if (!chiffres)
            return erreur(n, mot);
        if (p.size() == 3)
            Ui().Message(MsgAvertissement, QStringLiteral("Ligne %1, L'année précisée n'est pas prise en compte ( ").arg(n)
                                               + mot + QStringLiteral(" )"));
        const int j = p[0].toInt(), m = p[1].toInt();
        // A day/month date is taken in the running year: one before the
        // running date (by month, then day) is out of order.
        const QDate cible(cour.year(), m, j);
        // cour is the day after the last written day here, so a date equal to that written day or
        // earlier is out of order; 31/2 fails as an invalid date.
        if (j < 1 || j > 31 || m < 1 || m > 12 || !cible.isValid() || cible < cour)
            return erreur(n, mot);
        jusqua(cible);
        ecrit(cible, Reste(ligne));
        explicite = cible;
        // A new explicit date becomes the base for the offsets that follow, which may start again
        // from 1.
        dernierDecalage = 0;
    }
    r.ok = true;
    r.texte = out.join(QStringLiteral("\r\n"));
    return r;
}

bool DecaleOffsets(QString& source, int ligne, int tag)
{
    // Shifts by tag the offsets of one block, running from the line at index ligne down to the
    // next line that looks like a date, meaning its first '/' is at index 1 or 2.
    QStringList lignes = LignesDe(source);
    auto estDate = [](const QString& l) {
        const int p = l.indexOf(u'/');
        return p == 1 || p == 2;
    };
    for (int i = ligne; i < lignes.size(); ++i) {
        if (i > ligne && estDate(lignes[i]))
            break;
        if (EstCommentaire(lignes[i]))
            continue;
        const QString mot = PremierMot(lignes[i]);
        if (!QueChiffres(mot))
            continue;
        const int b = mot.toInt();
        // An offset may not drop below 1 when lowered or pass 365 when raised. The first such line
        // returns before source is assigned, so no line changes.
        if ((tag < 0 && b + tag < 1) || (tag > 0 && b + tag > 365)) {
            Ui().Message(MsgErreur, QStringLiteral("Ligne %1: Impossible de modifier le décalage de date \" ").arg(i + 1)
                                        + mot + QStringLiteral(" \"\r\rImpossible de continuer"));
            return false;
        }
        const QString reste = Reste(lignes[i]);
        // The number is padded to four columns before the rest: "7   Poser" with tag 7 becomes "14
        // Poser".
        lignes[i] = reste.isEmpty() ? QString::number(b + tag)
                                    : QStringLiteral("%1").arg(b + tag, -4) + reste;
    }
    // Lines are joined with LF, whatever line ends the source had.
    source = lignes.join(QStringLiteral("\n"));
    return true;
}

// The year colour comes from the last two characters of the first word on the first real line:
// "1/3/2024" uses 24. Fuchsia marks characters that do not form a number, and grey a source with
// no real line.
quint32 CouleurAnneeSource(const QString& source)
{
    for (const QString& l : LignesDe(source)) {
        if (l.trimmed().isEmpty() || EstCommentaire(l))
            continue;
        const QString mot = PremierMot(l);
        bool ok = false;
        const int an = mot.right(2).toInt(&ok);
        if (!ok || mot.size() < 2)
            return 0xFF00FF; // fuchsia
        return CouleurAnnee(an);
    }
    return 0x808080; // grey
}

void ColoreSource(QTextDocument& doc, bool couleurs, bool fondNoir)
{
    QTextCursor c(&doc);
    // All changes form one edit block, so a single undo reverts the whole colouring. Every format
    // is cleared first, so turning colours off leaves plain text.
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.setCharFormat(QTextCharFormat());
    if (couleurs) {
        const quint32 annee = CouleurAnneeSource(doc.toPlainText());
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QString t = b.text();
            QTextCursor l(b);
            QTextCharFormat f;
            // Unlike EstCommentaire, only the first two characters are checked for '*'. The whole
            // line turns italic purple, or magenta on a black background.
            if (t.left(2).contains(u'*')) {
                l.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                f.setForeground(fondNoir ? QColor(255, 0, 255) : QColor(128, 0, 128));
                f.setFontItalic(true);
                l.setCharFormat(f);
                continue;
            }
            const QString mot = PremierMot(t);
            if (mot.isEmpty() || !mot[0].isDigit())
                continue;
            const int debut = t.indexOf(mot);
            l.setPosition(b.position() + debut);
            l.setPosition(b.position() + debut + mot.size(), QTextCursor::KeepAnchor);
            bool date = true;
            for (QChar ch : mot)
                date = date && (ch.isDigit() || ch == u'/');
            // Only the first word is coloured: an offset in bold red, a date made of digits and
            // slashes on the year colour. Other words starting with a digit stay plain.
            if (QueChiffres(mot)) {
                f.setForeground(QColor(255, 0, 0));
                f.setFontWeight(QFont::Bold);
            } else if (date) {
                f.setBackground(VersQColor(annee));
            } else {
                continue;
            }
            l.setCharFormat(f);
        }
    }
    c.endEditBlock();
}

bool DocumentColore(const QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Any bold, italic or coloured fragment counts; the cleared format that ColoreSource
            // sets first reads as normal weight, so plain text gives false.
            if (f.fontWeight() > QFont::Normal || f.fontItalic() || f.hasProperty(QTextFormat::ForegroundBrush)
                || f.hasProperty(QTextFormat::BackgroundBrush))
                return true;
        }
    return false;
}

bool LitSource(const QString& chemin, QTextDocument& doc)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = f.readAll();
    // A file is read as RTF only when it starts with the RTF marker and LitRtf succeeds; otherwise
    // it falls back to text decoding.
    if (octets.trimmed().startsWith("{\\rtf") && LitRtf(octets, doc))
        return true;
    QString t = LitTexteSouple(octets);
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.setPlainText(t);
    return true;
}

bool EcritSource(QString& chemin, const QTextDocument& doc)
{
    // The path is changed in place so that the caller learns which file was written: "notes.txt"
    // becomes "notes.rtf", while a dot only in a folder name, as in "v2.0/notes", leaves the name
    // as it is and appends ".rtf".
    if (!chemin.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
        const int point = chemin.lastIndexOf(u'.');
        if (point > chemin.lastIndexOf(u'/'))
            chemin.truncate(point);
        chemin += QStringLiteral(".rtf");
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(EcritRtf(doc));
    return f.commit();
}

bool RemplacementPossible(const QString& selection)
{
    // Replacing is offered only for a single word of 2 to 64 characters; any white space or
    // paragraph separator in the selection refuses it.
    if (selection.size() < 2 || selection.size() > 64)
        return false;
    for (QChar c : selection)
        if (c.isSpace() || c == QChar(0x2029))
            return false;
    return true;
}

int RemplaceDansDocument(QTextDocument& doc, const QString& quoi, const QString& par)
{
    // An empty search text replaces nothing.
    if (quoi.isEmpty())
        return 0;
    int n = 0;
    QTextCursor edition(&doc);
    // One edit block makes the whole replacement a single undo step.
    edition.beginEditBlock();
    QTextCursor c(&doc);
    while (true) {
        // Each search starts at the end of the text just inserted, so a replacement that contains
        // the searched text is not found again and the loop ends.
        c = doc.find(quoi, c, QTextDocument::FindCaseSensitively);
        if (c.isNull())
            break;
        // Each replacement takes the character format found at the match, so colours stay.
        c.insertText(par, c.charFormat());
        ++n;
    }
    edition.endEditBlock();
    return n;
}

QString DossierSourcesGlobales()
{
    // The folder is created on demand so that dialogs can open in it.
    const QString d = CheminAgenda() + QStringLiteral("Global/");
    QDir().mkpath(d);
    return d;
}

QString ExempleSourceGlobale()
{
    // The example's first date uses the current year, so building it gives this year's agenda.
    const int an = AnneeCourante();
    return QStringLiteral("* Exemple d'agenda global: une date, puis des décalages en jours\n"
                          "* depuis la dernière date, chacun suivi des actions du jour.\n"
                          "1/3/%1 Visite de printemps\n"
                          "Vérifier les provisions\n"
                          "7   Poser les grilles à reines\n"
                          "21  Poser les hausses\n"
                          "15/4 Floraison du colza\n"
                          "10  Surveiller l'essaimage\n"
                          "1/6 Récolte de printemps\n"
                          "Extraire le miel\n")
        .arg(an);
}
