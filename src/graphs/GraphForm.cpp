/*
 * Shows one year's weight graph (Q 0) or daily varroa-fall graph (Q 1) for a comma-separated list
 * of hives. The picture, the side text and the state of every menu come from the TGraphe m_g. Go
 * must run first: it sets Q, the options, the hive list and the year menu, then shows the window.
 * Each option change writes into m_g and calls DrawAll, which redraws m_g, then updates the title,
 * the side text and the stretched label. Mouse moves over the label are scaled to picture
 * coordinates for Survol. closeEvent writes the options and the test list back to the settings.
 */
#include "graphs/GraphForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TGraphForm::TGraphForm(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowFlag(Qt::Window);
    resize(1000, 520);
    // Read here so that m_g has options before the first Go; Go reads them again each time it
    // opens afresh.
    m_g.options = LitOptionsGraphe(TS().OptionsGraphiques);

    auto* barre = addToolBar(QStringLiteral("Graphe"));
    barre->setMovable(false);
    // Each menu gets a tool button that opens it on a single click instead of a split button.
    auto bouton = [barre](const QString& texte, QMenu* menu) {
        auto* b = new QToolButton(barre);
        b->setText(texte);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        barre->addWidget(b);
    };
    m_menuAnnee = new QMenu(this);
    bouton(QStringLiteral("Année"), m_menuAnnee);

    auto* options = new QMenu(this);
    m_menuEchelle = options->addMenu(QStringLiteral("Poids maximum"));
    auto* groupe = new QActionGroup(this);
    const QStringList echelles{QStringLiteral("80 kg"), QStringLiteral("40 kg"), QStringLiteral("20 kg"), QStringLiteral("10 kg")};
    for (int i = 0; i < 4; ++i) {
        // Menu position i gives decR i - 1, so "80 kg" is decR -1 (5 px per kg over 400 px) and
        // "10 kg" is decR 2 (40 px per kg); the same value goes in data so Go can check the
        // matching entry.
        QAction* a = m_menuEchelle->addAction(echelles.at(i), this, [this, i] { ChoisitEchelle(i - 1); });
        a->setCheckable(true);
        a->setData(i - 1);
        groupe->addAction(a);
    }
    // All four check actions share one handler that copies every check state back into the
    // options, so these actions must all exist before any of them is toggled; "Relier" writes the
    // flag of the current kind only (weights or falls).
    auto coche = [this, options](const QString& texte) {
        QAction* a = options->addAction(texte);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this] {
            m_g.options.demie = m_aDemie->isChecked();
            (m_g.Q == 0 ? m_g.options.relierPoids : m_g.options.relierChutes) = m_aRelier->isChecked();
            m_g.options.limiteTolerable = m_aTolerable->isChecked();
            m_g.options.limites = m_aLimites->isChecked();
            DrawAll();
        });
        return a;
    };
    m_aDemie = coche(QStringLiteral("Demie pesée"));
    m_aRelier = coche(QStringLiteral("Relier les points"));
    m_aTolerable = coche(QStringLiteral("Voir limite tolérable"));
    m_aTolerable->setToolTip(QStringLiteral(
        "Limite pertinente hors traitement seulement (au moins 2 à 3 semaines après la fin du traitement)"));
    // QMenu shows action tooltips only when asked, which the "limite tolérable" hint needs.
    options->setToolTipsVisible(true);
    m_aLimites = coche(QStringLiteral("Voir limites"));
    bouton(QStringLiteral("Options"), options);

    barre->addAction(QStringLiteral("Couleur de fond"), this, [this] {
        const QColor c = QColorDialog::getColor(VersQColor(m_g.fond), this);
        if (c.isValid()) {
            m_g.fond = DepuisQColor(c);
            DrawAll();
        }
    });
    // Zoom only resizes the window by 1.5 either way; m_zoom is also given to Statut, which then
    // omits hive and event identification.
    m_aZoom = barre->addAction(QStringLiteral("Agrandir"), this, [this] {
        m_zoom = !m_zoom;
        resize(m_zoom ? size() * 1.5 : size() / 1.5);
        m_aZoom->setText(m_zoom ? QStringLiteral("Réduire") : QStringLiteral("Agrandir"));
    });
    QAction* aCopier = barre->addAction(QStringLiteral("Copier"), this, [this] { Copier(); });
    aCopier->setToolTip(QStringLiteral("Vers presse-papier"));
    auto* imprimer = new QMenu(this);
    imprimer->addAction(QStringLiteral("Le graphe"), this, [this] {
        // Imprime is set from outside and may be empty; the status message shows anyway.
        if (Imprime)
            Imprime(m_g.image);
        statusBar()->showMessage(QStringLiteral("Image envoyée vers l'imprimante"), 4000);
    });
    imprimer->addAction(QStringLiteral("Le texte"), this, [this] {
        QPrinter printer;
        QPrintDialog dialogue(&printer, this);
        if (dialogue.exec() == QDialog::Accepted) {
            QTextDocument doc;
            doc.setPlainText(m_texte->toPlainText());
            doc.print(&printer);
        }
    });
    bouton(QStringLiteral("Imprimer"), imprimer);
    barre->addAction(QStringLiteral("Aide"), this, [] { Fenetre::Aide(QStringLiteral("Graphiques")); });
    barre->addAction(QStringLiteral("Fermer"), this, &QWidget::close);
    barre->addSeparator();
    auto* plus = new QToolButton(barre);
    plus->setText(QStringLiteral("+"));
    plus->setToolTip(QStringLiteral("Ajouter la ruche courante"));
    // Calls Go with the current kind, so on a visible window this only appends the current hive to
    // the list.
    connect(plus, &QToolButton::clicked, this, [this] {
        TOBox* doc = Document ? Document() : nullptr;
        if (doc && doc->FCour)
            Go(m_g.Q, doc->FCour);
    });
    barre->addWidget(plus);
    barre->addWidget(new QLabel(QStringLiteral(" Ruches "), barre));
    m_liste = new QLineEdit(barre);
    m_liste->setMinimumWidth(200);
    // The filter refuses typing when the list comes from a weighing-station file.
    m_liste->installEventFilter(this);
    connect(m_liste, &QLineEdit::editingFinished, this, [this] { ListeEditee(); });
    barre->addWidget(m_liste);
    m_ruche = new QToolButton(barre);
    m_ruche->setAutoRaise(false);
    barre->addWidget(m_ruche);

    auto* split = new QSplitter(this);
    m_image = new QLabel(split);
    // The pixmap is stretched to the label, so eventFilter must rescale mouse positions back to
    // picture coordinates.
    m_image->setScaledContents(true);
    m_image->setMinimumSize(375, 210);
    m_image->setMouseTracking(true);
    m_image->installEventFilter(this);
    m_texte = new QPlainTextEdit(split);
    m_texte->setReadOnly(true);
    // The graph takes four parts of the width for one part of text.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    setCentralWidget(split);
    m_statut = new QLabel(this);
    statusBar()->addWidget(m_statut, 1);
}

