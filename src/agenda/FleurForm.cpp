/*
 * Shows flowering data in one TrbRe view. The view is either the plant list, editable and saved
 * back to FichierPlantes (m_liste true), or a read-only view by plant, month, year or all years.
 * m_liste is cleared around every SetText, so textChanged enables Sauvegarder only for edits of
 * the list. The plant menus are rebuilt each time they open, and the years menu is built once, on
 * the first Go.
 */
#include "agenda/FleurForm.h"

#include "agenda/Agenda.h"
#include "agenda/Flore.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "platform/Plateforme.h"
#include "reports/RichTextView.h"
#include "settings/Dossiers.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QMenu>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFleurForm::TFleurForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Floraisons et miélées"));
    setObjectName(QStringLiteral("FleurForm"));
    m_vue = new TrbRe(this);
    auto* barre = new QToolBar(this);
    // Toolbar items are laid out from the right.
    barre->setLayoutDirection(Qt::RightToLeft);
    auto deroulant = [this, barre](const QString& aide, QMenu* menu) {
        auto* b = new QToolButton(this);
        b->setText(aide);
        b->setToolTip(aide);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        barre->addWidget(b);
        return b;
    };
    auto* constater = new QMenu(this);
    // Each opening refills the menu from ListePlantes, so it follows the current list.
    connect(constater, &QMenu::aboutToShow, this, [constater] {
        constater->clear();
        RemplitMenuPlantes(constater, [](const QString& c) { NoteFloraison(c); });
    });
    auto* chercher = new QMenu(this);
    connect(chercher, &QMenu::aboutToShow, this, [this, chercher] {
        chercher->clear();
        RemplitMenuPlantes(chercher, [this](const QString& c) { Montre(VuePlante(c)); });
    });
    m_annees = new QMenu(this);
    auto* mois = new QMenu(this);
    for (int m = 1; m <= 12; ++m)
        mois->addAction(NomMois(m), this, [this, m] { Montre(VueMois(m)); });
    deroulant(QStringLiteral("Constater une floraison"), constater);
    deroulant(QStringLiteral("Voir les floraisons par année"), m_annees);
    deroulant(QStringLiteral("Chercher les floraisons d'une plante"), chercher);
    deroulant(QStringLiteral("Floraisons au mois de ..."), mois);
    barre->addAction(QStringLiteral("Charger la liste des plantes"), this, [this] { ChargeListe(); });
    m_couleur = barre->addAction(QStringLiteral("Définir la couleur du pollen"), this, [this] { DefinitCouleur(); });
    m_couleur->setEnabled(false);
    m_sauver = barre->addAction(QStringLiteral("Sauvegarder la liste"), this, [this] { SauveListe(); });
    m_sauver->setEnabled(false);
    barre->addAction(QStringLiteral("Exporter HTML vers le navigateur"), this,
                     [this] { m_vue->Exporter(2, RacineDonnees() + QStringLiteral("Fleurs.htm")); });
    barre->addAction(QStringLiteral("Exporter RTF"), this, [this] { m_vue->Exporter(1); });
    barre->addAction(QStringLiteral("Imprimer"), this,
                     [this] { m_vue->Exporter(3, QStringLiteral("Tavorin: Calendrier floral")); });
    barre->addAction(QStringLiteral("Fermer"), this, [this] { close(); });
    // Only edits of the shown, editable list count as unsaved changes.
    connect(m_vue, &QTextEdit::textChanged, this, [this] {
        if (m_liste && !m_vue->isReadOnly())
            m_sauver->setEnabled(true);
    });
    connect(m_vue, &QTextEdit::cursorPositionChanged, this, [this] {
        const QString l = m_vue->textCursor().block().text();
        // The colour action is offered only in the editable list, on a line of at least 6
        // characters that starts with a space.
        m_couleur->setEnabled(m_liste && !m_vue->isReadOnly() && l.size() >= 6 && l.startsWith(u' '));
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(barre);
    l->addWidget(m_vue, 1);
    resize(700, 600);
}

void TFleurForm::RemplitMenuPlantes(QMenu* menu, const std::function<void(const QString&)>& choisi)
{
    for (const TCategorieFleurs& c : ListePlantes()) {
        QMenu* sous = menu->addMenu(c.nom);
        for (const QString& p : c.plantes) {
            QAction* a = sous->addAction(p);
            // choisi and the plant name are copied into the slot; the menu is its context object.
            QObject::connect(a, &QAction::triggered, menu, [choisi, p] { choisi(p); });
        }
    }
}

void TFleurForm::RemplitAnnees()
{
    // Built only once per window, so a year file created later does not appear.
    if (m_anneesFaites)
        return;
    m_anneesFaites = true;
    m_annees->addAction(QStringLiteral("&Toutes"), this, [this] { Montre(VueToutes()); });
    const int c = AnneeCourante();
    // Looks at the current year and the four before. Each existing year goes before the first
    // entry, so the menu ends up as, e.g., c-2, c, then "Toutes".
    for (int a = c; a >= c - 4; --a) {
        if (!QFile::exists(FichierFloraisons(a)))
            continue;
        auto* act = new QAction(QString::number(a), m_annees);
        connect(act, &QAction::triggered, this, [this, a] { Montre(VueAnnee(a)); });
        m_annees->insertAction(m_annees->actions().value(0), act);
    }
}

void TFleurForm::Go()
{
    if (QWidget* p = parentWidget()) {
        const QRect g = p->frameGeometry();
        // Takes the parent's top and height while keeping its own x and width.
        move(x(), g.top());
        resize(width(), g.height());
    }
    RemplitAnnees();
    show();
    raise();
    // Every Go reloads the list from its file and clears Sauvegarder.
    ChargeListe();
}

void TFleurForm::Montre(const QString& texte)
{
    // m_liste is cleared before SetText, so the read-only view is never counted as an edit of the
    // list.
    m_liste = false;
    m_vue->setReadOnly(true);
    m_couleur->setEnabled(false);
    m_vue->SetText(texte, true);
}

void TFleurForm::ChargeListe()
{
    QString t;
    // The result of the read is not checked.
    LitFichierTexte(FichierPlantes(), t);
    m_liste = false;
    m_vue->setReadOnly(false);
    m_vue->SetText(t, true);
    m_sauver->setEnabled(false);
    m_liste = true;
}

bool TFleurForm::SauveListe()
{
    if (!EcritFichierTexte(FichierPlantes(), m_vue->GetText())) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + FichierPlantes());
        return false;
    }
    m_sauver->setEnabled(false);
    return true;
}

