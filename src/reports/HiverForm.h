#pragma once
// THiverForm: the wintering report window. The report (reports/Hivernage.h)
// shows in an HTML viewer; the buttons rebuild it with or without pages,
// save it where the user chooses, open it in the browser, preview and
// print it, export it as "Hivernage.html" in the data folder, open the
// help page and close.
#include "reports/Hivernage.h"

#include <QDialog>

#include <functional>

class QPrinter;
class QPushButton;
class QTextBrowser;

class THiverForm : public QDialog {
    Q_OBJECT
public:
    explicit THiverForm(QWidget* parent = nullptr);
    ~THiverForm() override;

    // The save-first step of the main window (false: the user cancelled).
    std::function<bool()> SauverAvant;

    // Builds the report for the apiary named, or for all when empty, and
    // shows it. False when nothing was shown.
    bool Go(const QString& Rucher = {});

    // "Pages": paging switched and the report rebuilt.
    void BasculePages();
    // Writes the document to chemin (".html" added to a name without "."):
    // the path written, empty when it could not be.
    QString Sauvegarde(const QString& chemin);
    // "Naviguer": the document as "Temp.htm", opened.
    QString Naviguer();
    // "Exporter": "Hivernage.html" in the data folder, opened when the user
    // says so. The path written, empty when nothing was.
    QString Exporter();
    void Imprime(QPrinter& printer);

    const THivernage& Hivernage() const { return m_hiver; }
    QTextBrowser* Navigateur() const { return m_html; }
    QPushButton* BoutonPages() const { return m_pages; }

private:
    void Construire();
    void Sauvegarder();
    void Apercu();
    void Imprimer();

    THivernage m_hiver;
    QString m_rucher;
    QTextBrowser* m_html = nullptr;
    QPushButton* m_pages = nullptr;
};
