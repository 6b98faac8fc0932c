/*
 * Runs the one-year varroa simulation window: the start month, the initial infestation and the
 * event table ev feed VarroaModel, whose result PeintVarroa turns into the picture shown stretched
 * in m_surface. Go must come first, since it places the automatic events and the default start
 * month before the first Draw. Mouse moves over the picture are converted to a day of the
 * simulation and shown in the status panels; a click stores the chosen event for that day in ev
 * and redraws. Copying uses the screen picture, while printing redraws it on a white background
 * first.
 */
#include "graphs/VarGraphForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "core/JourDate.h"
#include "graphs/VarroaDessin.h"
#include "settings/Config.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The initial infestation changes by its arrows only.
class ChampVar0 : public QSpinBox {
public:
    // The read-only editor leaves only the arrows and arrow keys to change the value, within the
    // 1-20 range set below.
    explicit ChampVar0(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

QString DateEnMots(int index)
{
    // The simulation index becomes a month-day code, then is written in words with DateTexte's
    // form 2.
    const quint16 c = MoisJourDeIndex(index);
    return DateTexte(TJourDate(c), 2).trimmed();
}

} // namespace

TVarGraphForm::TVarGraphForm(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Evolution théorique du nombre de varroas au cours de l'année"));
    resize(900, 360);
    auto* barre = addToolBar(QStringLiteral("Simulation"));
    barre->setMovable(false);
    QAction* aFond = barre->addAction(QStringLiteral("Couleur de fond"), this, [this] { BasculeFond(); });
    aFond->setToolTip(QStringLiteral("Noir ou blanc"));
    barre->addAction(QStringLiteral("Imprimer"), this, [this] {
        // Printing always uses a white background; the user's choice is restored and the screen
        // picture redrawn after the dialog, accepted or not.
        const bool blanc = m_blanc;
        m_blanc = true;
        Draw(true);
        QPrinter printer;
        QPrintDialog dialogue(&printer, this);
        if (dialogue.exec() == QDialog::Accepted) {
            QPainter p(&printer);
            // The page is painted within the printer's printable area measured in device pixels.
            PeintPage(p, printer.pageLayout().paintRectPixels(printer.resolution()).size());
            statusBar()->showMessage(QStringLiteral("Image envoyée vers l'imprimante"), 4000);
        }
        m_blanc = blanc;
        Draw();
    });
    QAction* aCopier = barre->addAction(QStringLiteral("Copier"), this, [this] {
        QApplication::clipboard()->setImage(m_image);
        statusBar()->showMessage(QStringLiteral("Image copiée dans le presse papier"), 4000);
    });
    aCopier->setToolTip(QStringLiteral("Vers presse-papier"));
    QAction* aZoom = barre->addAction(QStringLiteral("Agrandir"));
    aZoom->setToolTip(QStringLiteral("Zoom 1,5"));
    connect(aZoom, &QAction::triggered, this, [this, aZoom] {
        m_zoom = !m_zoom;
        // The label stretches its contents, so growing the window by 1.5 and back zooms the
        // picture.
        resize(m_zoom ? size() * 1.5 : size() / 1.5);
        aZoom->setText(m_zoom ? QStringLiteral("Réduire") : QStringLiteral("Agrandir"));
    });
    barre->addAction(QStringLiteral("Aide"), this, [] { Fenetre::Aide(QStringLiteral("SimulationVarroas")); });
    barre->addAction(QStringLiteral("Fermer"), this, &QWidget::close);

    auto* centre = new QWidget(this);
    auto* v = new QVBoxLayout(centre);
    m_surface = new QLabel(centre);
    m_surface->setScaledContents(true);
    m_surface->setMinimumSize(375, 110);
    m_surface->setMouseTracking(true);
    m_surface->setCursor(Qt::CrossCursor);
    m_surface->installEventFilter(this);
    v->addWidget(m_surface, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("La simulation commence en"), centre));
    m_mois = new QComboBox(centre);
    for (int m = 1; m <= 12; ++m)
        m_mois->addItem(NomMois(m));
    h->addWidget(m_mois);
    h->addWidget(new QLabel(QStringLiteral("avec"), centre));
    m_var0 = new ChampVar0(centre);
    m_var0->setRange(1, 20);
    m_var0->setValue(10);
    h->addWidget(m_var0);
    h->addWidget(new QLabel(QStringLiteral("varroas résiduels pour 1000 abeilles"), centre));
    h->addStretch(1);
    v->addLayout(h);
    m_bilan = new QLabel(QStringLiteral("Bilan"), centre);
    v->addWidget(m_bilan);
    setCentralWidget(centre);
    // activated fires only on user choices, so the setCurrentIndex in cboxM0Change(false) does not
    // redraw through here.
    connect(m_mois, &QComboBox::activated, this, [this] { cboxM0Change(true); });
    connect(m_var0, &QSpinBox::valueChanged, this, [this] { Draw(); });

    // Six status panels: 0 and 2 are fixed captions, 1 holds the date or the axis meaning, 3 the
    // value under the mouse, and 4 a hint, taking the spare width.
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(statusBar());
        l->setMinimumWidth(i == 1 ? 140 : i == 2 ? 120 : i == 3 ? 60 : 40);
        statusBar()->addWidget(l, i == 4 ? 1 : 0);
        m_panneaux << l;
    }
    m_panneaux[0]->setText(QStringLiteral("Date"));
    m_panneaux[2]->setText(QStringLiteral("Varroas / abeilles"));
}

QString TVarGraphForm::Bilan() const { return m_bilan->text(); }
// value() gives nullptr outside the list, so an unknown panel reads as empty.
QString TVarGraphForm::Panneau(int i) const { return m_panneaux.value(i) ? m_panneaux.at(i)->text() : QString(); }
QWidget* TVarGraphForm::Surface() const { return m_surface; }
void TVarGraphForm::PoseVar0(int v) { m_var0->setValue(v); }

