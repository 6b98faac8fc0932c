#pragma once
// The text input box. The incoming text is a suggestion: shown faded, kept
// when confirmed as it is, cleared the first time the mouse enters the field.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class TGetStrForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetStrForm(QWidget* parent = nullptr);

    // text comes in as the suggestion (its lines fill the drop-down) and
    // goes out as the field's text without one trailing ","; true only when
    // confirmed. options: SaisieNomsInterdits refuses the reserved
    // characters (else forbidden lists the refused ones), SaisieChiffres
    // accepts digits only and empties the text on cancel. nearActive opens
    // the box by the active window; width (non-zero) sets its width.
    bool Go(const QString& caption, QString& text, const QString& explanation, bool nearActive,
            int options, int width, const QString& forbidden);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Dispose(int largeur, bool explication);
    void CouleurChamp(const QColor& c);

    QLabel* m_explication;
    QComboBox* m_champ;
    QPushButton* m_ok;
    QPushButton* m_annuler;
    QTimer* m_focus;
    bool m_suggestion = false;
    QColor m_panneau;
};
