#pragma once
// "Diagramme de suivi des cadres": the tree of frame gifts from root hives,
// for the sanitary follow-up of a disease.
#include "visits/SuiviCadres.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TCadresForm : public QDialog {
    Q_OBJECT
public:
    // courante: the current hive (its root is proposed, its nodes in red).
    TCadresForm(const TFigure& courante, ChercheRuche cherche, QWidget* parent = nullptr);

    // Proposes the root of the current hive and draws the tree.
    void Go();

    QLineEdit* Souches() const { return m_souches; }
    QCheckBox* Couvain() const { return m_couvain; }
    QCheckBox* Provision() const { return m_provision; }
    QCheckBox* NomsSeuls() const { return m_nomsSeuls; }
    QTreeWidget* Arbre() const { return m_arbre; }
    const QList<TNoeudCadres>& Noeuds() const { return m_noeuds; }
    // Draws the tree again from the roots typed.
    void Redessine();
    // "Texte associé": the recorded lines, offered for the clipboard.
    void MontreTexte();
    QImage Image() const;

    // Shows the apiary of a receiving hive (set by the main window).
    std::function<void(const QString& rucher)> OuvreRucher;
    // The hives the "+" of the roots offers.
    std::function<QStringList()> ListeRuches;
    std::function<void(const QImage&)> Imprime;

private:
    void Clic(QTreeWidgetItem* item);
    void Menu(const QPoint& p);

    QString m_courante;
    const TFigure& m_ruche;
    ChercheRuche m_cherche;
    QList<TNoeudCadres> m_noeuds;
    QLineEdit* m_souches = nullptr;
    QCheckBox* m_couvain = nullptr;
    QCheckBox* m_provision = nullptr;
    QCheckBox* m_nomsSeuls = nullptr;
    QTreeWidget* m_arbre = nullptr;
};
