#pragma once
// The choice window: a description on the left, the entries as radio
// buttons on the right; clicking an entry chooses it and closes.
#include <QDialog>

class QGroupBox;
class QTextEdit;

class TChoixForm : public QDialog {
    Q_OBJECT
public:
    explicit TChoixForm(QWidget* parent = nullptr);

    // chx: entries each ended by "|". Returns Quoi: the index of the chosen
    // entry, -1 when the window was closed without a choice.
    int Choisir(const QString& Desc, const QString& chx, const QString& Titre, bool Err);
    // The first word of the chosen entry as a number; -1 without one.
    int ValChoix() const;

    int Quoi = -1;
    QString Item;

private:
    QTextEdit* m_desc;
    QGroupBox* m_groupe;
};
