/*
 * Builds the counting window and routes its events to TComptageVarroas: left clicks on the
 * full-size photo go to Clic, mouse moves feed the magnifier, moves over the overview scroll the
 * photo, and the menu or the + and - keys resize the marks. After each change the window redraws
 * from the counting's pictures, Grande for the photo and Apercu for the overview, and copies the
 * counting's total into the label. Go opens the window: it resets the counting and stores the
 * editor that closeEvent hands the count to. The grid menu stays enabled only until the first
 * mark, and its checks are set again from the counting's Quad.
 */
#include "graphs/VarForm.h"

#include "core/Dialogue.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed width of the right-hand panel; the photo's scroll area takes all the width that is left.
constexpr int LargeurPanneau = 214;
// The overview is stretched to this size whatever the photo's proportions; PositionDefilement
// converts positions within it back to photo positions.
const QSize TailleApercu(169, 135);
// Size of the magnifier, which also shows the whole overview right after a photo is loaded.
const QSize TailleLoupe(169, 165);

QString Retours(const char* texte)
{
    // The texts are written with "\r" for a line break.
    return QString::fromUtf8(texte).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

TVarForm::TVarForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Recherche des varroas"));
    resize(902, 524);

    // The context menu, also opened by the Menu button; right clicks on the photo pop it up.
    puVarr = new QMenu(this);
    QMenu* quadrillage = puVarr->addMenu(QStringLiteral("Quadrillage"));
    m_aQuadrillage = quadrillage->menuAction();
    m_grilles = new QActionGroup(this);
    const QStringList grilles = {QStringLiteral("Sans"), QStringLiteral("2x2"), QStringLiteral("3x3"),
                                 QStringLiteral("4x4"), QStringLiteral("5x5")};
    // Each grid entry carries its tag (1 for Sans, 2 for 2x2, up to 5 for 5x5) as data, which is
    // compared with the counting's Quad to set the checks; the action group keeps only one
    // checked.
    for (int tag = 1; tag <= grilles.size(); ++tag) {
        QAction* a = quadrillage->addAction(grilles.at(tag - 1), this, [this, tag] { ChoisitQuadrillage(tag); });
        a->setData(tag);
        a->setCheckable(true);
        m_grilles->addAction(a);
    }
    QMenu* reperes = puVarr->addMenu(QStringLiteral("Repères"));
    reperes->addAction(QStringLiteral("Agrandir     +"), this, [this] { Agrandir(); });
    reperes->addAction(QStringLiteral("Réduire       -"), this, [this] { Reduire(); });
    reperes->addAction(QStringLiteral("Enlever tous"), this, [this] { EnleverTous(); });

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    slb = new QScrollArea(this);
    slb->setBackgroundRole(QPalette::Dark);
    // The label is resized to the photo, so the scroll area scrolls over the whole image at its
    // own size.
    imVarr = new QLabel;
    imVarr->setCursor(Qt::CrossCursor);
    imVarr->setToolTip(QStringLiteral("Clic droit pour menu"));
    imVarr->setMouseTracking(true);
    // Mouse tracking lets moves reach the filter, and so the magnifier, without a button held.
    imVarr->installEventFilter(this);
    slb->setWidget(imVarr);
    h->addWidget(slb, 1);

    auto* panneau = new QWidget(this);
    panneau->setFixedWidth(LargeurPanneau);
    auto* v = new QVBoxLayout(panneau);
    QFont police(QStringLiteral("Arial Narrow"));
    police.setPointSize(12);
    QPalette marine = panneau->palette();
    marine.setColor(QPalette::WindowText, QColor(0, 0, 128));
    ImQuad = new QLabel(panneau);
    ImQuad->setFixedSize(TailleApercu);
    ImQuad->setToolTip(QStringLiteral("Progression du comptage"));
    ImQuad->setMouseTracking(true);
    // Moves over the overview are caught by the event filter to scroll the photo.
    ImQuad->installEventFilter(this);
    v->addWidget(ImQuad, 0, Qt::AlignHCenter);
    ImLoup = new QLabel(panneau);
    ImLoup->setFixedSize(TailleLoupe);
    v->addWidget(ImLoup, 0, Qt::AlignHCenter);
    auto* ligne = new QHBoxLayout;
    auto* localises = new QLabel(QStringLiteral("Varroas localisés : "), panneau);
    localises->setFont(police);
    localises->setPalette(marine);
    ligne->addWidget(localises);
    VarLab = new QLabel(QStringLiteral("0"), panneau);
    QFont gras = police;
    gras.setBold(true);
    VarLab->setFont(gras);
    QPalette rouge = VarLab->palette();
    rouge.setColor(QPalette::WindowText, QColor::fromRgb(RougeRepere));
    VarLab->setPalette(rouge);
    ligne->addWidget(VarLab, 1);
    v->addLayout(ligne);
    InfoLab = new QLabel(panneau);
    InfoLab->setFont(police);
    InfoLab->setPalette(marine);
    InfoLab->setWordWrap(true);
    InfoLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(InfoLab, 1);

    // The commands, one under the other at the bottom of the panel.
    const auto bouton = [panneau, v](const QString& texte) {
        auto* b = new QToolButton(panneau);
        b->setText(texte);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        v->addWidget(b);
        return b;
    };
    connect(bouton(QStringLiteral("Charger un exemple de photo")), &QToolButton::clicked, this,
            [this] { ChargerExemple(); });
    connect(bouton(QStringLiteral("Charger une photo")), &QToolButton::clicked, this, [this] { ChargerPhoto(); });
    QToolButton* bMenu = bouton(QStringLiteral("Menu"));
    bMenu->setMenu(puVarr);
    bMenu->setPopupMode(QToolButton::InstantPopup);
    connect(bouton(QStringLiteral("Fermer")), &QToolButton::clicked, this, &QWidget::close);
    h->addWidget(panneau);

    // Kept in a member so tests can give a file name without the dialog.
    ChoixFichier = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Charger une photo"), {},
                                            QStringLiteral("Photos (*.jpg *.jpeg)"));
    };
}

