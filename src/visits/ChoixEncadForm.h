#pragma once
// Choice of the fill or outline colour drawn around hive symbols on the
// map: a line of the colour legend, previewed when clicked, then given to
// every hive named in "Appliquer aux ruches".
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class TOBox;

// The "+" of a list of hive names: a hive chosen among noms (offered in
// name order) is appended to the comma-terminated list.
void AjouteRucheChoisie(QLineEdit* liste, QStringList noms);

class TChoixEncadForm : public QDialog {
    Q_OBJECT
public:
    // contour: 0 fill, 1 outline.
    TChoixEncadForm(TOBox& doc, int contour, QWidget* parent = nullptr);

    // Shows the window modally; the number of hives changed.
    static int Go(TOBox& doc, int contour, QWidget* parent = nullptr);

    QListWidget* Liste() const { return m_liste; }
    QLineEdit* Ruches() const { return m_ruches; }
    QLabel* Apercu() const { return m_apercu; }
    // OK: the chosen index to the hives named (an undo step first when one
    // changes); the number changed.
    int Applique();

private:
    void Choisit(int ligne);

    TOBox& m_doc;
    bool m_contour;
    int m_choix = -1;
    int m_changees = 0;
    QListWidget* m_liste = nullptr;
    QLineEdit* m_ruches = nullptr;
    QLabel* m_apercu = nullptr;
};
