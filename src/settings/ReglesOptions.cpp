/*
 * Holds the decisions of the options window as plain functions over strings and numbers: page
 * choice, line limits of the people blocks, the shown e-mail address, month-day codes, the extra
 * honey list, backup folder checks and legend colour lines. Multi-line texts all go through one
 * splitter, so every function counts lines the same way; apart from constant tables and compiled
 * patterns, nothing is kept between calls.
 */
#include "settings/ReglesOptions.h"

#include "core/Fichiers.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Options {

namespace {

QStringList Lignes(const QString& texte)
{
    // CR LF is tried before lone CR so it counts as one break; an empty text gives one empty line,
    // and a text ending in a break gives a final empty line.
    static const QRegularExpression fin(QStringLiteral("\r\n|\r|\n|\u2029"));
    return texte.split(fin);
}

} // namespace

const QStringList& NomsPages()
{
    static const QStringList noms = {
        QStringLiteral("Apiculteur"), QStringLiteral("Autres agents"), QStringLiteral("Affichage"),
        QStringLiteral("Données"),    QStringLiteral("Alertes"),       QStringLiteral("Remarques"),
        QStringLiteral("Sélection"),  QStringLiteral("Attribut"),      QStringLiteral("Internet"),
        QStringLiteral("Hivernage"),  QStringLiteral("Saisie sur téléphone")};
    return noms;
}

int PageAOuvrir(int demandee, int derniere)
{
    if (demandee >= 0 && demandee < NbPages)
        return demandee;
    if (derniere >= 0 && derniere < NbPages)
        return derniere;
    return PageApiculteur;
}

int NombreLignes(const QString& texte)
{
    return int(Lignes(texte).size());
}

bool EntreeRefusee(const QString& texte, int max)
{
    // With max 8, a text holding seven breaks already has 8 lines, so one more Enter is refused.
    return NombreLignes(texte) >= max;
}

QString BlocLignes(const QString& texte, int max)
{
    // Lines beyond max are dropped and the kept ones joined with LF, whatever break they had.
    return Lignes(texte).mid(0, max).join(QLatin1Char('\n'));
}

QString AdresseAffichee(const QString& apiculteur, const QString& adresse)
{
    const QStringList l = Lignes(apiculteur);
    if (l.size() == LignesApiculteur && !apiculteur.startsWith(QLatin1String("NOM,"))
        && l.at(5).indexOf(QLatin1Char('@')) >= 2)
        return l.at(5);
    return adresse;
}

quint16 CodeMoisJour(int mois, int jour)
{
    if (mois < 1 || mois > 12 || jour < 1)
        return 0;
    // Month 2, day 30 gives (2 << 5) | 29 = 93, the day capped at the month's length; a month
    // outside 1-12 or a day below 1 gives 0.
    return quint16((mois << 5) | qMin(jour, JoursMoisJour(mois)));
}

int MoisDuCode(quint16 code)
{
    return (code >> 5) & 15;
}

int JourDuCode(quint16 code)
{
    return code & 31;
}

int JoursMoisJour(int mois)
{
    static const int jours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mois >= 1 && mois <= 12 ? jours[mois - 1] : 0;
}

quint16 SansAnnee(TJourDate date)
{
    // Keeps bits 0-8, the month and day of the code layout, dropping every higher bit.
    return quint16(date & 0x1FF);
}

QStringList LignesMiels(const QString& autresMiels)
{
    // Trailing empties go, inner ones keep their index: "a, ,b,," gives "a", "", "b".
    QStringList l = autresMiels.split(QLatin1Char(','));
    for (QString& m : l)
        m = m.trimmed();
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString AutresMiels(const QString& lignes)
{
    QStringList l = Lignes(lignes);
    for (QString& m : l)
        m = m.remove(QLatin1Char(',')).trimmed();
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l.join(QLatin1Char(','));
}

bool DossierLocalValide(const QString& dossier)
{
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // The drive-letter pattern is matched on the text as typed, the "/" start and the folder test
    // on CheminLocal's result; a local form starting with "//" is refused before either.
    const QString local = CheminLocal(dossier);
    if (local.startsWith(QLatin1String("//")))
        return false;
    if (!lecteur.match(dossier).hasMatch() && !local.startsWith(QLatin1Char('/')))
        return false;
    return QFileInfo(local).isDir();
}

QString MessageDossier1Invalide()
{
    return QStringLiteral("Le dossier 1 n'est pas valide\r\rDésigner un emplacement local");
}

bool DansTitreProtege(int ligne, int colonne)
{
    return ligne == 0 && colonne < TitreProtege;
}

bool DansZoneCouleur(int ligne, int colonne)
{
    return ligne > 0 && colonne >= 0 && colonne < ZoneCouleur;
}

qint64 CouleurLigne(const QString& ligne)
{
    // Exactly six hex digits, not followed by a seventh: "$0000FF red" gives 255, "$1234567" gives
    // -1.
    static const QRegularExpression code(QStringLiteral("^\\$([0-9A-Fa-f]{6})(?![0-9A-Fa-f])"));
    const auto m = code.match(ligne);
    return m.hasMatch() ? qint64(m.captured(1).toUInt(nullptr, 16)) : -1;
}

QString LigneAvecCouleur(const QString& ligne, quint32 couleur)
{
    QString texte = ligne;
    // Any "$" code of any length and one following space are removed; the colour is masked to 24
    // bits in upper case, so 0x1ff gives "$0001FF ".
    static const QRegularExpression code(QStringLiteral("^\\$[0-9A-Fa-f]*"));
    texte.remove(code);
    if (texte.startsWith(QLatin1Char(' ')))
        texte.remove(0, 1);
    return QLatin1Char('$') + QStringLiteral("%1").arg(couleur & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper()
           + QLatin1Char(' ') + texte;
}

QStringList LignesLegende(const QString& texte)
{
    QStringList l = Lignes(texte);
    // Trailing blank lines are dropped before the 256-line cap, so they never take a place at the
    // end.
    while (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l.mid(0, 256);
}

QString QuestionParDefaut()
{
    return QStringLiteral("La configuration actuelle de Tavorin sera perdue.\rLes remarques et modèles seront conservés.\r\r"
                          "Continuer ?");
}

QString MessagePilesModifiees()
{
    return QStringLiteral("Le nombre de piles de hausses est modifié.\r\rIl faudra les réorganiser.");
}

QString IndicePilesInaccessibles()
{
    return QStringLiteral("Inaccessible maintenant car toutes les hausses ne sont pas rangées");
}

} // namespace Options
