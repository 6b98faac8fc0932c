/*
 * TBilansForm shows one summary built by its TBilans in a stacked widget that switches between a
 * rich-text view, an HTML browser and a chart view made only when a pie is first asked for. Go
 * sets the kind, year and searched word and rebuilds the year menu; Construire then asks m_bilans
 * for the TBilan, refills the apiary chart menu and shows either the text or the HTML. Pies go
 * through Graphiques(), which may be null, so every chart path checks it. For the material kind
 * the text view is editable, user edits set Modified, and closing, rejecting or calling Go again
 * all pass through QuitteMateriel first.
 */
#include "reports/BilansForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "reports/RichTextView.h"
#include "settings/Dossiers.h"
#include "view/Graphiques.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A 14×14 square of the colour, used as the icon of the year and apiary menu items.
QIcon Pastille(quint32 couleur)
{
    QPixmap p(14, 14);
    p.fill(VersQColor(couleur));
    return QIcon(p);
}

// The pie of s, as the charts module draws it.
TCamembert Camembert(const TSerie& s)
{
    TCamembert c;
    c.titre = s.titre;
    for (const TPart& p : s.parts)
        c.parts.append({p.nom, p.valeur, VersQColor(p.couleur)});
    return c;
}

} // namespace

TBilansForm::TBilansForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BilansForm"));
    resize(760, 560);
    // The text view sits at index 0 and the HTML browser at 1; the chart view is added behind them
    // later by VueDiagramme.
    m_pile = new QStackedWidget(this);
    m_texte = new TrbRe(m_pile);
    m_html = new QTextBrowser(m_pile);
    // Clicked links in the synthesis are not followed by the browser itself, so the document shown
    // stays in place.
    m_html->setOpenLinks(false);
    m_pile->addWidget(m_texte);
    m_pile->addWidget(m_html);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    connect(ok, &QPushButton::clicked, this, &TBilansForm::close);
    m_repartition = new QPushButton(QStringLiteral("&Répartition miel"), this);
    m_repartition->setCheckable(true);
    // Checked shows the pie, unchecked goes back to the text or HTML; Construire unchecks it on
    // every rebuild.
    connect(m_repartition, &QPushButton::toggled, this, [this](bool on) { Affiche(on); });
    m_ruchers = new QToolButton(this);
    m_ruchers->setText(QStringLiteral("Ruchers"));
    m_ruchers->setPopupMode(QToolButton::InstantPopup);
    m_menuRuchers = new QMenu(m_ruchers);
    m_ruchers->setMenu(m_menuRuchers);
    auto* copier = new QPushButton(QStringLiteral("&Copier"), this);
    connect(copier, &QPushButton::clicked, this, &TBilansForm::Copier);
    m_exporter = new QPushButton(QStringLiteral("&Exporter dans Wordpad"), this);
    m_exporter->setObjectName(QStringLiteral("E"));
    connect(m_exporter, &QPushButton::clicked, this, [this] { Exporter(); });
    auto* imprimer = new QPushButton(QStringLiteral("&Imprimer"), this);
    connect(imprimer, &QPushButton::clicked, this, &TBilansForm::Imprimer);
    m_sauvegarder = new QPushButton(QStringLiteral("&Sauvegarder"), this);
    connect(m_sauvegarder, &QPushButton::clicked, this, [this] { SauveMateriel(); });
    m_boutonAnnee = new QToolButton(this);
    m_boutonAnnee->setText(QStringLiteral("Année"));
    m_boutonAnnee->setPopupMode(QToolButton::InstantPopup);
    m_menuAnnee = new QMenu(m_boutonAnnee);
    m_boutonAnnee->setMenu(m_menuAnnee);

    auto* boutons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_repartition, m_ruchers, m_boutonAnnee, copier, m_exporter, imprimer,
                                                      m_sauvegarder})
        boutons->addWidget(w);
    boutons->addStretch();
    boutons->addWidget(ok);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_pile, 1);
    l->addLayout(boutons);

    // Construire sets m_chargement while it loads text, so only edits made by the user mark the
    // material list modified.
    connect(m_texte, &QTextEdit::textChanged, this, [this] {
        if (!m_chargement && m_quoi == BilanMateriel)
            Modified = true;
    });
}

TBilansForm::~TBilansForm() = default;

bool TBilansForm::DiagrammeVisible() const
{
    return m_chart && m_pile->currentWidget() == m_chart;
}

