#pragma once
// TBilansForm: the summaries window. The text summaries show in the
// rich-text view, the harvest synthesis in an HTML viewer, the
// distributions as pies (one per apiary, chosen in the chart menu, and the
// whole); the material list of the workshop is edited here.
#include "reports/Bilans.h"

#include <QDialog>

#include <functional>

class QMenu;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class TrbRe;

class TBilansForm : public QDialog {
    Q_OBJECT
public:
    explicit TBilansForm(QWidget* parent = nullptr);
    ~TBilansForm() override;

    // The honey kinds of the visit editor; the save-first step of the
    // main window (false: the user cancelled).
    std::function<QStringList()> Miels;
    std::function<bool()> SauverAvant;

    // Prepares the window for kind Quoi and builds it: HausNamOrCommand is
    // the super searched (kind 6) or "Reset" (kind 10); annee (two digits,
    // 0 the current year) the year of a harvest or of one synthesis. False
    // when nothing was shown.
    bool Go(int Quoi, const QString& HausNamOrCommand = {}, int annee = 0);

    // Shows pie ser of the chart menu (the last one is the whole).
    void showSerie(int ser);
    // The pies as pictures, in menu order.
    QList<QImage> Diagrammes(const QSize& taille = QSize(520, 360)) const;
    // Export: the text with its pies as rich text ("Bilan….rtf" in the data
    // folder), or the synthesis as "Synthèse récolte.htm"; opened. The
    // path written, empty when nothing was.
    QString Exporter();
    void Imprime(QPrinter& printer);
    // The material text saved; false when it could not be written.
    bool SauveMateriel();

    const TBilan& Bilan() const { return m_bilan; }
    TrbRe* Texte() const { return m_texte; }
    QTextBrowser* Navigateur() const { return m_html; }
    // The chart view of the charts module, or the label that says it is
    // missing; null until a pie is first shown.
    QWidget* Diagramme() const { return m_chart; }
    // The chart menu: one item per apiary, then the whole.
    QMenu* MenuRuchers() const { return m_menuRuchers; }
    bool DiagrammeVisible() const;
    int queAn() const { return m_bilans.queAn; }
    bool Modified = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Construire();
    void Affiche(bool diagramme);
    QWidget* VueDiagramme();
    void Copier();
    void Imprimer();
    bool QuitteMateriel();

    TBilans m_bilans;
    TBilan m_bilan;
    int m_quoi = 0;
    int m_annee = 0;
    QStackedWidget* m_pile = nullptr;
    TrbRe* m_texte = nullptr;
    QTextBrowser* m_html = nullptr;
    QWidget* m_chart = nullptr;
    int m_serie = -1;  // the pie shown, or to show
    QPushButton* m_repartition = nullptr;
    QToolButton* m_ruchers = nullptr;
    QMenu* m_menuRuchers = nullptr;
    QPushButton* m_exporter = nullptr;
    QPushButton* m_sauvegarder = nullptr;
    QToolButton* m_boutonAnnee = nullptr;
    QMenu* m_menuAnnee = nullptr;
    bool m_chargement = false;
};