TFigure* TGraphForm::Cherche(const QString& nom) const
{
    TOBox* doc = Document ? Document() : nullptr;
    return doc ? doc->Ruches.GetByName(nom) : nullptr;
}

QString TGraphForm::Liste() const { return m_liste->text(); }
QString TGraphForm::TexteStatut() const { return m_statut->text(); }
QString TGraphForm::TexteCote() const { return m_texte->toPlainText(); }
QString TGraphForm::RucheBouton() const { return m_ruche->text(); }

void TGraphForm::Go(int quoi, TFigure* Fig)
{
    // Same kind, window already shown: the hive is appended unless the list is read-only (file) or
    // already names it; year, options and file stay as they are.
    if (isVisible() && Fig && quoi == m_g.Q) {
        QStringList noms = m_liste->text().split(u',', Qt::SkipEmptyParts);
        if (!m_liste->isReadOnly() && !noms.contains(Fig->NomR)) {
            noms << Fig->NomR;
            m_liste->setText(noms.join(u','));
        }
        DrawAll();
        raise();
        return;
    }
    // Otherwise everything is reset: kind, options, current year, weight limits, file and list.
    m_g.Q = quoi;
    m_g.options = LitOptionsGraphe(TS().OptionsGraphiques);
    m_g.anSurv = AnCourant();
    m_g.anCourant = AnCourantComplet();
    m_g.PoidsSuffisant = TS().PoidsSuffisant;
    m_g.PoidsMinimum = TS().PoidsMinimum;
    m_uneRuche = Fig != nullptr;
    m_g.slScales.clear();
    m_fichier.clear();
    m_liste->setReadOnly(false);
    // A relative station path is taken under the data root; a missing file is ignored and the
    // visits are used instead.
    if (quoi == 0 && !TS().SourcePoids.isEmpty()) {
        QString chemin = TS().SourcePoids;
        if (QFileInfo(chemin).isRelative())
            chemin = RacineDonnees() + chemin;
        if (QFileInfo::exists(chemin)) {
            m_g.slScales = LitSourcePoids(chemin);
            m_fichier = chemin;
        }
    }
    // The list comes from, in order: the file's header line (then read-only), the given hive, or
    // the saved test list with "?" removed, which closeEvent stores for an empty list.
    QString liste;
    if (!m_fichier.isEmpty()) {
        liste = RuchesDeSourcePoids(m_g.slScales);
        m_liste->setReadOnly(true);
    } else if (Fig) {
        liste = Fig->NomR;
    } else {
        QStringList noms = TS().RuchesEnTest.split(u',', Qt::SkipEmptyParts);
        noms.removeAll(QStringLiteral("?"));
        liste = noms.join(u',');
    }
    m_liste->setText(liste);
    {
        // Blocked so that setting the four checks does not run the shared handler, which would
        // redraw once per action.
        const QSignalBlocker b1(m_aDemie), b2(m_aRelier), b3(m_aTolerable), b4(m_aLimites);
        m_aDemie->setChecked(m_g.options.demie);
        m_aRelier->setChecked(quoi == 0 ? m_g.options.relierPoids : m_g.options.relierChutes);
        m_aTolerable->setChecked(m_g.options.limiteTolerable);
        m_aLimites->setChecked(m_g.options.limites);
    }
    // Half weighing, limits and scale apply to weights only; the tolerable curve applies to falls
    // only.
    m_aDemie->setVisible(quoi == 0);
    m_aLimites->setVisible(quoi == 0);
    m_aTolerable->setVisible(quoi == 1);
    m_menuEchelle->menuAction()->setVisible(quoi == 0);
    for (QAction* a : m_menuEchelle->actions())
        a->setChecked(a->data().toInt() == m_g.options.decR);
    m_menuAnnee->clear();
    const int an = AnCourantComplet();
    // Five years down from the current one (one only up to 2003); a click passes the two-digit
    // year, e.g. 2022 gives AnneeClick(22).
    for (int y = an; y >= (an > 2003 ? an - 4 : an); --y) {
        QPixmap pastille(12, 12);
        pastille.fill(VersQColor(CouleurAnnee(y)));
        m_menuAnnee->addAction(QIcon(pastille), QString::number(y), this, [this, y] { AnneeClick(y - 2000); });
    }
    // Shown before drawing so that DrawAll sees the window visible, which the weight limit lines
    // need.
    show();
    raise();
    DrawAll();
}