bool TBilansForm::Go(int Quoi, const QString& HausNamOrCommand, int annee)
{
    // Leaving an open, modified material list asks first; Go stops only when the user chose to
    // save and the write failed.
    if (isVisible() && m_quoi == BilanMateriel && !QuitteMateriel())
        return false;
    m_quoi = Quoi;
    m_annee = annee;
    m_bilans.sHnC = HausNamOrCommand;
    // The history year is reset to all on each call; only the year menu changes it afterwards.
    m_bilans.queAn = 0;
    m_bilans.Miels = Miels ? Miels() : QStringList();
    m_bilans.SauverAvant = SauverAvant;
    QFont f(Quoi == BilanHistorique ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
    f.setPointSize(10);
    m_texte->setFont(f);
    m_menuAnnee->clear();
    // The year menu holds "Toutes" and five years from the current one down, e.g. 2024 to 2020;
    // each item sets queAn and rebuilds in place.
    if (Quoi == BilanHistorique) {
        const int y = AnCourantComplet();
        m_menuAnnee->addAction(QStringLiteral("Toutes"), this, [this] {
            m_bilans.queAn = 0;
            Construire();
        });
        for (int a = y; a >= y - 4; --a)
            m_menuAnnee->addAction(Pastille(CouleurAnnee(a)), QString::number(a), this, [this, a] {
                m_bilans.queAn = a;
                Construire();
            });
    }
    m_boutonAnnee->setVisible(Quoi == BilanHistorique);
    m_sauvegarder->setVisible(Quoi == BilanMateriel);
    m_texte->setReadOnly(Quoi != BilanMateriel);
    Construire();
    // When the build is not Ok, Construire stores it and returns before touching the views, so the
    // window stays hidden and the caller gets false.
    if (!m_bilan.Ok)
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

void TBilansForm::Construire()
{
    // m_bilan is replaced even when the build is not Ok; the title, menus and views then keep what
    // the previous summary put there.
    m_bilan = m_bilans.Construire(m_quoi, m_annee);
    if (!m_bilan.Ok)
        return;
    setWindowTitle(m_bilan.Titre);
    m_repartition->setChecked(false);
    m_menuRuchers->clear();
    for (int i = 0; i < m_bilan.Series.size(); ++i) {
        const TSerie& s = m_bilan.Series.at(i);
        // The series whose apiary matches NomMortes, ignoring case, gets no menu item; each item
        // keeps its index into Series, so choosing it shows the right pie despite the gap. The
        // whole (empty apiary name) is labelled "Total" with the summary year's colour.
        if (s.rucher.compare(NomMortes, Qt::CaseInsensitive) == 0)
            continue;
        const QString nom = s.rucher.isEmpty() ? QStringLiteral("Total") : s.rucher;
        QAction* a = m_menuRuchers->addAction(Pastille(s.rucher.isEmpty() ? CouleurAnnee(m_bilan.Annee) : s.couleurAn),
                                              nom, this, [this, i] {
                                                  showSerie(i);
                                                  m_repartition->setChecked(true);
                                              });
        a->setData(i);
    }
    const bool pies = !m_bilan.Series.isEmpty();
    m_repartition->setVisible(pies);
    m_ruchers->setVisible(pies);
    // The pie to show defaults to the last series, the whole; -1 when there are no pies.
    m_serie = pies ? int(m_bilan.Series.size()) - 1 : -1;
    // The chart view is made (and the charts module loaded) when a pie is
    // first asked for; once made, it follows the summary.
    if (pies && m_chart)
        showSerie(m_serie);
    if (m_bilan.Html) {
        m_exporter->setText(QStringLiteral("&Exporter en HTML"));
        m_html->setHtml(HtmlPourNavigateur(m_bilan.Document.Text()));
        m_pile->setCurrentWidget(m_html);
        const QRect ecran = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // 30 pixels per line, at least 6 lines, plus 64, capped to the screen height less 4: 10
        // lines give 364, 2 lines give 244.
        resize(width(), qMin(30 * qMax(m_bilan.Lignes, 6) + 64, ecran.height() - 4));
    } else {
        m_exporter->setText(QStringLiteral("&Exporter dans Wordpad"));
        m_chargement = true;
        m_texte->SetText(m_bilan.Texte.isEmpty() ? QStringLiteral(" ") : m_bilan.Texte, true);
        m_chargement = false;
        // A list read with "Reset" has its counts zeroed by the build, so it starts modified and
        // leaving it asks whether to save.
        Modified = m_quoi == BilanMateriel && m_bilans.sHnC == QLatin1String("Reset");
        m_pile->setCurrentWidget(m_texte);
    }
    // The material list is never exported; Affiche also disables export while a pie is shown.
    m_exporter->setEnabled(m_quoi != BilanMateriel);
}

void TBilansForm::showSerie(int ser)
{
    // An index out of range, including -1 when there are no series, does nothing.
    if (ser < 0 || ser >= m_bilan.Series.size())
        return;
    m_serie = ser;
    QWidget* vue = VueDiagramme();
    if (const TGraphiques* g = Graphiques())
        g->MontreCamembert(vue, Camembert(m_bilan.Series.at(ser)));
}

QWidget* TBilansForm::VueDiagramme()
{
    if (!m_chart) {
        m_chart = NouvelleVueGraphique(m_pile);
        m_pile->addWidget(m_chart);
    }
    return m_chart;
}

void TBilansForm::Affiche(bool diagramme)
{
    if (diagramme) {
        // On first use showSerie both makes the view and draws the current pie; later Construire
        // keeps the view's pie up to date.
        if (!m_chart)
            showSerie(m_serie);
        m_pile->setCurrentWidget(VueDiagramme());
    }
    else
        m_pile->setCurrentWidget(m_bilan.Html ? static_cast<QWidget*>(m_html) : m_texte);
    m_exporter->setEnabled(!diagramme && m_quoi != BilanMateriel);
}

QList<QImage> TBilansForm::Diagrammes(const QSize& taille) const
{
    QList<QImage> images;
    // Without the charts module the export holds the text alone.
    const TGraphiques* g = Graphiques();
    if (!g)
        return images;
    for (const TSerie& s : m_bilan.Series) {
        if (s.parts.isEmpty())
            continue;
        // Each pie is drawn into its own parentless view, freed after rendering; images follow
        // Series order and skip series without parts.
        std::unique_ptr<QWidget> v(g->NouvelleVue(nullptr));
        g->MontreCamembert(v.get(), Camembert(s));
        v->resize(taille);
        QImage img(taille, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        v->render(&p);
        p.end();
        images.append(img);
    }
    return images;
}

QString TBilansForm::Exporter()
{
    if (m_bilan.Html) {
        TslHtml d = m_bilan.Document;
        return d.ToHtm(QStringLiteral("Synthèse récolte"), true);
    }
    const QString chemin = RacineDonnees() + TBilans::NomExport(windowTitle());
    const bool pies = !m_bilan.Series.isEmpty();
    // Pie images are attached only when the summary has series; an empty string is returned when
    // the write fails.
    if (!m_texte->ExporteAvecImages(chemin, pies ? QStringLiteral(":Diagrammes de répartition") : QString(),
                                    pies ? Diagrammes() : QList<QImage>()))
        return {};
    return chemin;
}

void TBilansForm::Copier()
{
    // The pie is copied as an image, the synthesis as plain text, and the rich text through its
    // own export with 0.
    if (DiagrammeVisible())
        QApplication::clipboard()->setImage(m_chart->grab().toImage());
    else if (m_bilan.Html)
        QApplication::clipboard()->setText(m_html->toPlainText());
    else
        m_texte->Exporter(0);
}

void TBilansForm::Imprime(QPrinter& printer)
{
    printer.setDocName(windowTitle());
    if (DiagrammeVisible()) {
        QPainter p(&printer);
        const QRect r = p.viewport();
        // The chart's size scaled to fit the page, keeping its aspect: a 500×300 chart on a
        // 5000×7000 viewport becomes 5000×3000.
        const QSize t = m_chart->size().scaled(r.size(), Qt::KeepAspectRatio);
        // The chart's scene drawn at the printer's resolution.
        if (auto* scene = qobject_cast<QGraphicsView*>(m_chart)) {
            scene->render(&p, QRectF(QPointF(0, 0), QSizeF(t)));
        } else {
            // qMax(1, …) keeps the ratio finite when the chart widget has a zero size.
            p.scale(double(t.width()) / qMax(1, m_chart->width()), double(t.height()) / qMax(1, m_chart->height()));
            m_chart->render(&p);
        }
    } else if (m_bilan.Html) {
        m_html->document()->print(&printer);
    } else {
        m_texte->document()->print(&printer);
    }
}

void TBilansForm::Imprimer()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        Imprime(printer);
}

bool TBilansForm::SauveMateriel()
{
    if (!TBilans::SauveMateriel(m_texte->GetText())) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire le fichier\r") + TBilans::CheminMateriel());
        return false;
    }
    Modified = false;
    return true;
}

bool TBilansForm::QuitteMateriel()
{
    // Answering anything but yes drops the edits and lets the window go; a yes returns false only
    // when writing fails, which keeps the window open.
    if (m_quoi != BilanMateriel || !Modified)
        return true;
    const int r = Ui().Message(MsgQuestion, QStringLiteral("Sauver les modifications du matériel ?"));
    if (r == RepOui)
        return SauveMateriel();
    Modified = false;
    return true;
}

void TBilansForm::closeEvent(QCloseEvent* e)
{
    // Closing the window and Escape (reject) both go through QuitteMateriel, so unsaved material
    // edits are asked about either way.
    if (!QuitteMateriel()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TBilansForm::reject()
{
    if (QuitteMateriel())
        QDialog::reject();
}
