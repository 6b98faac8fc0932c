/*
 * Implements the program's Dialogue by forwarding each request to one of five windows. Each window
 * is created by its accessor on first call and owned by a unique_ptr until this object is
 * destroyed. Status texts and working-date changes go to the callbacks surStatus and
 * surDateTravail when they are set. InstalleFenetresDialogue creates a single instance and hands
 * it to InstalleUi.
 */
#include "dialogs/FenetresDialogue.h"

#include "dialogs/ChoixForm.h"
#include "dialogs/DelayMsgForm.h"
#include "dialogs/GetDateForm.h"
#include "dialogs/GetStrForm.h"
#include "dialogs/RichInfoForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

FenetresDialogue::FenetresDialogue() = default;
FenetresDialogue::~FenetresDialogue() = default;

TrichInfoForm& FenetresDialogue::Messages()
{
    if (!m_message)
        m_message = std::make_unique<TrichInfoForm>();
    return *m_message;
}

TDelayMsgForm& FenetresDialogue::Attentes()
{
    if (!m_attente)
        m_attente = std::make_unique<TDelayMsgForm>();
    return *m_attente;
}

TGetStrForm& FenetresDialogue::Saisies()
{
    if (!m_saisie)
        m_saisie = std::make_unique<TGetStrForm>();
    return *m_saisie;
}

TChoixForm& FenetresDialogue::Choix()
{
    if (!m_choix)
        m_choix = std::make_unique<TChoixForm>();
    return *m_choix;
}

TGetDateForm& FenetresDialogue::Dates()
{
    if (!m_date) {
        m_date = std::make_unique<TGetDateForm>();
        // Connected only when the window is created, so repeated calls do not connect twice.
        // surDateTravail is read when the signal fires, so it can be set after this.
        QObject::connect(m_date.get(), &TGetDateForm::DateTravailChangee, m_date.get(), [this] {
            if (surDateTravail)
                surDateTravail();
        });
    }
    return *m_date;
}

int FenetresDialogue::Message(int kind, const QString& text, const QString& title)
{
    return Messages().go(text, kind, title);
}

bool FenetresDialogue::Saisie(QString& text, const QString& caption, const QString& explanation, int options,
                              const QString& forbidden, int width, bool nearActive)
{
    // TGetStrForm::Go takes its arguments in a different order from Saisie.
    return Saisies().Go(caption, text, explanation, nearActive, options, width, forbidden);
}

int FenetresDialogue::Choisir(const QString& desc, const QString& choices, const QString& title, bool err)
{
    return Choix().Choisir(desc, choices, title, err);
}

TJourDate FenetresDialogue::DemandeDate(int mode)
{
    return Dates().Go(mode);
}

void FenetresDialogue::Attente(int ms, const QString& text, const QString& advice)
{
    Attentes().Go(ms, text, advice);
}

void FenetresDialogue::FinAttente()
{
    // FinAttente never creates the window; before any Attente there is nothing to hide.
    if (m_attente) {
        m_attente->hide();
        m_attente->close();
    }
}

void FenetresDialogue::Status(const QString& text)
{
    if (surStatus) {
        surStatus(text);
        return;
    }
    // Without a callback, the first top-level QMainWindow found gets the text; with none, the text
    // is dropped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w)) {
            m->statusBar()->showMessage(text);
            return;
        }
}

FenetresDialogue* InstalleFenetresDialogue()
{
    // The function-local pointer makes later calls return the same object and call InstalleUi only
    // once.
    static FenetresDialogue* fenetres = nullptr;
    if (!fenetres) {
        fenetres = new FenetresDialogue; // lives until the program ends
        InstalleUi(fenetres);
    }
    return fenetres;
}
