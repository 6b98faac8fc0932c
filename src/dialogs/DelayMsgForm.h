#pragma once
// The waiting window: a short translucent notice above the other windows.
#include <QWidget>

class QLabel;

class TDelayMsgForm : public QWidget {
    Q_OBJECT
public:
    explicit TDelayMsgForm(QWidget* parent = nullptr);

    // Shows a (and b: one letter "B", "R" or "V" colours the window, 2 to
    // 100 characters make an advice line). With ms non-zero it beeps,
    // waits ms milliseconds and hides; with 0 it stays until hidden.
    void Go(int ms, const QString& a, const QString& b = {});

private:
    QLabel* m_conseil;
    QLabel* m_texte;
};