QString TVarForm::TexteCompte() const { return VarLab->text(); }
QString TVarForm::TexteInfo() const { return InfoLab->text(); }
QWidget* TVarForm::ImageVarroas() const { return imVarr; }
QWidget* TVarForm::ImageApercu() const { return ImQuad; }
QImage TVarForm::ImageLoupe() const { return ImLoup->pixmap().toImage(); }

void TVarForm::Go(std::function<void(const QString& compte)> editeur)
{
    // A count under way is not dropped without asking.
    if (isVisible() && !SecuPrec(m_comptage)) {
        raise();
        activateWindow();
        return;
    }
    // Forgets any previous photo and marks; the mouse is placed outside the photo until the first
    // move.
    m_comptage.Oublie();
    m_souris = QPoint(-1, -1);
    m_aQuadrillage->setEnabled(true);
    for (QAction* a : m_grilles->actions())
        a->setChecked(a->data().toInt() == m_comptage.Quad);
    InfoLab->setText(Retours("Photo:\r- Charger un exemple\rou\r- la rechercher"));
    VarLab->setText(QStringLiteral("0"));
    imVarr->clear();
    // Shrinks the empty label so no scroll bars remain from an earlier photo.
    imVarr->resize(0, 0);
    ImQuad->clear();
    ImLoup->clear();
    // Replaces any earlier editor; only closeEvent calls it.
    Editeur = std::move(editeur);
    show();
    raise();
    activateWindow();
}

void TVarForm::closeEvent(QCloseEvent* e)
{
    // The count is read before the reset below sets the label back to 0.
    const QString compte = VarLab->text();
    // The editor is moved out and emptied before the call, so it runs once for this opening and
    // anything the callback installs is left in place.
    auto editeur = std::move(Editeur);
    Editeur = {};
    m_comptage.Oublie();
    imVarr->clear();
    ImQuad->clear();
    ImLoup->clear();
    VarLab->setText(QStringLiteral("0"));
    // A count of 0, meaning no mark, is not handed over.
    if (editeur && compte != QLatin1String("0"))
        editeur(compte);
    e->accept();
}

void TVarForm::keyPressEvent(QKeyEvent* e)
{
    // Compared by text, so + and - work from any key that produces those characters.
    if (e->text() == QLatin1String("+"))
        Agrandir();
    else if (e->text() == QLatin1String("-"))
        Reduire();
    else
        QWidget::keyPressEvent(e);
}

bool TVarForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == imVarr) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            // Any button other than the left one opens the menu at the cursor; the press is
            // consumed so the label does nothing more with it.
            if (m->button() != Qt::LeftButton) {
                puVarr->popup(m->globalPosition().toPoint());
                return true;
            }
            if (m_comptage.PhotoChargee()) {
                const QPoint p = m->position().toPoint();
                // Without a loaded photo the left click is swallowed; with one, only a click the
                // counting reports as doing something redraws the pictures and the count.
                if (m_comptage.Clic(p.x(), p.y()) != ClicRien) {
                    ApresComptage();
                }
            }
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            // Position in photo pixels, since the label has the photo's size; the move is not
            // consumed.
            m_souris = static_cast<QMouseEvent*>(e)->position().toPoint();
            MontreLoupe();
        }
    } else if (o == ImQuad && e->type() == QEvent::MouseMove && m_comptage.PhotoChargee()) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        // Each axis maps the pointer's place in the stretched overview to the scroll bar value for
        // the same place in the photo.
        slb->horizontalScrollBar()->setValue(PositionDefilement(p.x(), m_comptage.Pict.width(), ImQuad->width()));
        slb->verticalScrollBar()->setValue(PositionDefilement(p.y(), m_comptage.Pict.height(), ImQuad->height()));
    }
    return QWidget::eventFilter(o, e);
}

