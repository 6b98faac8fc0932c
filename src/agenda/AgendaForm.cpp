/*
 * Window for the personal agenda: the laid agenda is shown in a TrbRe view above, and the action
 * list is edited in a plain text box below, both in Courier New. Every button works through one
 * TAgenda. Building reads the action box, while re-laying, shifting and removing unneeded lines
 * first read the view's current text back into the agenda, so edits made in the view are kept.
 * ActModified follows edits to the action box, and QuitteActions checks it before another list is
 * loaded or the window closes.
 */
#include "agenda/AgendaForm.h"

#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kFiltre = QStringLiteral("Textes (*.txt);;Tous fichiers (*.*)");
QString DossierActions()
{
    // The folder is created on demand so that the file dialogs can open in it.
    const QString d = CheminAgenda() + QStringLiteral("Actions/");
    QDir().mkpath(d);
    return d;
}
} // namespace

TAgendaForm::TAgendaForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Agenda"));
    setObjectName(QStringLiteral("AgendaForm"));
    m_vue = new TrbRe(this);
    m_vue->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_actions = new QPlainTextEdit(this);
    m_actions->setFont(QFont(QStringLiteral("Courier New"), 10));
    // Any edit marks the list unsaved; loading sets the flag back to false after setPlainText,
    // because setPlainText also fires this signal.
    connect(m_actions, &QPlainTextEdit::textChanged, this, [this] { ActModified = true; });

    // Builds a button with its tooltip and click handler; an empty tooltip leaves the button
    // without one.
    auto bouton = [this](const QString& texte, const QString& aide, auto f) {
        auto* b = new QPushButton(texte, this);
        b->setToolTip(aide);
        connect(b, &QPushButton::clicked, this, f);
        return b;
    };
    auto* haut = new QHBoxLayout;
    haut->addWidget(bouton(QStringLiteral("Construire l'agenda"), {}, [this] { Trace(u'n'); }));
    const struct {
        const char* t;
        int n;
        const char* aide;
    } decal[] = {{"+1", 1, "Tout avancer d'un jour"},
                 {"-1", -1, "Tout retarder d'un jour"},
                 {"+7", 7, "Tout avancer d'une semaine"},
                 {"-7", -7, "Tout retarder d'une semaine"}};
    // The shift buttons are kept in m_decalages so that EnableBVar can enable them only once the
    // agenda has lines.
    for (const auto& d : decal) {
        const int n = d.n;
        auto* b = bouton(QString::fromLatin1(d.t), QString::fromUtf8(d.aide), [this, n] { Decale(n); });
        m_decalages << b;
        haut->addWidget(b);
    }
    haut->addWidget(bouton(QStringLiteral("Jours libres"), QStringLiteral("Calendrier des jours libres"), [this] {
        // Message texts in this code break lines with '\r', so the free-day list, joined with CR
        // LF, is converted.
        Ui().Message(MsgInformation, m_agenda.JoursLibres().replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
                      QStringLiteral(" Calendrier des jours libres"));
    }));
    haut->addWidget(bouton(QStringLiteral("Enlever les lignes inutiles"), QStringLiteral("Enlever les lignes inutiles"),
                           [this] {
                               // Works on the text now in the view, so hand edits there are kept,
                               // and the result replaces the view.
                               m_agenda.PoseTexte(m_vue->GetText());
                               m_agenda.EnleveLignesInutiles();
                               Affiche();
                           }));
    // Tronquer is a toggle read each time the agenda is built or shifted; clicking it does not
    // change the shown text.
    m_tronquer = new QPushButton(QStringLiteral("Tronquer"), this);
    m_tronquer->setCheckable(true);
    m_tronquer->setToolTip(QStringLiteral("Tronquer l'agenda à la dernière action et ajouter légende"));
    haut->addWidget(m_tronquer);
    haut->addWidget(bouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"),
                           [this] { m_vue->Exporter(3, windowTitle()); }));
    haut->addWidget(bouton(QStringLiteral("Exporter"), QStringLiteral("Ouvrir avec WordPad ou Word"),
                           [this] { m_vue->Exporter(1); }));
    // Opacity moves in steps of 0.1 between 0.3 and 1.0, so the window never becomes fully
    // transparent.
    haut->addWidget(bouton(QStringLiteral("T+"), {}, [this] { setWindowOpacity(qMin(1.0, windowOpacity() + 0.1)); }));
    haut->addWidget(bouton(QStringLiteral("T-"), {}, [this] { setWindowOpacity(qMax(0.3, windowOpacity() - 0.1)); }));

    auto* fichiers = new QHBoxLayout;
    fichiers->addWidget(bouton(QStringLiteral("Charger un agenda"), QStringLiteral("Charger un agenda"), [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Charger un agenda"), CheminAgenda(), kFiltre);
        if (!f.isEmpty())
            ChargeAgenda(f);
    }));
    fichiers->addWidget(bouton(QStringLiteral("Sauvegarder l'agenda"), QStringLiteral("Sauvegarder l'agenda"), [this] {
        // Saves to the last loaded or saved agenda file without asking; a dialog opens only while
        // no agenda name is known.
        QString f = agName;
        if (f.isEmpty())
            f = QFileDialog::getSaveFileName(this, QStringLiteral("Sauvegarder l'agenda"), CheminAgenda(), kFiltre);
        if (!f.isEmpty())
            SauveAgenda(f);
    }));
    fichiers->addWidget(bouton(QStringLiteral("Sauvegarder sous"), QStringLiteral("Sauvegarder l'agenda sous un autre nom"),
                               [this] {
                                   const QString f = QFileDialog::getSaveFileName(
                                       this, QStringLiteral("Sauvegarder l'agenda"), CheminAgenda(), kFiltre);
                                   if (!f.isEmpty())
                                       SauveAgenda(f);
                               }));
    fichiers->addWidget(bouton(QStringLiteral("Charger une liste d'actions"), QStringLiteral("Charger une liste d'actions"),
                               [this] {
                                   // Unsaved edits to the current list are offered for saving
                                   // first; cancelling, or a save that does not complete, keeps
                                   // the current list in place.
                                   if (!QuitteActions())
                                       return;
                                   const QString f = QFileDialog::getOpenFileName(
                                       this, QStringLiteral("Charger une liste d'actions"), DossierActions(), kFiltre);
                                   if (!f.isEmpty())
                                       ChargeActions(f);
                               }));
    fichiers->addWidget(bouton(QStringLiteral("Sauvegarder cette liste d'actions"),
                               QStringLiteral("Sauvegarder cette liste d'actions"), [this] {
                                   QString f = actName;
                                   if (f.isEmpty())
                                       f = QFileDialog::getSaveFileName(this, QStringLiteral("Sauvegarder la liste"),
                                                                        DossierActions(), kFiltre);
                                   if (!f.isEmpty())
                                       SauveActions(f);
                               }));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_vue);
    split->addWidget(m_actions);
    auto* l = new QVBoxLayout(this);
    l->addLayout(haut);
    l->addWidget(split, 1);
    l->addLayout(fichiers);
    resize(900, 700);
    // The shift buttons start disabled because the agenda has no lines yet.
    EnableBVar();
}

