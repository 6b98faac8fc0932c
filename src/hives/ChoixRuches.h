#pragma once
// What the hive chooser shows and answers, without its window: the caption
// and information line of each question letter, and the line of chosen
// names built as hives are ticked, possibly over several apiaries.
#include <QChar>
#include <QString>
#include <QStringList>

// Answer of a cancelled chooser.
inline const QString ChoixAnnule = QStringLiteral("_");

struct TQuestionRuches {
    QString legende;
    QString information;
    bool aide = true;        // " Aide" enabled
    bool toutesAucune = true; // "  Toutes" enabled
    bool aucune = true;      // "Aucune" enabled
    bool uneSeule = false;   // the first name ticked answers at once (Y, Z)
    bool toutCocher = false; // every name ticked from the start (W)
};
// The question letter (A B C M W X Y Z); sauf is the hive left out, the
// completion text ends the information line of X and Z.
TQuestionRuches QuestionRuches(QChar lettre, const QString& sauf = {}, const QString& complement = {});

class TLigneChoix {
public:
    explicit TLigneChoix(bool unRucher = false) : m_unRucher(unRucher) {}
    // The names of the list shown and those of them ticked now: the line is
    // rebuilt. Names of other apiaries stay unless only one apiary counts.
    void Coche(const QStringList& liste, const QStringList& cochees);
    void Efface() { m_noms.clear(); }
    // Each name followed by ",".
    QString Ligne() const;
    // The line without its trailing characters other than letters, digits
    // and "_".
    QString Resultat() const;
    bool EstVide() const { return m_noms.isEmpty(); }

private:
    bool m_unRucher;
    QStringList m_noms;
};
