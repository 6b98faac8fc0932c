/*
 * Builds a small floating tool window that shows text about the current hive of the document
 * returned by the Document callback. Go asks RemplitInfos for the text of the chosen kind, keeps
 * it in m_contenu, puts it in the read-only TrbRe zone, then sizes, shows and places the window.
 * Suit runs Go again with the last kind while the window is open. In add mode the text already
 * shown is passed back to RemplitInfos as the starting content. The toolbar copies, exports or
 * prints the zone, or closes the window.
 */
#include "hives/InfosForm.h"

#include "hives/Informations.h"
#include "model/OBox.h"
#include "reports/RichTextView.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

TInfosForm::TInfosForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("InfosForm"));
    setWindowTitle(QStringLiteral("Information"));
    // 200 of 255 gives about 0.78 opacity, so the apiary stays partly visible underneath.
    setWindowOpacity(200.0 / 255.0);
    auto* barre = new QToolBar(this);
    barre->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_ajout = barre->addAction(QStringLiteral("&Mode ajout"));
    m_ajout->setCheckable(true);
    m_ajout->setToolTip(QStringLiteral("Ajouter les infos en déplaçant le pointeur sur d'autres ruches"));
    m_copier = barre->addAction(QStringLiteral("&Copier"));
    m_copier->setToolTip(QStringLiteral("Dans le presse-papier"));
    m_exporter = barre->addAction(QStringLiteral("&Exporter"));
    m_exporter->setToolTip(QStringLiteral("Ouvrir avec WordPad"));
    m_imprimer = barre->addAction(QStringLiteral("&Imprimer"));
    m_ok = barre->addAction(QStringLiteral("&Ok"));
    m_zone = new TrbRe(this);
    m_zone->setReadOnly(true);
    m_zone->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barre);
    l->addWidget(m_zone);
    // The copy action passes 0 to Exporter and the export action passes 1.
    connect(m_copier, &QAction::triggered, this, [this] { m_zone->Exporter(0); });
    connect(m_exporter, &QAction::triggered, this, [this] { m_zone->Exporter(1); });
    connect(m_imprimer, &QAction::triggered, this, [this] { Imprime(); });
    connect(m_ok, &QAction::triggered, this, &QWidget::close);
    resize(480, 300);
}

void TInfosForm::Go(int quoi)
{
    // Nothing happens while no Document callback is set or no hive is current.
    TOBox* doc = Document ? Document() : nullptr;
    if (!doc || !doc->FCour)
        return;
    // A hive without attributes leaves the window as it was.
    if (quoi == InfosAttributs && CorpsInfos(quoi, *doc->FCour).isEmpty())
        return;
    // Quoi is stored before the change test, so Suit keeps the last kind asked for even when the
    // text did not change.
    Quoi = quoi;
    // Add mode applies only to a window already on screen; a hidden window always starts from
    // empty text.
    const bool ajout = m_ajout->isChecked() && isVisible();
    bool change = false;
    const QString contenu = RemplitInfos(quoi, *doc->FCour, doc->Nom, ajout ? m_contenu : QString(), ajout, &change);
    // RemplitInfos reports through change whether there is anything new; if not, the text and size
    // stay as they are.
    if (!change)
        return;
    m_contenu = contenu;
    m_zone->SetText(m_contenu, true);

    // 16 pixels a line, within the screen.
    int hauteur = 16 * LignesInfos(m_contenu) + 100;
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ecran)
        hauteur = qMin(hauteur, ecran->availableGeometry().height() - 40);
    resize(width(), hauteur);
    if (isVisible()) {
        raise();
    } else {
        show();
        // Statut gets code 99 only the first time the window is shown.
        if (!m_dejaMontree && Statut)
            Statut(99, QStringLiteral("l'") + windowTitle());
        m_dejaMontree = true;
    }
    if (QWidget* principale = parentWidget()) {
        const QRect g = principale->geometry();
        // The window keeps its x and lines its bottom up 40 pixels above the parent's bottom edge,
        // never going above 0.
        move(x(), qMax(0, g.top() + g.height() - frameGeometry().height() - 40));
    }
    m_zone->setCursorWidth(0);
}

void TInfosForm::Suit()
{
    if (isVisible())
        Go(Quoi);
}

void TInfosForm::Imprime()
{
    QPrinter printer;
    QPrintDialog dialogue(&printer, this);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    // Printing uses a separate QTextDocument built from the zone's HTML and names the job after
    // the current Quoi.
    QTextDocument doc;
    doc.setHtml(m_zone->HtmlText());
    printer.setDocName(TitreImpressionInfos(Quoi));
    doc.print(&printer);
}
