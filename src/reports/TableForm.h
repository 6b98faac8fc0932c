#pragma once
// TTableForm: the window of the tabular reports (reports/Tableaux.h): the
// register, the queens state of an apiary, the exploitation sheet and the
// actions summary. The report shows in an HTML viewer beside its table of
// contents ("Sommaire", a click leads to the section or its page); the
// check list chooses the register's sections or the summary's columns, the
// period menu the register's years; the buttons switch paging, save the
// HTML, open it in the browser, preview and print it.
#include "reports/Tableaux.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QTextBrowser;
class QToolButton;
class TrbRe;

class TTableForm : public QDialog {
    Q_OBJECT
public:
    explicit TTableForm(QWidget* parent = nullptr);
    ~TTableForm() override;

    // The save-first step of the main window (false: the user cancelled).
    std::function<bool()> SauverAvant;
    // Where the people involved are declared (the preferences).
    std::function<void()> DeclarerIntervenants;

    // Builds mode q (0 register, 1 queens state, 2 exploitation, 3 actions)
    // for the apiary named (modes 1 and 3) and shows it. False when
    // nothing was shown.
    bool Go(int q, const QString& rucher = {});
    // Rebuilds with the check list and period as they are.
    bool Construire();

    // The check list's entry i checked or not, then the report rebuilt.
    void Coche(int i, bool coche);
    // Period choice t (0-4), then the report rebuilt.
    void ChoisitPeriode(int t);
    // "Pages": paging switched and the report rebuilt.
    void BasculePages();
    // A click on the contents line ligne (0-based) at column colonne: the
    // anchor the viewer was taken to, empty when none.
    QString ClicSommaire(int ligne, int colonne);
    // Writes the document to chemin (".html" added to a name without "."):
    // the path written, empty when it could not be.
    QString Sauvegarde(const QString& chemin);
    // "Naviguer": the document as "Rapport.htm" in the data folder, opened.
    QString Naviguer();
    void Imprime(QPrinter& printer);
    // "+"/"-": the window's opacity by steps of 10, between 100 and 255.
    void Opacite(int pas);
    int Alpha() const { return m_alpha; }

    const TTableaux& Tableaux() const { return m_t; }
    QTextBrowser* Navigateur() const { return m_html; }
    TrbRe* Sommaire() const { return m_sommaire; }
    QListWidget* Liste() const { return m_liste; }
    QToolButton* BoutonPeriode() const { return m_periode; }

private:
    void Affiche();
    void Sauvegarder();
    void Apercu();
    void Imprimer();

    TTableaux m_t;
    QTextBrowser* m_html = nullptr;
    TrbRe* m_sommaire = nullptr;
    QListWidget* m_liste = nullptr;
    QLabel* m_indication = nullptr;
    QPushButton* m_pages = nullptr;
    QToolButton* m_periode = nullptr;
    bool m_remplit = false;
    int m_alpha = 255;
};
