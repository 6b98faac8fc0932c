#pragma once
// The weight or varroa-fall graph of the monitored hives of the current
// apiary over one year: the picture, the list of values beside it, the
// hive under the mouse named in the status bar.
#include "graphs/Graphiques.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class TFigure;
class TOBox;

class TGraphForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TGraphForm(QWidget* parent = nullptr);

    // The current apiary (set by the main window).
    std::function<TOBox*()> Document;
    // Prints a picture (set by the main window).
    std::function<void(const QImage&)> Imprime;

    // Opens the weights (0) or the falls (1) of Fig, or of the monitored
    // hives when Fig is none; when already open, adds Fig to the list.
    void Go(int quoi, TFigure* Fig);

    void SetCaption();
    void DrawAll();

    // For the tests and the clipboard.
    const TGraphe& Graphe() const { return m_g; }
    QString Liste() const;
    QString TexteStatut() const;
    QString TexteCote() const;
    QString RucheBouton() const;
    // The status for a point of the picture (picture coordinates).
    void Survol(int x, int y);
    void Copier();
    void AnneeClick(int anSurv);
    void ChoisitEchelle(int decR);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFigure* Cherche(const QString& nom) const;
    void Affiche();
    void ListeEditee();

    TGraphe m_g;
    bool m_uneRuche = false;
    bool m_zoom = false;
    QString m_fichier;     // weighing-station file in use, or none
    QLabel* m_image = nullptr;
    QPlainTextEdit* m_texte = nullptr;
    QLineEdit* m_liste = nullptr;
    QToolButton* m_ruche = nullptr;
    QLabel* m_statut = nullptr;
    QMenu* m_menuEchelle = nullptr;
    QMenu* m_menuAnnee = nullptr;
    QAction* m_aDemie = nullptr;
    QAction* m_aRelier = nullptr;
    QAction* m_aTolerable = nullptr;
    QAction* m_aLimites = nullptr;
    QAction* m_aZoom = nullptr;
};
