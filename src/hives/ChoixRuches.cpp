/*
 * Builds the chooser's texts and switches for a question letter, and keeps the ordered line of
 * ticked hive names. Coche is called each time the ticks of a shown list change. Ligne and
 * Resultat read the line it keeps, and Efface empties it.
 */
#include "hives/ChoixRuches.h"

TQuestionRuches QuestionRuches(QChar lettre, const QString& sauf, const QString& complement)
{
    TQuestionRuches q;
    // Only the four health follow-up letters A, B, C and M name the hive left out in the caption.
    auto sanitaire = [&](const QString& quoi, const QString& sens) {
        q.legende = QStringLiteral("Suivi sanitaire de ") + quoi;
        q.information = QStringLiteral("Vous pouvez indiquer la ") + sens + QStringLiteral("\rde ces cadres de ") + quoi;
        if (!sauf.isEmpty())
            q.legende += QStringLiteral(" pour la ruche \"") + sauf + QLatin1Char('"');
    };
    // The letter is upper-cased, so 'y' acts as 'Y'; every letter outside A B C M W X Y acts as Z.
    switch (lettre.toUpper().unicode()) {
    case 'A': sanitaire(QStringLiteral("couvain"), QStringLiteral("provenance")); break;
    case 'B': sanitaire(QStringLiteral("provisions"), QStringLiteral("destination")); break;
    case 'C': sanitaire(QStringLiteral("couvain"), QStringLiteral("destination")); break;
    case 'M': sanitaire(QStringLiteral("provisions"), QStringLiteral("provenance")); break;
    case 'W':
        q.legende = QStringLiteral("Ruches à traiter");
        q.information = QStringLiteral("Il est conseillé de traiter\rsimultanément toutes les ruches");
        q.aide = false;
        q.toutesAucune = false;
        q.toutCocher = true;
        break;
    case 'X':
        q.legende = QStringLiteral("Liste des ruches");
        q.information = QStringLiteral("Construire la liste des ruches\r") + complement;
        q.aide = false;
        break;
    case 'Y':
        q.legende = QStringLiteral("Contenu de l'atelier");
        q.information = QStringLiteral("Choisir une ruche(tte) dans l'atelier");
        q.aide = false;
        q.toutesAucune = q.aucune = false;
        q.uneSeule = true;
        break;
    default: // Z
        q.legende = QStringLiteral("Liste des ruches");
        q.information = QStringLiteral("Choisir la ruche ") + complement;
        q.aide = false;
        q.toutesAucune = q.aucune = false;
        q.uneSeule = true;
        break;
    }
    return q;
}

void TLigneChoix::Coche(const QStringList& liste, const QStringList& cochees)
{
    if (m_unRucher) {
        // With one apiary only, the line is just the ticked names in the given order.
        m_noms.clear();
    } else {
        // A name of this list no longer ticked leaves the line.
        for (const QString& n : liste)
            if (!cochees.contains(n))
                m_noms.removeAll(n);
    }
    // Newly ticked names go to the end, and a name already in the line is never added twice.
    for (const QString& n : cochees)
        if (!m_noms.contains(n))
            m_noms.append(n);
}

QString TLigneChoix::Ligne() const
{
    QString l;
    for (const QString& n : m_noms)
        l += n + QLatin1Char(',');
    return l;
}

QString TLigneChoix::Resultat() const
{
    QString l = Ligne();
    // Trailing separators are stripped: "R1,R2," gives "R1,R2", and an empty line gives an empty
    // result.
    while (!l.isEmpty() && !(l.back().isLetterOrNumber() || l.back() == QLatin1Char('_')))
        l.chop(1);
    return l;
}