void TAgendaForm::Go()
{
    show();
    raise();
    // The last action list is reloaded only when none is loaded yet, so calling Go again keeps the
    // current list.
    if (actName.isEmpty()) {
        const QString dernier = CheminLocal(TS().DernierAgenda);
        if (!dernier.isEmpty() && QFileInfo::exists(dernier))
            ChargeActions(dernier);
    }
    // Fewer than three lines means there is no usable list. The file dialog is queued with a zero
    // timer so that it opens once the event loop runs, after the window has been shown.
    if (m_actions->blockCount() < 3)
        QTimer::singleShot(0, this, [this] {
            const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Charger une liste d'actions"),
                                                           DossierActions(), kFiltre);
            if (!f.isEmpty())
                ChargeActions(f);
        });
}

void TAgendaForm::pat(bool attente)
{
    // Calls come in pairs around a long step: each override cursor pushed here must be removed by
    // the matching call with false.
    if (attente) {
        Ui().Status(QStringLiteral("Patienter.."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        Ui().Status({});
    }
}

void TAgendaForm::EnableBVar()
{
    for (QPushButton* b : m_decalages)
        b->setEnabled(!m_agenda.Lignes.isEmpty());
}

void TAgendaForm::Affiche()
{
    // The view is refreshed from Lignes, and the shift buttons follow whether there is an agenda.
    m_vue->SetText(m_agenda.Texte(), false);
    EnableBVar();
}

bool TAgendaForm::Trace(QChar mode, int Decal)
{
    pat(true);
    m_agenda.Tronquer = m_tronquer->isChecked();
    // Mode n builds from the action box; any other mode re-lays the text now in the view.
    if (mode == u'n') {
        m_agenda.Actions = m_actions->toPlainText();
    } else {
        m_agenda.PoseTexte(m_vue->GetText());
    }
    const bool ok = m_agenda.Trace(mode, Decal);
    // The wait cursor is removed before any result is shown, including when the build failed with
    // messages.
    pat(false);
    if (ok)
        Affiche();
    return ok;
}

void TAgendaForm::Decale(int n)
{
    // The period is read from the header of the shown text, so a header that GetMinMax cannot read
    // stops the shift with its message.
    m_agenda.PoseTexte(m_vue->GetText());
    if (!m_agenda.GetMinMax())
        return;
    m_agenda.Tronquer = m_tronquer->isChecked();
    if (m_agenda.Decale(n))
        Affiche();
}

bool TAgendaForm::ChargeActions(const QString& chemin)
{
    QString t;
    if (!LitFichierTexte(chemin, t))
        return false;
    // The box holds LF line ends only; SauveActions turns them back into CR LF.
    m_actions->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    actName = chemin;
    ActModified = false;
    // The path is stored in the settings and saved at once so that Go can reopen this list next
    // time.
    TS().DernierAgenda = chemin;
    SauveConfig();
    setWindowTitle(QStringLiteral("Agenda - ") + QFileInfo(chemin).fileName());
    return true;
}

bool TAgendaForm::SauveActions(const QString& chemin)
{
    QString t = m_actions->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!EcritFichierTexte(chemin, t)) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + chemin);
        return false;
    }
    actName = chemin;
    ActModified = false;
    TS().DernierAgenda = chemin;
    SauveConfig();
    return true;
}

