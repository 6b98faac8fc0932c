#pragma once
// "Lancer Trevalon sur le téléphone": a QR code holding the address of the
// phone application's web page with the current apiary, the user's mail
// address and the hives to visit; the beekeeper scans it with the phone.
#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TOBox;

class TprepVisForm : public QDialog {
    Q_OBJECT
public:
    explicit TprepVisForm(QWidget* parent = nullptr);

    // The hive chooser on the apiary's hives ("Liste des ruches"): the names
    // chosen, each followed by ","; "_" when cancelled. Installed by the
    // main window.
    std::function<QString()> ChoisirRuches;

    // Fills the window for the apiary and shows it modally. Nothing when the
    // apiary has no hive, when there is no connection, or when the code
    // cannot be drawn (the reason is shown).
    void Go(TOBox* box);
    // Go without showing: false when the window would not open.
    bool Prepare(TOBox* box);

    // Draws the code of the current address.
    void Dessine();
    // "Ruches à visiter".
    void ChoisitRuches();

    // The address the code holds, and the code (one pixel per module).
    QString Adresse() const;
    const QImage& Code() const { return m_code; }

    QString BlocRuches;

    QLabel* imgCode;
    QLineEdit* eMail;
    QCheckBox* cbSurPlace;
    QPushButton* bRuches;
    QPushButton* bAide;
    QPushButton* bFermer;

private:
    QString m_rucher;
    QImage m_code;
};
