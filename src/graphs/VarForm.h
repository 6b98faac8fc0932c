#pragma once
// "Recherche des varroas": the photo of the sheet under a hive at its own
// size on the left, where each click on a mite leaves a red mark; on the
// right the overview of the photo showing the cells worked through, a
// magnifier under the mouse, the count and the commands. The counting
// itself is TComptageVarroas.
#include "graphs/ComptageVarroas.h"

#include <QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;

class TVarForm : public QWidget {
    Q_OBJECT
public:
    explicit TVarForm(QWidget* parent = nullptr);

    // Opens for a new count. editeur, when given, receives the count when
    // the window closes after at least one mark.
    void Go(std::function<void(const QString& compte)> editeur = {});

    // The commands of the toolbar and of the menu.
    void ChargerExemple();
    void ChargerPhoto();
    bool ChargeImage(const QString& fichier);
    void EnleverTous();
    void Agrandir();
    void Reduire();
    void ChoisitQuadrillage(int divisions);

    // The open dialog of "Charger une photo" (tests give the file).
    std::function<QString()> ChoixFichier;

    const TComptageVarroas& Comptage() const { return m_comptage; }
    QString TexteCompte() const;
    QString TexteInfo() const;
    QMenu* Menu() const { return puVarr; }
    QAction* ActionQuadrillage() const { return m_aQuadrillage; }
    QWidget* ImageVarroas() const;
    QWidget* ImageApercu() const;
    QScrollArea* Defilement() const { return slb; }
    QImage ImageLoupe() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MontreGrande();
    void MontreApercu();
    void MontreLoupe();
    void ApresComptage();
    void ApresChargement();

    TComptageVarroas m_comptage;
    std::function<void(const QString&)> Editeur;
    QPoint m_souris{-1, -1};   // mx, my
    bool m_occupe = false;

    QScrollArea* slb = nullptr;
    QLabel* imVarr = nullptr;
    QLabel* ImQuad = nullptr;
    QLabel* ImLoup = nullptr;
    QLabel* VarLab = nullptr;
    QLabel* InfoLab = nullptr;
    QMenu* puVarr = nullptr;
    QAction* m_aQuadrillage = nullptr;
    QActionGroup* m_grilles = nullptr;
};
