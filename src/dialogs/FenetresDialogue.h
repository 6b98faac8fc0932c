#pragma once
// The Dialogue of the program: every question logic asks reaches the user
// through these windows. Each window is created once, on first use, and
// reused until the end.
#include "core/Dialogue.h"

#include <functional>
#include <memory>

class TrichInfoForm;
class TDelayMsgForm;
class TGetStrForm;
class TChoixForm;
class TGetDateForm;

class FenetresDialogue final : public Dialogue {
public:
    FenetresDialogue();
    ~FenetresDialogue() override;

    int Message(int kind, const QString& text, const QString& title = {}) override;
    bool Saisie(QString& text, const QString& caption, const QString& explanation = {}, int options = 0,
                const QString& forbidden = {}, int width = 0, bool nearActive = false) override;
    int Choisir(const QString& desc, const QString& choices, const QString& title,
                bool err = false) override;
    TJourDate DemandeDate(int mode) override;
    void Attente(int ms, const QString& text, const QString& advice = {}) override;
    void FinAttente() override;
    void Status(const QString& text) override;

    // Where status texts go (the main window's status bar) and what to do
    // when the working date changed (refresh the main window's date).
    std::function<void(const QString&)> surStatus;
    std::function<void()> surDateTravail;

    TrichInfoForm& Messages();
    TDelayMsgForm& Attentes();
    TGetStrForm& Saisies();
    TChoixForm& Choix();
    TGetDateForm& Dates();

private:
    std::unique_ptr<TrichInfoForm> m_message;
    std::unique_ptr<TDelayMsgForm> m_attente;
    std::unique_ptr<TGetStrForm> m_saisie;
    std::unique_ptr<TChoixForm> m_choix;
    std::unique_ptr<TGetDateForm> m_date;
};

// Installs the windows as the program's Dialogue (once; later calls return
// the same object).
FenetresDialogue* InstalleFenetresDialogue();
