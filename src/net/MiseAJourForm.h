#pragma once
// "Mise à jour rapide par internet": the journal of an update, its progress,
// and the buttons. The program itself is never replaced from here, so
// "&Quitter et  installer" stays disabled.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class TMiseAJourForm : public QDialog {
    Q_OBJECT
public:
    explicit TMiseAJourForm(QWidget* parent = nullptr);
    // Shows the window and runs the update; returns the server date of the
    // last file examined.
    quint16 Lance(bool demandeSauvegarde, bool dateSeule);

    QTextEdit* Journal() const { return m_journal; }

private:
    QTextEdit* m_journal;
    QProgressBar* m_barre;
    QLabel* m_recus;
    QPushButton* m_installer;
};
