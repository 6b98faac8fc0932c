#pragma once
// The map of an apiary document in a scrolling area: the paint surface
// (TPbx) under the hive symbols. The widgets only route the mouse and the
// keyboard to the map operations (model/Carte.h), which record an undo
// step before each change; painting is model/PeintureCarte.h.
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/PeintureCarte.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>

class QPrinter;
class TFigure;
class TOBox;
class TOBoxView;

// The next scroll value along one axis when the mouse lies at position in a
// visible part of that size (see TOBoxView::DefileVers).
int DefilementAuto(int valeur, int position, int taille, int bordDebut, int pas, int limite);

// The page size of the map from a printer (none: the A4 default).
void PageDepuisImprimante(TCarte& carte, const QPrinter* printer);
// From the default printer, when one is installed.
void PagesImprimante(TCarte& carte);
// Asks the print system for the default printer's page, unless known.
void ConnaitPageImprimante();
// The printer chosen in a print dialogue: the maps opened afterwards take
// its page.
void RetientImprimante(const QPrinter& printer);
// The next map asks the print system again.
void OublieImprimante();
// Prints the header and the map picture on one page of printer (already
// chosen), within the printer's physical offsets. Tells where each went;
// ok (when given) tells whether the page was written.
TMiseEnPage ImprimeSur(QPrinter& printer, const QImage& bmp, const QStringList& entete, bool* ok = nullptr);

// Drawing tools of the main window's drawing button.
enum OutilDessin {
    OutilAucun = 0,
    OutilLigne,
    OutilSurface,
    OutilTexte
};

// Windows of other parts of the program, reached from the map. Each may
// stay empty: the map then does nothing.
struct TCrochetsCarte {
    std::function<void(TFigure*, bool historique)> visite;    // visit editor
    std::function<void(TFigure*)> information;               // information window
    std::function<void(int indexPoint, QPoint global)> menuPoint;
    std::function<void(QPoint global)> menuEdition;
    std::function<void(QPoint global)> menuAtelier;
    // True when the window of that AutoChangerRuche bit is open (bit -1:
    // the visit editor), so that hovering must not change the hive.
    std::function<bool(int bit)> fenetreOuverte;
};

// The paint surface: one third of the page, in map pixels.
class TPbx : public QWidget {
    Q_OBJECT
public:
    explicit TPbx(TOBoxView* owner);

    // Painting and state of the line under way, for the tests.
    int PointsLigne() const { return m_pointsLigne; }
    int PointChoisi() const { return m_point; }
    int TexteChoisi() const { return m_texte; }
    // The new symbol following the mouse, if any.
    TFigure* FigureSuivante() const { return m_nouvelle.get(); }

    void NouvelleFigure(QChar kind);
    void FinLigne();
    // Lets go of every hive and selection (the hives were replaced).
    void Oublie();
    // The text of the information bubble shown, empty when none.
    QString Bulle() const { return m_bulle; }
    // The hive whose symbol lies under a map point (the topmost).
    TFigure* FigureSous(QPoint p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Survol(QPoint p);
    void ChoisitBulle(const TFigure* F, QPoint local);
    void EntreFigure(TFigure* F, QPoint local);
    void ClicSurface(QPoint p);
    void ClicDroit(QPoint global);
    void ClicFigure(TFigure* F, QPoint local);
    void MontreBulle(const TFigure* F, const QString& texte);
    void CacheBulle();

    TOBoxView* m_box;
    int m_pointsLigne = 0;        // points of the line under way
    int m_mouvements = 0;
    QPoint m_elastique{-1, -1};   // rubber band end, none when x < 0
    int m_point = -1;             // selected line point (Segs index)
    int m_texte = -1;             // selected text
    bool m_sourisBas = false;
    TFigure* m_drag = nullptr;
    QPoint m_prise;               // where the dragged symbol, point or text was taken
    bool m_bouge = false;         // the dragged symbol moved (step recorded)
    bool m_etape = false;         // the point, text or turn has its step
    TFigure* m_survol = nullptr;
    std::unique_ptr<TFigure> m_nouvelle;
    QString m_bulle;
};

class TOBoxView : public QScrollArea {
    Q_OBJECT
public:
    // The document is the caller's and outlives the view.
    explicit TOBoxView(TOBox& doc, QWidget* parent = nullptr);
    ~TOBoxView() override;

    TOBox& Doc() { return m_doc; }
    TCarte& Carte() { return m_carte; }
    TPbx* Pbx() const { return m_pbx; }
    TCrochetsCarte Crochets;

    void ChoisitOutil(OutilDessin outil, quint32 couleur);
    OutilDessin Outil() const { return m_outil; }
    quint32 CouleurOutil() const { return m_couleur; }
    // Rotation mode of the main window: moving over a symbol turns it.
    void PoseRotation(bool on);
    bool Rotation() const { return m_rotation; }
    void PoseGras(bool gras);

    // After loading or replacing the document (undo): reads the
    // background picture, resolves the surfaces, repaints.
    void Recharge();
    void Retrace();

    void MontreRuche(TFigure* F);
    void NouvelleFigure(QChar kind);
    void NewDisplay(int id);
    void ChangeCoulFond();
    bool FlechesClavier(int key, int delta);
    // Copy (bit 1 clear) or print (bit 1 set) of the drawing.
    bool CopyAsImage(int mode);
    bool Imprimer(const QImage& bmp, const QString& commentaire, bool avecCommentaire);

    // Scrolls when p (map pixels) comes within 70 pixels of the right or
    // bottom edge of the visible part, or within bordDebut pixels of its
    // left or top edge (beyond it for 0). Forward scrolling stops at 1800
    // across and 2950 down, and never pulls a view already further back.
    void DefileVers(QPoint p, int bordDebut = 10);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The model places hives brought back from the truck or the cellar in
    // the visible part: it is told the scroll position and the size.
    void NoteVisible();

    TOBox& m_doc;
    TCarte m_carte;
    TPbx* m_pbx;
    OutilDessin m_outil = OutilAucun;
    quint32 m_couleur = 0x000000;
    bool m_rotation = false;
    std::function<void()> m_redessiner;
    std::function<void(TFigure*, TFigure*, bool)> m_nouvelleCourante;
};
