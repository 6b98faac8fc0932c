#pragma once
// The message window: information, question, warning or error, with the
// text highlighted as in the rich-text view. Its answer is the button
// pressed (1 OK, 2 Annuler, 6 Oui, 7 Non).
#include <QDialog>

class QLabel;
class QPushButton;
class TrbRe;

class TrichInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TrichInfoForm(QWidget* parent = nullptr);

    // Shows text (CR line breaks) as a message of kind qu and returns the
    // answer. Escape answers Non to a question of kind 1 and Annuler to
    // one of kind 4; the other kinds are closed by their OK button only.
    int go(const QString& text, int qu, const QString& title = {});

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Repond(int r);

    QLabel* m_barre;
    TrbRe* m_texte;
    QPushButton* m_oui;
    QPushButton* m_ok;
    QPushButton* m_non;
    QPushButton* m_annuler;
    int m_kind = 0;
    int m_reponse = 1;
    QPoint m_prise;
};