void TFleurForm::DefinitCouleur()
{
    // Cancelling the dialog gives an invalid colour and changes nothing.
    const QColor c = QColorDialog::getColor(Qt::yellow, this, QStringLiteral("Couleur du pollen"));
    if (!c.isValid())
        return;
    QTextCursor cur = m_vue->textCursor();
    cur.select(QTextCursor::BlockUnderCursor);
    QTextCursor ligne(cur.block());
    ligne.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QString nouvelle = LigneAvecCouleur(ligne.block().text(), DepuisQColor(c));
    // The text is split on CR LF so that index n matches the caret's block number; the n < size
    // check covers a shorter split.
    QStringList lignes = m_vue->GetText().split(QStringLiteral("\r\n"));
    const int n = cur.block().blockNumber();
    if (n < lignes.size())
        lignes[n] = nouvelle;
    // The rebuilt text is set with m_liste cleared, then Sauvegarder is enabled explicitly because
    // textChanged was ignored.
    m_liste = false;
    m_vue->SetText(lignes.join(QStringLiteral("\r\n")), true);
    m_liste = true;
    m_sauver->setEnabled(true);
}

void TFleurForm::closeEvent(QCloseEvent* e)
{
    // Answers other than Oui discard the edits, and the window closes even if saving fails.
    if (m_sauver->isEnabled()
        && Ui().Message(MsgQuestion, QStringLiteral("Sauver la liste des plantes mélifères ?")) == RepOui)
        SauveListe();
    e->accept();
}
