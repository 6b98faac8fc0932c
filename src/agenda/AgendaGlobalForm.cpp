/*
 * Edits a global agenda source on the right and shows the agenda built from it on the left.
 * Construire passes the source's plain text to ConstruitAgendaGlobal, then either shows the result
 * in the TrbRe view or marks the faulty word in the source. The enabled state of Enregistrer
 * doubles as the "modified" flag that Quitte, closeEvent and Colore read. m_charge is raised
 * around every load or recolouring so that textChanged does not set that flag. Decale rewrites
 * only the changed lines in red, and the source colours come back through a delayed Colore.
 */
#include "agenda/AgendaGlobalForm.h"

#include "agenda/AgendaGlobal.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "core/Fichiers.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shared by the open and save dialogs, so both start on the .rtf sources.
const QString kFiltre = QStringLiteral("Textes (*.rtf);;Tous fichiers (*.*)");
}

TagGlobForm::TagGlobForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Agenda apicole"));
    setObjectName(QStringLiteral("AgendaGlobalForm"));
    m_reAg = new TrbRe(this);
    m_reAg->setReadOnly(true);
    m_reAg->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_source = new QTextEdit(this);
    m_source->setAcceptRichText(false);
    m_source->setFont(QFont(QStringLiteral("Courier New"), 10));

    // Makes a button with its tooltip and wires its click to any callable; the generic f lets each
    // button take its own lambda.
    auto bouton = [this](const QString& t, const QString& aide, auto f) {
        auto* b = new QPushButton(t, this);
        b->setToolTip(aide);
        connect(b, &QPushButton::clicked, this, f);
        return b;
    };
    auto* gauche = new QWidget(this);
    auto* gl = new QVBoxLayout(gauche);
    auto* options = new QHBoxLayout;
    options->addWidget(bouton(QStringLiteral("Construire"), {}, [this] { Construire(); }));
    m_toutes = new QCheckBox(QStringLiteral("Toutes dates"), this);
    m_titre = new QCheckBox(QStringLiteral("Avec titre"), this);
    m_fondBlanc = new QCheckBox(QStringLiteral("Fond blanc"), this);
    m_fondBlanc->setChecked(!TS().TextesSurFondNoir);
    m_couleursResultat = new QCheckBox(QStringLiteral("En couleurs"), this);
    m_couleursResultat->setChecked(true);
    m_exporter = bouton(QStringLiteral("Exporter"), {}, [this] { m_reAg->Exporter(1); });
    m_exporter->setEnabled(false);
    // Either option rebuilds at once, but only when an agenda is already shown, so toggling before
    // the first build builds nothing.
    for (QCheckBox* c : {m_toutes, m_titre})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_reAg->toPlainText().isEmpty())
                Construire();
        });
    // setBGtext takes 0 for white and 1 for black; the redraw keeps the current colour choice.
    // Switching to white also enables Exporter, which is otherwise enabled only by a successful
    // build.
    connect(m_fondBlanc, &QCheckBox::toggled, this, [this](bool blanc) {
        m_reAg->setBGtext(blanc ? 0 : 1);
        m_reAg->Redraw(m_couleursResultat->isChecked());
        if (blanc)
            m_exporter->setEnabled(true);
    });
    connect(m_couleursResultat, &QCheckBox::toggled, this, [this](bool c) { m_reAg->Redraw(c); });
    options->addWidget(m_toutes);
    options->addWidget(m_titre);
    options->addWidget(m_fondBlanc);
    options->addWidget(m_couleursResultat);
    options->addWidget(m_exporter);
    options->addWidget(bouton(QStringLiteral("Imprimer"), {}, [this] { m_reAg->Exporter(3, windowTitle()); }));
    gl->addLayout(options);
    gl->addWidget(m_reAg, 1);

    m_groupe = new QGroupBox(this);
    auto* dl = new QVBoxLayout(m_groupe);
    auto* src = new QGridLayout;
    m_fondNoir = new QCheckBox(QStringLiteral("Fond noir"), this);
    m_fondNoir->setChecked(TS().TextesSurFondNoir);
    m_couleursSource = new QCheckBox(QStringLiteral("En couleurs"), this);
    connect(m_fondNoir, &QCheckBox::toggled, this, [this] {
        FondSource();
        Colore();
    });
    connect(m_couleursSource, &QCheckBox::toggled, this, [this] { Colore(); });
    src->addWidget(m_fondNoir, 0, 0);
    src->addWidget(m_couleursSource, 0, 1);
    src->addWidget(bouton(QStringLiteral("Avancer"), QStringLiteral("Réduire les dates d'une journée"), [this] { Decale(-1); }), 0, 2);
    src->addWidget(bouton(QStringLiteral("Retarder"), QStringLiteral("Augmenter les dates d'une journée"), [this] { Decale(1); }), 0, 3);
    // The selection is checked again against RemplacementPossible (2 to 64 characters without
    // blank); the input starts with the selection itself, and cancelling the input replaces
    // nothing.
    m_remplacer = bouton(QStringLiteral("Remplacer"), {}, [this] {
        const QString quoi = m_source->textCursor().selectedText();
        if (!RemplacementPossible(quoi))
            return;
        QString par = quoi;
        if (!Ui().Saisie(par, QStringLiteral("Texte de remplacement"),
                         QStringLiteral("Indiquer par quoi remplacer\r\"") + quoi + QStringLiteral("\"\rdans tout le texte")))
            return;
        RemplaceDansDocument(*m_source->document(), quoi, par);
    });
    m_remplacer->setEnabled(false);
    src->addWidget(m_remplacer, 0, 4);
    // Quitte runs first, so unsaved changes are offered for saving; choosing Annuler, or a save
    // that fails, stops the open.
    src->addWidget(bouton(QStringLiteral("Ouvrir"), {}, [this] {
        if (!Quitte())
            return;
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir"), DossierSourcesGlobales(), kFiltre);
        if (!f.isEmpty())
            Ouvre(f);
    }), 1, 0);
    // With an empty NomFichier, Enregistre falls back to the save dialog, just as "Enregistrer
    // sous" does with an empty name.
    m_enregistrer = bouton(QStringLiteral("Enregistrer"), {}, [this] { Enregistre(NomFichier); });
    m_enregistrer->setEnabled(false);
    src->addWidget(m_enregistrer, 1, 1);
    src->addWidget(bouton(QStringLiteral("Enregistrer sous"), {}, [this] { Enregistre({}); }), 1, 2);
    // Gives the window the parent's top and height while keeping its own x and width.
    src->addWidget(bouton(QStringLiteral("Hauteur"), {}, [this] {
        if (QWidget* p = parentWidget()) {
            const QRect g = p->frameGeometry();
            setGeometry(x(), g.top(), width(), g.height());
        }
    }), 1, 3);
    src->addWidget(bouton(QStringLiteral("&Aide"), {}, [] { Fenetre::Aide(QStringLiteral("AgendaGlobal")); }), 1, 4);
    dl->addLayout(src);
    dl->addWidget(m_source, 1);

    // Only user edits mark the source modified; loads, the example and recolouring run with
    // m_charge set. Decale's rewrites also pass here and enable saving.
    connect(m_source, &QTextEdit::textChanged, this, [this] {
        if (!m_charge)
            m_enregistrer->setEnabled(true);
    });
    connect(m_source, &QTextEdit::cursorPositionChanged, this, [this] { Position(); });
    connect(m_source, &QTextEdit::selectionChanged, this, [this] {
        const QString s = m_source->textCursor().selectedText();
        m_remplacer->setEnabled(RemplacementPossible(s));
        m_remplacer->setToolTip(QStringLiteral("Remplacer \"") + s + QStringLiteral("\" dans tout le texte"));
    });
    m_source->installEventFilter(this);

    auto* split = new QSplitter(this);
    split->addWidget(gauche);
    split->addWidget(m_groupe);
    auto* l = new QVBoxLayout(this);
    l->addWidget(split);
    resize(1100, 700);
    // The initial checkbox states were set before their toggled handlers were connected, so the
    // backgrounds must be applied here by hand.
    m_reAg->setBGtext(m_fondBlanc->isChecked() ? 0 : 1);
    FondSource();
    Position();
}