void TVarGraphForm::PoseMois(int mois)
{
    m_mois->setCurrentIndex(mois);
    // setCurrentIndex alone does not fire activated, so the change is applied here as a user
    // choice would be.
    cboxM0Change(true);
}

void TVarGraphForm::BasculeFond()
{
    m_blanc = !m_blanc;
    Draw();
}

void TVarGraphForm::Go()
{
    // The default month is set without drawing; Draw then runs once the window is shown.
    cboxM0Change(false);
    show();
    raise();
    Draw();
}

void TVarGraphForm::cboxM0Change(bool sender)
{
    // The event table is rebuilt from the wintering dates on every call, which drops the events
    // added by clicking.
    ev = VarroaEvenementsAuto(TS().DebutHiver, TS().FinHiver);
    if (!sender) {
        // m0 counts months from 0, as the combo's items do.
        m0 = VarroaM0Defaut(TS().FinHiver);
        m_mois->setCurrentIndex(m0);
    } else {
        m0 = m_mois->currentIndex();
    }
    // m_J0 is the offset VarroaIndex uses to turn a drawn day into an index of ev.
    m_J0 = VarroaJ0(m0);
    if (sender)
        Draw();
}

void TVarGraphForm::Draw(bool)
{
    // The whole year is recomputed from the current month, infestation and events on each call.
    m_resultat = VarroaModel(m0, m_var0->value(), ev, TS().DebutHiver, TS().FinHiver);
    m_image = PeintVarroa(m_resultat, m_blanc);
    m_surface->setPixmap(QPixmap::fromImage(m_image));
    m_bilan->setText(m_resultat.bilan);
    // The summary turns red when the model sets trop, green otherwise.
    m_bilan->setStyleSheet(m_resultat.trop ? QStringLiteral("color: rgb(255, 0, 0);")
                                           : QStringLiteral("color: rgb(0, 160, 0);"));
}

void TVarGraphForm::ImMouseMove(int X, int Y)
{
    // Sizes are clamped to 1 so a collapsed label cannot cause a division by zero.
    const int w = qMax(1, m_surface->width()), h = qMax(1, m_surface->height());
    const int y = Y * HauteurVarroa / h;
    // Below the 200-pixel plot, where the month names are, the panels keep their last text.
    if (y > 200)
        return;
    // X is rescaled to a 745-pixel width; each day takes 2 pixels after the 20-pixel axis. With a
    // 745-wide label, X = 118 gives x = 120 and jour = 50.
    const int x = (X + 2) * 745 / w;
    if (x < 20) {
        m_panneaux[1]->setText(QStringLiteral("Nombre de varroas pour cent abeilles"));
        return;
    }
    jour = (x - 20) / 2;
    // The date where a click stores its event.
    m_panneaux[1]->setText(DateEnMots(VarroaIndex(jour, m_J0)));
    // Ten pixels per unit, from 20 at the top: y = 50 shows 15,0 %, written with a decimal comma.
    m_panneaux[3]->setText(QString::number(20 - y / 10.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" %"));
    m_panneaux[4]->setText(QStringLiteral("Cliquer pour ajouter un évênement"));
}

void TVarGraphForm::EraseEv()
{
    // Clears the five days from jour-2 to jour+2; for jour 2 or less nothing is cleared, since the
    // range would start before day 0.
    if (jour <= 2)
        return;
    for (int d = jour - 2; d <= jour + 2; ++d)
        ev[size_t(VarroaIndex(d, m_J0))] = 0;
}

void TVarGraphForm::ImMouseDown(int X, int Y)
{
    // Clicks on the axis strip are ignored.
    if (X < 21)
        return;
    // Refreshes jour for the clicked position, since no move may have come before the press.
    ImMouseMove(X, Y);
    const int index = VarroaIndex(jour, m_J0);
    const int choix = Ui().Choisir(QStringLiteral("Quel évênement le ") + DateEnMots(index) + QStringLiteral(" ?"),
                                   VarroaChoix(), QStringLiteral("Choisir la rubrique désirée"));
    // A cancelled or unknown choice changes nothing.
    if (choix < 0 || choix >= VarroaNbCodes)
        return;
    // Codes 0 to 2 first clear the neighbouring days through EraseEv; other codes are added beside
    // any existing ones.
    if (choix <= 2)
        EraseEv();
    // "Aucun" clears the day clicked even near the start of the year.
    ev[size_t(index)] = quint8(choix);
    Draw();
}

void TVarGraphForm::PeintPage(QPainter& p, const QSize& page)
{
    PeintPageVarroa(p, page, m_image, windowTitle());
}

bool TVarGraphForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_surface) {
        if (e->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(e);
            ImMouseMove(int(m->position().x()), int(m->position().y()));
        } else if (e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            ImMouseDown(int(m->position().x()), int(m->position().y()));
            // Presses are consumed; moves go on to the label.
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void TVarGraphForm::keyPressEvent(QKeyEvent* e)
{
    // Opacity on a 0-255 scale: + lowers it by 5% down to 101, and - raises it by 5% and snaps to
    // 255 above 242, so from 242 it gives 254, shown as 255.
    int opacite = qRound(windowOpacity() * 255);
    if (e->text() == QLatin1String("+")) {
        opacite = qMax(101, int(opacite * 0.95));
    } else if (e->text() == QLatin1String("-")) {
        opacite = int(opacite * 1.05);
        if (opacite > 242)
            opacite = 255;
    } else {
        QMainWindow::keyPressEvent(e);
        return;
    }
    setWindowOpacity(opacite / 255.0);
}
