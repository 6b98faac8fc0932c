#pragma once
// The splash window: the title in the current year's queen colour and the
// version, shown while the program starts.
#include <QWidget>

class TIntroForm : public QWidget {
    Q_OBJECT
public:
    explicit TIntroForm(QWidget* parent = nullptr);
};
