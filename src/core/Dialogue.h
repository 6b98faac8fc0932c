#pragma once
// How logic talks to the user. Every message, question, text input, choice
// and date entry goes through the installed Dialogue: the real windows in
// the program, a scripted one in tests. Logic never includes a widget.
#include "core/JourDate.h"

#include <QString>

// Message kinds.
enum TypeMessage {
    MsgInformation = 0,
    MsgQuestion = 1,       // Oui, Non
    MsgAvertissement = 2,
    MsgErreur = 3,
    MsgQuestionAnnuler = 4 // Oui, Non, Annuler
};

// Answers: the button pressed.
enum ReponseMessage {
    RepOk = 1,
    RepAnnuler = 2,
    RepOui = 6,
    RepNon = 7
};

// Options of the text input box.
enum OptionSaisie {
    SaisieNomsInterdits = 16, // refuse the characters reserved by the files
    SaisieChiffres = 64       // digits only; Cancel empties the text
};

class Dialogue {
public:
    virtual ~Dialogue() = default;

    // The message window: returns the button pressed (ReponseMessage).
    // Line breaks are carriage returns. A title beginning with a blank
    // replaces the kind's caption; another title is appended to it.
    virtual int Message(int kind, const QString& text, const QString& title = {}) = 0;

    // The text input box. text comes in as the suggestion (its lines fill
    // the drop-down) and goes out as what the user entered; true only when
    // confirmed. forbidden lists refused characters unless options hold
    // SaisieNomsInterdits. nearActive opens the box by the active window.
    virtual bool Saisie(QString& text, const QString& caption, const QString& explanation = {},
                        int options = 0, const QString& forbidden = {}, int width = 0,
                        bool nearActive = false) = 0;

    // The choice window: choices are entries each ended by "|". Returns the
    // index of the chosen entry, -1 when the window was closed without one.
    virtual int Choisir(const QString& desc, const QString& choices, const QString& title,
                        bool err = false) = 0;

    // The date window in one of its modes (0 working date, 1 expected
    // hatching, 2 creation of an apiary, 3 caging). Returns 0 when cancelled;
    // the caller stores the date of modes 1 to 3. Confirming mode 0 makes the
    // date the working date and sets the fixed-date flag to the window's
    // check box; the other modes leave both alone.
    virtual TJourDate DemandeDate(int mode) = 0;

    // The waiting window: shows text (and an advice line or a colour letter)
    // for ms milliseconds, or until FinAttente when ms is 0.
    virtual void Attente(int ms, const QString& text, const QString& advice = {}) = 0;
    virtual void FinAttente() = 0;

    // A transient state in the status bar.
    virtual void Status(const QString& text) = 0;
};

// The installed dialogue. Before anything is installed, a silent one
// writes messages to the standard error and answers every question with
// its safe "no" (Non, Annuler, nothing entered, no date).
Dialogue& Ui();

// Installs d (not owned; nullptr reinstalls the silent one) and returns
// the one it replaces.
Dialogue* InstalleUi(Dialogue* d);
