#pragma once
// TAgendaForm: the personal agenda. The action list is edited below, the
// agenda it gives is shown above in Courier New; the buttons build, shift,
// shorten, print, save and load.
#include "agenda/Agenda.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class TrbRe;

class TAgendaForm : public QWidget {
    Q_OBJECT
public:
    explicit TAgendaForm(QWidget* parent = nullptr);

    // Shows the window and loads the last action list.
    void Go();
    // Builds ("n") or re-lays ("v") the agenda into the view.
    bool Trace(QChar mode, int Decal = 1);
    bool ChargeActions(const QString& chemin);
    bool SauveActions(const QString& chemin);
    bool ChargeAgenda(const QString& chemin);
    bool SauveAgenda(const QString& chemin);

    TAgenda& Agenda() { return m_agenda; }
    TrbRe* Vue() const { return m_vue; }
    QPlainTextEdit* Actions() const { return m_actions; }
    bool ActModified = false;
    QString actName;
    QString agName;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Affiche();
    void Decale(int n);
    void pat(bool attente);
    void EnableBVar();
    bool QuitteActions();

    TAgenda m_agenda;
    TrbRe* m_vue = nullptr;
    QPlainTextEdit* m_actions = nullptr;
    QPushButton* m_tronquer = nullptr;
    QList<QPushButton*> m_decalages;
};