bool TAgendaForm::ChargeAgenda(const QString& chemin)
{
    QString t;
    if (!LitFichierTexte(chemin, t))
        return false;
    m_agenda.PoseTexte(t);
    agName = chemin;
    // A header that GetMinMax cannot read still loads and is shown; GetMinMax gives its own error
    // message.
    m_agenda.GetMinMax();
    Affiche();
    return true;
}

bool TAgendaForm::SauveAgenda(const QString& chemin)
{
    // The view's text is saved as shown, including hand edits, rather than the agenda's last built
    // lines.
    if (!EcritFichierTexte(chemin, m_vue->GetText())) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + chemin);
        return false;
    }
    agName = chemin;
    return true;
}

bool TAgendaForm::QuitteActions()
{
    if (!ActModified)
        return true;
    // Cancel keeps the list and stops the caller; yes saves, and the result is false if no file is
    // chosen or writing fails; any other answer drops the edits.
    const int r = Ui().Message(MsgQuestionAnnuler, QStringLiteral("Sauver le texte en cours ?"));
    if (r == RepAnnuler)
        return false;
    if (r == RepOui) {
        QString f = actName;
        if (f.isEmpty())
            f = QFileDialog::getSaveFileName(this, QStringLiteral("Sauvegarder la liste"), DossierActions(), kFiltre);
        return !f.isEmpty() && SauveActions(f);
    }
    ActModified = false;
    return true;
}

// Closing is refused when QuitteActions returns false, so unsaved edits survive a cancelled close.
void TAgendaForm::closeEvent(QCloseEvent* e)
{
    if (!QuitteActions())
        e->ignore();
    else
        e->accept();
}