void TagGlobForm::FondSource()
{
    // Black background with cyan text, or otherwise the window's button colours.
    QPalette p = m_source->palette();
    if (m_fondNoir->isChecked()) {
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::cyan);
    } else {
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        p.setColor(QPalette::Text, palette().color(QPalette::ButtonText));
    }
    m_source->setPalette(p);
}

void TagGlobForm::Position()
{
    const QTextCursor c = m_source->textCursor();
    // blockNumber and positionInBlock are 0-based; the title shows them 1-based.
    m_groupe->setTitle(QStringLiteral(" Source Ligne: %1  Colonne: %2 ").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TagGlobForm::Colore()
{
    // Recolouring changes formats and emits textChanged; m_charge keeps that from enabling
    // Enregistrer, and its previous state is put back so a modified source stays modified.
    m_charge = true;
    const bool modifie = m_enregistrer->isEnabled();
    ColoreSource(*m_source->document(), m_couleursSource->isChecked(), m_fondNoir->isChecked());
    m_enregistrer->setEnabled(modifie);
    m_charge = false;
}

void TagGlobForm::Go()
{
    show();
    raise();
    // An already loaded file or any text in the source is kept; the window is only brought
    // forward.
    if (!NomFichier.isEmpty() || !m_source->toPlainText().isEmpty())
        return;
    const QString dernier = CheminLocal(TS().DernierAgendaGlobal);
    if (dernier.isEmpty() || !Ouvre(dernier)) {
        // Used when there is no remembered source or it cannot be read; m_charge keeps the example
        // from counting as a modification. setChecked only recolours when the state actually
        // changes, hence the explicit Colore.
        m_charge = true;
        m_source->setPlainText(ExempleSourceGlobale());
        m_charge = false;
        m_couleursSource->setChecked(true);
        Colore();
    }
}

bool TagGlobForm::Ouvre(const QString& chemin)
{
    m_charge = true;
    // m_charge is cleared whatever the result. On failure, NomFichier and the remembered path stay
    // as they were.
    const bool ok = LitSource(chemin, *m_source->document());
    m_charge = false;
    if (!ok)
        return false;
    NomFichier = chemin;
    TS().DernierAgendaGlobal = chemin;
    SauveConfig();
    // The checkbox follows whether the file carries formatting; signals are blocked so the toggle
    // does not recolour or strip the colours just read.
    m_couleursSource->blockSignals(true);
    m_couleursSource->setChecked(DocumentColore(*m_source->document()));
    m_couleursSource->blockSignals(false);
    m_enregistrer->setEnabled(false);
    return true;
}

bool TagGlobForm::Enregistre(QString chemin)
{
    // chemin is taken by value because EcritSource may give it the ".rtf" extension, and
    // NomFichier then keeps the name actually written. An empty name opens the dialog, and a
    // cancelled dialog returns false.
    if (chemin.isEmpty())
        chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer sous"), DossierSourcesGlobales(), kFiltre);
    if (chemin.isEmpty())
        return false;
    if (!EcritSource(chemin, *m_source->document())) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + chemin);
        return false;
    }
    NomFichier = chemin;
    TS().DernierAgendaGlobal = chemin;
    SauveConfig();
    m_enregistrer->setEnabled(false);
    return true;
}

