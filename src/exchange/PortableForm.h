#pragma once
// "Création d'une version portable sur un autre disque": the volume to
// write to, the launcher on the desktop, "Installer".
#include <QDialog>

class QCheckBox;
class QComboBox;

class TPortableForm : public QDialog {
    Q_OBJECT
public:
    explicit TPortableForm(QWidget* parent = nullptr);
    // Fills the volume list and shows the window.
    void Go();
    // Writes the portable copy on the chosen volume; the copy's folder,
    // empty when nothing was made.
    QString Installer();

    QComboBox* Disques() const { return m_disques; }
    QCheckBox* Raccourci() const { return m_raccourci; }

private:
    void RemplitDisques();
    QComboBox* m_disques = nullptr;
    QCheckBox* m_raccourci = nullptr;
};
