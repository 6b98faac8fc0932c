/*
 * The wintering report window wraps one THivernage. Go builds the report and shows the window.
 * Construire copies the report document sWb into the HTML viewer and strikes out the "Pages"
 * button when paging is off. Saving, browsing and exporting each write sWb through ToHtm. Printing
 * and preview print the viewer's own document, so the paper matches what is on screen. Switching
 * pages rebuilds the whole report with the save-first hook cleared for that one build.
 */
#include "reports/HiverForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "platform/Plateforme.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THiverForm::THiverForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HiverForm"));
    setWindowTitle(QStringLiteral("Bilan d'hivernage"));
    resize(760, 600);
    m_html = new QTextBrowser(this);
    // With link opening off, clicking a link never moves the viewer away from the report.
    m_html->setOpenLinks(false);

    // Each button gets an object name and its action, and is not auto-default, so pressing Enter
    // does not click it.
    auto bouton = [this](const QString& texte, const QString& nom, auto action) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_pages = bouton(QStringLiteral("Pages"), QStringLiteral("Pages"), [this] { BasculePages(); });
    QPushButton* boutons[] = {
        m_pages,
        bouton(QStringLiteral("Sauvegarder"), QStringLiteral("Sauvegarder"), [this] { Sauvegarder(); }),
        bouton(QStringLiteral("Naviguer"), QStringLiteral("Naviguer"), [this] { Naviguer(); }),
        bouton(QStringLiteral("Aperçu impression"), QStringLiteral("Apercu"), [this] { Apercu(); }),
        bouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"), [this] { Imprimer(); }),
        bouton(QStringLiteral("Exporter"), QStringLiteral("Exporter"), [this] { Exporter(); }),
        bouton(QStringLiteral("Aide"), QStringLiteral("Aide"), [] { Fenetre::Aide(QStringLiteral("Hivernage")); }),
        bouton(QStringLiteral("Fermer"), QStringLiteral("Fermer"), [this] { close(); }),
    };
    auto* ligne = new QHBoxLayout;
    // The stretch placed before "Fermer" pushes that button to the right end of the row.
    for (QPushButton* b : boutons) {
        if (b->objectName() == QLatin1String("Fermer"))
            ligne->addStretch();
        ligne->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    // Stretch factor 1 gives all spare height to the viewer.
    l->addWidget(m_html, 1);
    l->addLayout(ligne);
}

THiverForm::~THiverForm() = default;

bool THiverForm::Go(const QString& Rucher)
{
    m_rucher = Rucher;
    // The main window's save step is handed to the report before each build, so it can run before
    // any file is read.
    m_hiver.SauverAvant = SauverAvant;
    // When the user cancels or the apiary is missing, the window is not shown.
    if (!m_hiver.Go(Rucher))
        return false;
    Construire();
    show();
    raise();
    activateWindow();
    return true;
}

void THiverForm::Construire()
{
    setWindowTitle(m_hiver.sWb.Titre);
    m_html->setHtml(HtmlPourNavigateur(m_hiver.sWb.Text()));
    QFont f = m_pages->font();
    // A struck-out "Pages" label shows that paging is off.
    f.setStrikeOut(!m_hiver.Pages);
    m_pages->setFont(f);
}

void THiverForm::BasculePages()
{
    m_hiver.Pages = !m_hiver.Pages;
    // The apiaries were saved (or not) when the report was first built.
    m_hiver.SauverAvant = nullptr;
    // When the rebuild fails, the viewer keeps the previous report.
    if (m_hiver.Go(m_rucher))
        Construire();
    m_hiver.SauverAvant = SauverAvant;
}

QString THiverForm::Sauvegarde(const QString& chemin)
{
    QString f = chemin;
    // Only the file name is checked for a dot, not the folders. "bilan" becomes "bilan.html",
    // while "bilan.htm" is kept as given.
    if (QFileInfo(f).fileName().indexOf(QLatin1Char('.')) < 0)
        f += QStringLiteral(".html");
    TslHtml d = m_hiver.sWb;
    return d.ToHtm(QFileInfo(f).absoluteFilePath(), false);
}

void THiverForm::Sauvegarder()
{
    const QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Sauvegarder"), RacineDonnees(),
                                                        QStringLiteral("Fichiers Html (*.html)"));
    if (chemin.isEmpty())
        return;
    if (Sauvegarde(chemin).isEmpty())
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire le fichier\r") + QDir::toNativeSeparators(chemin));
}

QString THiverForm::Naviguer()
{
    TslHtml d = m_hiver.sWb;
    return d.ToHtm(QString(), true);
}

QString THiverForm::Exporter()
{
    TslHtml d = m_hiver.sWb;
    // The name has no folder here; the error message places it in the data folder.
    const QString chemin = d.ToHtm(QStringLiteral("Hivernage.html"), false);
    if (chemin.isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire le fichier\r") + RacineDonnees() +
                                    QStringLiteral("Hivernage.html"));
        return {};
    }
    // The question is asked only after the file was written, and a yes opens the written path as a
    // local file URL.
    if (Ui().Message(MsgQuestion, QStringLiteral("Fichier \"") + QDir::toNativeSeparators(chemin) +
                                      QStringLiteral("\" Construit\r\r") + QStringLiteral("L'ouvrir avec le navigateur ?")) ==
        RepOui)
        Plateforme::OuvreAdresse(QUrl::fromLocalFile(chemin));
    return chemin;
}

void THiverForm::Imprime(QPrinter& printer)
{
    printer.setDocName(windowTitle());
    m_html->document()->print(&printer);
}

void THiverForm::Apercu()
{
    QPrintPreviewDialog apercu(this);
    // The preview asks for painting each time it refreshes; each request prints the viewer's
    // document again.
    connect(&apercu, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
    apercu.exec();
}

void THiverForm::Imprimer()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    // Nothing is printed when the print dialog is cancelled.
    if (dlg.exec() == QDialog::Accepted)
        Imprime(printer);
}