bool TagGlobForm::Construire()
{
    m_reAg->clear();
    // Clears the previous result and the highlight of a previous error before building.
    m_source->setExtraSelections({});
    // The caption uses the name without its last extension, e.g. "ete.2025.rtf" gives "ete.2025",
    // or "exemple" when the source was never saved.
    const QString nom = NomFichier.isEmpty() ? QStringLiteral("exemple") : QFileInfo(NomFichier).completeBaseName();
    const TAgendaGlobal r = ConstruitAgendaGlobal(m_source->toPlainText(), nom, m_toutes->isChecked(), m_titre->isChecked());
    if (!r.ok) {
        if (!r.texte.isEmpty())
            m_reAg->SetText(r.texte, true);
        if (r.ligneErreur > 0) {
            // ligneErreur is 1-based and blocks are 0-based. If the word is not found (debut is
            // -1), qMax makes the orange mark start at the line's beginning, with the word's
            // length.
            const QTextBlock b = m_source->document()->findBlockByNumber(r.ligneErreur - 1);
            QTextCursor c(b);
            const int debut = b.text().indexOf(r.motErreur);
            c.setPosition(b.position() + qMax(0, debut));
            c.setPosition(b.position() + qMax(0, debut) + r.motErreur.size(), QTextCursor::KeepAnchor);
            QTextEdit::ExtraSelection sel;
            sel.cursor = c;
            sel.format.setBackground(QColor(224, 112, 0));
            m_source->setExtraSelections({sel});
            m_source->setTextCursor(c);
            // cursorRect is in viewport coordinates. With the line at 400 px and a 15 px font, y
            // is 370, and scrolling by 370 leaves the error two text lines below the top.
            const int y = m_source->cursorRect().top() - 2 * m_source->fontMetrics().height();
            m_source->verticalScrollBar()->setValue(m_source->verticalScrollBar()->value() + y);
        }
        return false;
    }
    setWindowTitle(r.titre);
    m_reAg->SetText(r.texte, m_couleursResultat->isChecked());
    m_exporter->setEnabled(true);
    return true;
}