void TVarForm::MontreGrande()
{
    if (!m_comptage.PhotoChargee())
        return;
    imVarr->setPixmap(QPixmap::fromImage(m_comptage.Grande));
    // The label takes the picture's size so that the scroll area can scroll over it.
    imVarr->resize(m_comptage.Grande.size());
}

void TVarForm::MontreApercu()
{
    if (!m_comptage.PhotoChargee())
        return;
    ImQuad->setPixmap(QPixmap::fromImage(
        m_comptage.Apercu.scaled(TailleApercu, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TVarForm::MontreLoupe()
{
    // The magnifier is drawn around the last mouse position, given the palette's button colour;
    // when the counting returns a null picture the previous one stays shown.
    const QImage loupe = m_comptage.Loupe(m_souris, TailleLoupe, palette().color(QPalette::Button));
    if (!loupe.isNull())
        ImLoup->setPixmap(QPixmap::fromImage(loupe));
}

void TVarForm::ApresComptage()
{
    MontreGrande();
    MontreApercu();
    // The grid stays as it is while a count is under way.
    m_aQuadrillage->setEnabled(m_comptage.Varr.Vide());
    // The label shows the counting's own total, not a local tally.
    VarLab->setText(QString::number(m_comptage.Compte()));
}

void TVarForm::ApresChargement()
{
    MontreGrande();
    MontreApercu();
    // Until the mouse moves over the photo, the magnifier shows the whole overview.
    ImLoup->setPixmap(QPixmap::fromImage(
        m_comptage.Apercu.scaled(TailleLoupe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The load may have changed Quad, so the checks are set from it again.
    for (QAction* a : m_grilles->actions())
        a->setChecked(a->data().toInt() == m_comptage.Quad);
    m_aQuadrillage->setEnabled(true);
    VarLab->setText(QStringLiteral("0"));
    InfoLab->setText(Retours("Dans la photo de gauche,\rcliquer sur les varroas"));
}

bool TVarForm::ChargeImage(const QString& fichier)
{
    QString erreur;
    if (!m_comptage.ChargeImage(fichier, &erreur)) {
        // On failure the window's pictures and labels are left as they were and false is returned.
        Ui().Message(MsgErreur, QStringLiteral("Impossible de lire la photo \"") + fichier + QStringLiteral("\" :\r")
                                    + erreur);
        return false;
    }
    ApresChargement();
    return true;
}

void TVarForm::ChargerPhoto()
{
    // Nothing happens while an example is being fetched or when SecuPrec returns false.
    if (m_occupe || !SecuPrec(m_comptage))
        return;
    // An empty name, from a cancelled dialog or no chooser, loads nothing.
    const QString fichier = ChoixFichier ? ChoixFichier() : QString();
    if (!fichier.isEmpty())
        ChargeImage(fichier);
}

void TVarForm::ChargerExemple()
{
    if (m_occupe || !SecuPrec(m_comptage))
        return;
    // The transfer keeps the window alive: no second one meanwhile.
    m_occupe = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString fichier = ExemplePhotoLange();
    QApplication::restoreOverrideCursor();
    m_occupe = false;
    // Closed while the transfer ran: nothing more to show.
    if (fichier.isEmpty() || !isVisible())
        return;
    // The example photo is counted on the 3x3 grid (tag 3).
    m_comptage.Quad = 3;
    ChargeImage(fichier);
}

void TVarForm::EnleverTous()
{
    if (!SecuPrec(m_comptage))
        return;
    // Only the marks go; the photo and its grid stay, and the grid menu can be used again.
    m_comptage.EnleveTous();
    VarLab->setText(QStringLiteral("0"));
    MontreGrande();
    MontreApercu();
    m_aQuadrillage->setEnabled(true);
}

void TVarForm::Agrandir()
{
    // The pictures are redrawn only when the counting reports a change.
    if (m_comptage.Agrandir()) {
        MontreGrande();
        MontreLoupe();
    }
}

void TVarForm::Reduire()
{
    if (m_comptage.Reduire()) {
        MontreGrande();
        MontreLoupe();
    }
}

void TVarForm::ChoisitQuadrillage(int divisions)
{
    // The checks then follow Quad, not divisions, so the menu shows whichever grid the counting
    // kept.
    m_comptage.ChoisitQuadrillage(divisions);
    for (QAction* a : m_grilles->actions())
        a->setChecked(a->data().toInt() == m_comptage.Quad);
    MontreGrande();
    MontreApercu();
}
