#pragma once
// The queen window: the queen record of one hive, its colony state, dates,
// marks, heredity and comments. Its rules are those of queens/Reine; the
// window keeps its apiary and the hive's name, and finds the hive again in
// that apiary each time it writes, so that it never writes through a hive
// that undo or a closed apiary has freed.
#include "queens/Reine.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TReineForm : public QWidget {
    Q_OBJECT
public:
    explicit TReineForm(QWidget* parent = nullptr);
    ~TReineForm() override;

    // Fills the window from the queen of ruche (a hive of box) and shows it,
    // or brings it to front. With changes pending on the queen shown, asks
    // first whether to save them.
    void Go(TOBox* box, TFigure* ruche);
    // The hive shown, found again by name in its apiary; none when the
    // apiary was closed or the hive is no longer in it.
    TFigure* Ruche() const;

    // Marks pending changes: the main button reads "Valider/Fermer".
    void aValider();
    bool Modifie() const { return m_modifie; }
    // Saves and closes; false when refused (the window stays open) or when
    // nothing could be saved.
    bool bValiderClick();
    // The controls that follow the colony choice.
    void rgRnStateClick();
    // Caption age and colour preview.
    void Changer();
    void CmdChercher();
    void CmdEffacer();
    void CmdVendre();
    void CmdSouche();
    void CmdVierge();
    void EffaceNaissance();
    void EffaceMarquage();

    // The controls as plain values, and back.
    TSaisieReine LitSaisie() const;
    void PoseSaisie(const TSaisieReine& s);
    QString Heredite() const;

    // Set by the main window: whether a document is still open, the open
    // documents (queen numbers in use), the strain hive chooser (empty
    // answer when cancelled).
    std::function<bool(const TOBox*)> DocumentOuvert;
    std::function<QList<TOBox*>()> Ouverts;
    std::function<QString()> ChoixSouche;

    TOBox* Box = nullptr;
    QString NomRucher;
    QString NomRuche;

    // ---- Controls -------------------------------------------------------------
    QFrame* Panneau = nullptr;
    QGroupBox* rgRnState = nullptr;
    QButtonGroup* m_choix = nullptr;
    QRadioButton* rbAvecReine = nullptr;
    QRadioButton* rbCellule = nullptr;
    QRadioButton* rbOrpheline = nullptr;
    QRadioButton* rbBourdonneuse = nullptr;
    QCheckBox* cbOeufs = nullptr;
    QCheckBox* cbVierge = nullptr;
    QLabel* lbNaissance = nullptr;
    QDateEdit* dtNaissance = nullptr;
    QPushButton* bEffNaissance = nullptr;
    QPushButton* bV = nullptr;
    QDateEdit* dtMarquage = nullptr;
    QPushButton* bEffMarquage = nullptr;
    QLabel* lbNumero = nullptr;
    QLineEdit* edNumero = nullptr;
    QPushButton* bChercher = nullptr;
    QCheckBox* cbAnticiper = nullptr;
    QCheckBox* cbBlanc = nullptr;
    QLabel* lbDisque = nullptr;
    QLabel* lbHeredite = nullptr;
    QGroupBox* gbHeredite = nullptr;
    QLabel* lbRace = nullptr;
    QComboBox* cboxRace = nullptr;
    QComboBox* cboxFilia = nullptr;
    QLineEdit* edSouche = nullptr;
    QLineEdit* edAncetre = nullptr;
    QLineEdit* edRucheSouche = nullptr;
    QPushButton* bSouche = nullptr;
    QLabel* lbComment = nullptr;
    QPlainTextEdit* memoComment = nullptr;
    QLabel* lbPedigree = nullptr;
    QLineEdit* edPedigree = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bAnnuler = nullptr;
    QPushButton* bEffacer = nullptr;
    QPushButton* bVendre = nullptr;

signals:
    // The queen record of a hive of box changed: the hive and the map are
    // to be drawn again.
    void Enregistree(TOBox* box);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Remplit(const TFigure& ruche);
    void Legende();
    void Modifiee(bool oui);
    void MenuExemples(const QPoint& p);
    void Place();

    bool m_remplissage = false;
    bool m_modifie = false;
    bool m_exemple = false; // the comments show their placeholder
    QString m_legende;
};
