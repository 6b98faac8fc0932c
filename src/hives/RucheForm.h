#pragma once
// The hive chooser: ticks hives of the current apiary (or another one, or
// the workshop) and answers their names joined by commas, "_" when
// cancelled. Its rules are TLigneChoix and QuestionRuches.
#include "hives/ChoixRuches.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TClasseur;
class TOBox;

class TRucheForm : public QDialog {
    Q_OBJECT
public:
    explicit TRucheForm(TClasseur& classeur, QWidget* parent = nullptr);
    ~TRucheForm() override;

    // question: A B C M W X Y Z; sauf: the hive left out; unRucher: the
    // names of one apiary only; noms: the names offered (none: the hives of
    // the current apiary); complement: end of the information line.
    QString get(QChar question, const QString& sauf, bool unRucher, const QStringList& noms = {},
                const QString& complement = {});
    // For W, the apiary whose hives were chosen.
    QString Rucher() const;
    // The help page opener.

    QListWidget* Liste() const { return m_liste; }
    QPushButton* BoutonOk() const { return m_ok; }
    QComboBox* Ruchers() const { return m_ruchers; }

private:
    void Remplit(const QStringList& noms, bool tout);
    void Recoche();
    void ChangeRucher(int index);

    TClasseur& m_classeur;
    std::unique_ptr<TOBox> m_prive;
    std::unique_ptr<TLigneChoix> m_ligne;
    TQuestionRuches m_q;
    QString m_sauf;
    QString m_resultat;
    bool m_remplissage = false;
    QLabel* m_info;
    QLabel* m_labelRucher;
    QComboBox* m_ruchers;
    QListWidget* m_liste;
    QLabel* m_choisies;
    QPushButton* m_annuler;
    QPushButton* m_toutes;
    QPushButton* m_aucune;
    QPushButton* m_aide;
    QPushButton* m_ok;
};
