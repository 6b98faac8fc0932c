#pragma once
// The start-up steps of the main window that need no window: the reset
// command, the single-instance test and the documents to open.
#include <QString>
#include <QStringList>

#include <memory>

class TClasseur;
class TLectureAnticipee;
class InstanceUnique;

// The argument with which "Initialiser" restarts the program (28 characters).
QString JetonInitialisation();

// The reset command: asks whether to remove the configuration, then the
// workshop and the apiaries; what is removed goes to the recycle bin. True
// when anything was removed. A configuration removed gives the factory
// values (configNeuve is then set).
bool Reinitialisation(bool* configNeuve = nullptr);

// True when another instance runs on the same data folder (the user is
// told); otherwise instance keeps the channel for this run.
bool AutreInstance(InstanceUnique& instance);

// The names to open at start: the command-line argument, or the apiaries
// open at the last quit when the configuration says so.
QStringList DocumentsAOuvrir(const QString& argument);

// Opens them in order; stops when the program must end. Returns how many
// were loaded.
int OuvreDocuments(TClasseur& classeur, const QString& argument);
// Starts reading the files OuvreDocuments will open (see
// TLectureAnticipee); installed, OuvreDocuments takes them from it.
std::unique_ptr<TLectureAnticipee> LitDocumentsDAvance(const QString& argument);
