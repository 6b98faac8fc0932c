/*
 * Shows the hive's frame plans visit by visit, for the current year, the previous year or both. Go
 * sets the period and calls Construit. Construit first rewrites old-form plans as one undo step,
 * then rebuilds the scrolled page. For each year the page has one row per visit: a date button
 * followed by read-only plan widgets for the non-blank elements, and then a coloured year label.
 * Image renders that page for the clipboard and for the Imprime callback. The date buttons call
 * OuvreVisite.
 */
#include "visits/PlansForm.h"

#include "core/Couleurs.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"
#include "visits/PlanRucheWidget.h"
#include "visits/PlansCadres.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

namespace {

int AnneeCourante2()
{
    // Gives the year as an offset from 2000, the form VisitesAvecPlans takes.
    return JourVersDate(Aujourdhui()).year() - 2000;
}

} // namespace

TPlansForm::TPlansForm(TOBox& doc, TFigure& ruche, QWidget* parent)
    : QMainWindow(parent)
    , m_doc(doc)
    , m_ruche(ruche)
{
    setObjectName(QStringLiteral("PlansForm"));
    // Closing does not delete the window, so Go can show the same object again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Plans de ruche"));
    m_defile = new QScrollArea(this);
    m_defile->setObjectName(QStringLiteral("Defile"));
    m_defile->setWidgetResizable(false);
    m_defile->setBackgroundRole(QPalette::Base);
    setCentralWidget(m_defile);

    const int an = AnneeCourante2() + 2000;
    QMenu* annees = menuBar()->addMenu(QStringLiteral("&Années"));
    auto* groupe = new QActionGroup(this);
    const QString libelles[] = {QString::number(an), QString::number(an - 1),
                                QString::number(an - 1) + QStringLiteral(" et ") + QString::number(an)};
    for (int p = 0; p < 3; ++p) {
        QAction* a = annees->addAction(libelles[p], this, [this, p] { Go(p); });
        a->setCheckable(true);
        groupe->addAction(a);
        m_annees << a;
    }
    menuBar()->addAction(QStringLiteral("&Copier comme image"), this,
                         [this] { QApplication::clipboard()->setImage(Image()); });
    QMenu* impression = menuBar()->addMenu(QStringLiteral("&Impression"));
    impression->addAction(QStringLiteral("Pleine page"), this, [this] {
        // When no Imprime callback is set, the print actions do nothing.
        if (Imprime)
            Imprime(Image());
    });
    impression->addAction(QStringLiteral("Réduite: 50%"), this, [this] {
        if (Imprime) {
            const QImage i = Image();
            // The image is printed at half size with smooth scaling.
            Imprime(i.scaled(i.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    });
    menuBar()->addAction(QStringLiteral("Fermer"), this, &QWidget::close);
    resize(720, 480);
}

void TPlansForm::Go(int periode)
{
    // A period out of range falls back to the current year, and its menu action is shown checked.
    m_periode = periode < AnneeCourante || periode > DeuxAnnees ? AnneeCourante : periode;
    m_annees.at(m_periode)->setChecked(true);
    Construit();
    show();
}

void TPlansForm::Construit()
{
    const int an = AnneeCourante2();
    QList<int> annees;
    // For both years the list is the current year then the previous one, so the current year is
    // drawn on top.
    if (m_periode != AnneePrecedente)
        annees << an;
    if (m_periode != AnneeCourante)
        annees << an - 1;

    // Plans of the old form are converted once and written back.
    bool enregistre = false;
    for (int i : VisitesAvecPlans(m_ruche, annees)) {
        TVisite v;
        // A visit that vGet cannot return is skipped.
        if (m_ruche.Visites.vGet(i, v) == AucunIndex)
            continue;
        const QString plan = v.GetToken(QLatin1Char('P'));
        const QString actuel = PlanActuel(m_ruche, plan);
        if (actuel == plan)
            continue;
        // Do is called once, before the first rewrite, so every conversion forms one undo step.
        // When no plan changed, nothing is recorded.
        if (!enregistre)
            m_doc.Do();
        enregistre = true;
        v.SetToken(QLatin1Char('P'), actuel);
        m_ruche.Visites.vSet(i, v, nullptr);
    }
    if (enregistre)
        m_doc.Modified = true;

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page"));
    int y = 8;
    for (int a : annees)
        y = AjouteAnnee(page, a, y);
    int largeur = 300;
    // The page is at least 300 wide and otherwise as wide as the rightmost child plus 10. The
    // children are placed at fixed positions, and the scroll area does not resize the page.
    for (const QWidget* w : page->findChildren<QWidget*>())
        largeur = qMax(largeur, w->geometry().right() + 10);
    page->resize(largeur, y + 8);
    m_defile->setWidget(page);
}

int TPlansForm::AjouteAnnee(QWidget* page, int annee, int y)
{
    // The visits come newest first, so the newest row is at the top of each year.
    const QList<int> visites = VisitesAvecPlans(m_ruche, {annee});
    const int cadresCorps = m_ruche.PropRuche[PrCadresCorps];
    const int cadresHausse = m_ruche.PropRuche[PrCadresHausse];
    for (int i : visites) {
        TVisite v;
        m_ruche.Visites.vGet(i, v);
        const TJourDate date = JourDeVisite(v.VisData);
        auto* b = new QToolButton(page);
        b->setObjectName(QStringLiteral("Date"));
        b->setText(DateTexte(date, 4));
        b->setToolTip(QStringLiteral("Cliquer pour voir / modifier la visite du ") + DateTexte(date));
        // The date button sits at x = 8 and is 48 wide. The plans start at 8 + 48 + 15 = 71.
        b->setGeometry(8, y, 48, 22);
        connect(b, &QToolButton::clicked, this, [this, date] {
            if (OuvreVisite)
                OuvreVisite(m_ruche, date);
        });
        int x = 8 + 48 + 15;
        const QStringList elements = ElementsPlan(v.GetToken(QLatin1Char('P')));
        for (int e = 0; e < NbElementsPlan; ++e) {
            // A blank element is skipped without leaving a gap, so a row's positions do not line
            // up with element numbers.
            if (elements.at(e).trimmed().isEmpty())
                continue;
            const int largeur = LargeurElement(e, cadresCorps, cadresHausse);
            auto* p = new TPlanRuche(page);
            p->Complet = false;
            // Elements from 8 on are supers. In the compact form with no input row, each plan is
            // 40 pixels high at zoom 1.
            p->Init(largeur, e >= 8, 1.0);
            p->ShowChars(false);
            p->SetPlan(PlanComplet(elements.at(e), largeur));
            // Seen here, changed in the visit editor only.
            p->installEventFilter(this);
            p->setFocusPolicy(Qt::NoFocus);
            p->setProperty("element", e);
            p->setToolTip((e < 8 ? QStringLiteral("Corps ") : QStringLiteral("Hausse ")) + QString::number(e % 8 + 1));
            p->move(x, y);
            x += p->width() + 15;
        }
        // Each visit row takes 75 pixels.
        y += 75;
    }
    // The year label comes after that year's rows. A year with no plan shows only "Aucun plan
    // pour".
    auto* l = new QLabel(TitreAnneePlans(m_ruche.NomR, annee, !visites.isEmpty()), page);
    l->setObjectName(QStringLiteral("Annee"));
    const quint32 c = CouleurAnnee(annee);
    l->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                         .arg(VersQColor(c).name(), VersQColor(Contraste(c)).name()));
    l->adjustSize();
    l->move(8, y);
    // The next year starts 20 pixels below the label.
    return y + l->height() + 20;
}

bool TPlansForm::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // Presses, double-clicks and keys on the plan widgets are swallowed, so the plans cannot
        // be edited here. Mouse moves still pass, so the frame number still appears in the status
        // line.
        return true;
    default:
        return QMainWindow::eventFilter(o, e);
    }
}

QImage TPlansForm::Image() const
{
    QWidget* page = m_defile->widget();
    if (!page)
        return {};
    // The page is rendered on white, and a 1-pixel black border is then drawn around the image.
    QImage img(page->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    page->render(&img);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}
