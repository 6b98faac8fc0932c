#pragma once
// The main window: the frame of the program.
#include <QMainWindow>

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    // Rebuilds the window caption; extra is appended when given.
    void SetCaption(const QString& extra = {});
};