void TGraphForm::AnneeClick(int anSurv)
{
    m_g.anSurv = anSurv;
    DrawAll();
}

void TGraphForm::ChoisitEchelle(int decR)
{
    m_g.options.decR = decR;
    DrawAll();
}

void TGraphForm::SetCaption()
{
    TOBox* doc = Document ? Document() : nullptr;
    const QString ruches = m_liste->text();
    // anSurv is padded to two digits after "20", e.g. 5 gives "2005".
    QString t = u'"' + (doc ? doc->Nom : QString()) + QStringLiteral("\" en 20")
                + QStringLiteral("%1").arg(m_g.anSurv, 2, 10, QLatin1Char('0')) + QStringLiteral(": ");
    t += m_g.Q == 0 ? QStringLiteral("Poids de ") + ruches + QStringLiteral(" en kg")
                    : QStringLiteral("Chutes journalières de varroas dans ") + ruches;
    setWindowTitle(t);
}

void TGraphForm::DrawAll()
{
    // TGraphe cannot see the window; Grille draws the weight limits only when this flag is set.
    m_g.visible = isVisible();
    m_g.DrawAll(m_liste->text(), [this](const QString& n) { return Cherche(n); });
    SetCaption();
    // m_g inserts each line at the front, so the side text runs newest-inserted first.
    m_texte->setPlainText(m_g.texte.join(u'\n'));
    Affiche();
}