bool TagGlobForm::Decale(int tag)
{
    // Works on the plain text from the caret's line; on false the document is untouched and
    // DecaleOffsets has already shown the error.
    QString texte = m_source->toPlainText();
    if (!DecaleOffsets(texte, m_source->textCursor().blockNumber(), tag))
        return false;
    // Line by line, so that the formats of the lines kept stay.
    const QStringList lignes = texte.split(u'\n');
    // One edit block makes the whole shift a single undo step.
    QTextCursor c(m_source->document());
    c.beginEditBlock();
    for (int i = 0; i < lignes.size(); ++i) {
        const QTextBlock b = m_source->document()->findBlockByNumber(i);
        if (!b.isValid() || b.text() == lignes[i])
            continue;
        QTextCursor l(b);
        l.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(QColor(255, 0, 0));
        l.insertText(lignes[i], f);
    }
    c.endEditBlock();
    // The red marks stay until the delayed recolouring replaces them, one second later, with the
    // source colours.
    if (m_couleursSource->isChecked()) {
        Ui().Status(QStringLiteral("Les lignes modifiées sont en rouge. Attendre..."));
        QTimer::singleShot(1000, this, [this] { Colore(); });
    }
    return true;
}

bool TagGlobForm::Quitte()
{
    // Nothing modified means nothing to ask about, so callers may go on.
    if (!m_enregistrer->isEnabled())
        return true;
    const int r = Ui().Message(MsgQuestionAnnuler, QStringLiteral("Sauver le texte en cours ?"));
    if (r == RepAnnuler)
        return false;
    // Oui returns the save's result, which is false when the dialog is cancelled or writing fails.
    // Non drops the modified flag so the question is not asked again.
    if (r == RepOui)
        return Enregistre(NomFichier);
    m_enregistrer->setEnabled(false);
    return true;
}

void TagGlobForm::closeEvent(QCloseEvent* e)
{
    // An unsaved source whose question was cancelled, or whose save failed, keeps the window open.
    if (!Quitte()) {
        e->ignore();
        return;
    }
    if (!NomFichier.isEmpty()) {
        TS().DernierAgendaGlobal = NomFichier;
        SauveConfig();
    }
    e->accept();
}

bool TagGlobForm::eventFilter(QObject* o, QEvent* e)
{
    // Acts only while the source is coloured. Return or Enter, Backspace at a line's start, and
    // any Delete can make or join lines; the 100 ms delay lets the editor apply the key before
    // Colore runs. The event is always passed on.
    if (o == m_source && e->type() == QEvent::KeyPress && m_couleursSource->isChecked()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool debut = m_source->textCursor().positionInBlock() == 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() == Qt::Key_Backspace && debut)
            || k->key() == Qt::Key_Delete)
            QTimer::singleShot(100, this, [this] { Colore(); });
    }
    return QWidget::eventFilter(o, e);
}
