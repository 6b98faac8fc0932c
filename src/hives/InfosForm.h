#pragma once
// The information window: the summary, the queen or the attributes of the
// current hive, in a small window kept over the main window. In add mode
// the blocks of the hives the pointer goes over are collected.
#include <QWidget>

#include <functional>

class QAction;
class TOBox;
class TrbRe;

class TInfosForm : public QWidget {
    Q_OBJECT
public:
    explicit TInfosForm(QWidget* parent = nullptr);

    // The document whose current hive is shown.
    std::function<TOBox*()> Document;
    // The status bar of the main window (code, extra text).
    std::function<void(int, const QString&)> Statut;

    // 0 summary, 1 queen, 2 attributes of the current hive.
    void Go(int quoi);
    // The current hive changed: shown again when visible.
    void Suit();
    int Quoi = 0;

    TrbRe* Zone() const { return m_zone; }
    QAction* ModeAjout() const { return m_ajout; }
    QAction* Copier() const { return m_copier; }
    QAction* Exporter() const { return m_exporter; }
    QAction* Imprimer() const { return m_imprimer; }
    QAction* Ok() const { return m_ok; }
    // The content as built (lines ended by "\r").
    QString Contenu() const { return m_contenu; }

private:
    void Imprime();

    TrbRe* m_zone;
    QAction* m_ajout;
    QAction* m_copier;
    QAction* m_exporter;
    QAction* m_imprimer;
    QAction* m_ok;
    QString m_contenu;
    bool m_dejaMontree = false;
};