void TGraphForm::Affiche()
{
    m_image->setPixmap(QPixmap::fromImage(m_g.image));
}

void TGraphForm::ListeEditee()
{
    if (m_liste->isReadOnly())
        return;
    DrawAll();
}

void TGraphForm::Copier()
{
    QApplication::clipboard()->setImage(m_g.image);
    statusBar()->showMessage(QStringLiteral("Image copiée dans le presse papier"), 4000);
}

void TGraphForm::Survol(int x, int y)
{
    // x and y are picture coordinates; the status text comes from the colours already painted in
    // m_g.image.
    const StatutGraphe s = m_g.Statut(x, y, m_zoom, [this](const QString& n) { return Cherche(n); });
    m_statut->setText(s.texte);
    // A rank above 0 means a hive curve lies under the pointer: the button takes its name and
    // colour, with contrasting ink, and the hive becomes the document's current one; otherwise the
    // button keeps the last hive.
    if (s.rang > 0) {
        m_ruche->setText(s.ruche);
        const QColor fond = VersQColor(s.couleur);
        const QColor encre = VersQColor(Contraste(s.couleur));
        m_ruche->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; }")
                                   .arg(fond.name(), encre.name()));
        if (TFigure* F = Cherche(s.ruche))
            if (TOBox* doc = Document ? Document() : nullptr)
                doc->SetFCour(F);
    }
}

bool TGraphForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_image && e->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // qMax avoids dividing by zero for a collapsed label; e.g. a label twice the picture width
        // maps x 300 to 150.
        const int w = qMax(1, m_image->width()), h = qMax(1, m_image->height());
        Survol(int(m->position().x()) * LargeurGraphe / w, int(m->position().y()) * HauteurGraphe / h);
    } else if (o == m_liste && e->type() == QEvent::KeyPress && !m_fichier.isEmpty()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            Ui().Message(MsgInformation, QStringLiteral("Impossible de modifier la liste des ruches définie dans\r\"")
                                             + m_fichier + u'"');
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void TGraphForm::closeEvent(QCloseEvent* e)
{
    // Only the bits of this kind are rewritten; the other kind's "relier" bit and unknown bits of
    // the word are kept.
    TS().OptionsGraphiques = EcritOptionsGraphe(TS().OptionsGraphiques, m_g.options, m_g.Q);
    // The list is kept only when it was the test list (no single hive, no file); an empty one is
    // saved as "?".
    if (!m_uneRuche && m_fichier.isEmpty())
        TS().RuchesEnTest = m_liste->text().isEmpty() ? QStringLiteral("?") : m_liste->text();
    QMainWindow::closeEvent(e);
}
