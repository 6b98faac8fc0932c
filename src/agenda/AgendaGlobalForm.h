#pragma once
// TagGlobForm: the global agenda. The source is edited on the right (a
// rich-text file of Agenda/Global), the agenda built from it shows on the
// left in Courier New.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextEdit;
class TrbRe;

class TagGlobForm : public QWidget {
    Q_OBJECT
public:
    explicit TagGlobForm(QWidget* parent = nullptr);

    // Shows the window with the last source (or the example).
    void Go();
    bool Construire();
    bool Ouvre(const QString& chemin);
    bool Enregistre(QString chemin);
    // "Avancer" (-1) and "Retarder" (+1) from the caret's line.
    bool Decale(int tag);
    void Colore();

    TrbRe* reAg() const { return m_reAg; }
    QTextEdit* Source() const { return m_source; }
    QCheckBox* CouleursSource() const { return m_couleursSource; }
    QCheckBox* ToutesDates() const { return m_toutes; }
    QPushButton* BoutonEnregistrer() const { return m_enregistrer; }
    QString NomFichier;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Quitte();
    void Position();
    void FondSource();

    TrbRe* m_reAg = nullptr;
    QTextEdit* m_source = nullptr;
    QGroupBox* m_groupe = nullptr;
    QCheckBox* m_toutes = nullptr;
    QCheckBox* m_titre = nullptr;
    QCheckBox* m_fondBlanc = nullptr;
    QCheckBox* m_couleursResultat = nullptr;
    QCheckBox* m_fondNoir = nullptr;
    QCheckBox* m_couleursSource = nullptr;
    QPushButton* m_exporter = nullptr;
    QPushButton* m_enregistrer = nullptr;
    QPushButton* m_remplacer = nullptr;
    bool m_charge = false;
};
