#pragma once
// "Acquisition d'une visite depuis le téléphone": lists the visits kept by
// the phone application, imports one into its apiary, deletes them, and
// sends the phone its configuration (F8: configuration only).
#include "phone/LienTelephone.h"

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QProgressBar;
class QPushButton;
class TOBox;
class TrbRe;

class TVoxForm : public QWidget {
    Q_OBJECT
public:
    explicit TVoxForm(QWidget* parent = nullptr);
    ~TVoxForm() override;

    // Installed by the main window.
    std::function<TOBox*(const QString& nom)> OuvreRucher; // an apiary of the year, exactly that name
    std::function<void()> Actualise;

    // justConfig: only to send the configuration.
    void Go(bool justConfig);
    void ListerVisites(const QString& titr);
    void TraiteVisite(int n);
    // Mode bit 0 shows the configuration, otherwise it is sent.
    void sendConfig(int mode);
    void toTel(const QString& a, int nEssais);

    TLienTelephone* lien() { return &m_lien; }
    QComboBox* edIP = nullptr;
    TrbRe* Memo = nullptr;
    QListWidget* lstVisites = nullptr;
    QPushButton* bVisites = nullptr;
    QPushButton* bMaintenance = nullptr;
    QLabel* lblEtat = nullptr;
    QProgressBar* Barre = nullptr;
    QString fromTel;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void validConnect(bool v);
    void Reponse(const QString& commande, const QString& ligne, bool trop);
    void Clic(QListWidgetItem* item);
    void Maintenance(const QString& legende, const QString& commande, int nEssais);
    void Tente();

    TLienTelephone m_lien;
    QTimer m_reconnexion;
    QMenu* m_options = nullptr;
    QList<QAction*> m_optionItems;
    bool F8 = false;
    QString m_titre;           // of the list being shown
    QString m_attente;         // what the awaited reply is for
    QString m_adresse;         // the address in use
};
