/*
 * Dialog that shows a table report built by a TTableaux (m_t) as HTML in a QTextBrowser, beside a
 * read-only summary and a checklist of sections or columns. Go initialises m_t for one table and
 * apiary, fills the checklist and does the first build. After that, each tick, period choice or
 * pages toggle changes m_t and calls Construire, which rebuilds and, on success, lets Affiche
 * refresh the title, HTML and summary. m_remplit is raised around the code's own changes to the
 * list and summary, so their signals neither rebuild nor scroll.
 */
#include "reports/TableForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "reports/RichTextView.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

TTableForm::TTableForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TableForm"));
    setWindowTitle(TTableaux::TitreFenetre(TableauRegistre));
    resize(980, 680);
    m_html = new QTextBrowser(this);
    m_html->setOpenLinks(false);
    m_sommaire = new TrbRe(this);
    m_sommaire->setObjectName(QStringLiteral("Sommaire"));
    m_sommaire->setReadOnly(true);
    // A click in the summary gives its line and column, which ClicSommaire turns into an anchor of
    // the report.
    connect(m_sommaire, &QTextEdit::cursorPositionChanged, this, [this] {
        if (m_remplit)
            return;
        const QTextCursor c = m_sommaire->textCursor();
        ClicSommaire(c.blockNumber(), c.positionInBlock());
    });
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ccElBox"));
    // itemChanged also fires for setCheckState, hence the guard while the code itself changes
    // boxes.
    connect(m_liste, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (m_remplit)
            return;
        Coche(m_liste->row(it), it->checkState() == Qt::Checked);
    });
    m_indication = new QLabel(this);

    // autoDefault is off so that Enter in the dialog does not press one of these buttons.
    auto bouton = [this](const QString& texte, const QString& nom, auto action) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_pages = bouton(QStringLiteral("Pages"), QStringLiteral("Pages"), [this] { BasculePages(); });
    m_periode = new QToolButton(this);
    m_periode->setObjectName(QStringLiteral("Periode"));
    m_periode->setText(QStringLiteral("Période"));
    m_periode->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_periode);
    const QStringList choix = TTableaux::ChoixPeriode();
    for (int t = 0; t < choix.size(); ++t) {
        // Each entry passes its own index to ChoisitPeriode.
        QAction* a = menu->addAction(choix.at(t), this, [this, t] { ChoisitPeriode(t); });
        a->setData(t);
    }
    m_periode->setMenu(menu);
    QPushButton* boutons[] = {
        m_pages,
        bouton(QStringLiteral("Sauvegarder"), QStringLiteral("Sauvegarder"), [this] { Sauvegarder(); }),
        bouton(QStringLiteral("Naviguer"), QStringLiteral("Naviguer"), [this] { Naviguer(); }),
        bouton(QStringLiteral("Aperçu impression"), QStringLiteral("Apercu"), [this] { Apercu(); }),
        bouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"), [this] { Imprimer(); }),
        bouton(QStringLiteral("+"), QStringLiteral("Plus"), [this] { Opacite(10); }),
        bouton(QStringLiteral("-"), QStringLiteral("Moins"), [this] { Opacite(-10); }),
        bouton(QStringLiteral("Aide"), QStringLiteral("Aide"), [] { Fenetre::Aide(QStringLiteral("Tableaux")); }),
        bouton(QStringLiteral("Fermer"), QStringLiteral("Fermer"), [this] { close(); }),
    };
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(m_periode);
    for (QPushButton* b : boutons) {
        // A stretch before Fermer pushes it to the right end.
        if (b->objectName() == QLatin1String("Fermer"))
            ligne->addStretch();
        ligne->addWidget(b);
    }
    auto* gauche = new QWidget(this);
    auto* lg = new QVBoxLayout(gauche);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(m_indication);
    lg->addWidget(m_liste);
    lg->addWidget(new QLabel(QStringLiteral("Sommaire"), gauche));
    lg->addWidget(m_sommaire, 1);
    auto* split = new QSplitter(this);
    split->addWidget(gauche);
    split->addWidget(m_html);
    split->setStretchFactor(1, 3);
    split->setSizes({340, 640});
    auto* l = new QVBoxLayout(this);
    l->addWidget(split, 1);
    l->addLayout(ligne);
}

TTableForm::~TTableForm() = default;

bool TTableForm::Go(int q, const QString& rucher)
{
    m_t.Init(q, rucher);
    // The list is filled with every item ticked while m_remplit is set, so no Coche call rebuilds
    // before the first build.
    m_remplit = true;
    m_liste->clear();
    const QStringList rubriques = TTableaux::Rubriques(q);
    for (const QString& r : rubriques) {
        auto* it = new QListWidgetItem(r, m_liste);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    m_remplit = false;
    m_liste->setVisible(!rubriques.isEmpty());
    m_indication->setVisible(!rubriques.isEmpty());
    m_indication->setText(q == TableauActions ? QStringLiteral("Choisir les colonnes à afficher")
                                              : QStringLiteral("Choisir les éléments à afficher"));
    m_liste->setToolTip(m_indication->text());
    // The period menu is offered only for the register table.
    m_periode->setVisible(q == TableauRegistre);
    m_t.SauverAvant = SauverAvant;
    // DeclarerIntervenants stays set for later rebuilds; only SauverAvant is cleared.
    m_t.DeclarerIntervenants = DeclarerIntervenants;
    const bool ok = m_t.Construire();
    // The apiaries were saved (or not) for the first build.
    m_t.SauverAvant = nullptr;
    // On failure the dialog is not shown or raised.
    if (!ok)
        return false;
    Affiche();
    show();
    raise();
    activateWindow();
    return true;
}

bool TTableForm::Construire()
{
    if (!m_t.Construire())
        return false;
    Affiche();
    return true;
}

void TTableForm::Affiche()
{
    setWindowTitle(TTableaux::TitreFenetre(m_t.Mode));
    m_html->setHtml(HtmlPourNavigateur(m_t.swb.Text()));
    m_remplit = true;
    m_sommaire->clear();
    // Summary lines are joined with CR; m_remplit keeps the cursor moves of this reload from
    // scrolling the report.
    m_sommaire->SetText(m_t.Sommaire.join(QLatin1Char('\r')), true);
    m_remplit = false;
    QFont f = m_pages->font();
    // The Pages button is struck out while page mode is off.
    f.setStrikeOut(!m_t.Pages);
    m_pages->setFont(f);
}

void TTableForm::Coche(int i, bool coche)
{
    // Indexes outside m_t.Coches are ignored. The box is re-ticked only when its state differs,
    // that is when the call does not come from the list itself, and every accepted call rebuilds
    // the report.
    if (i < 0 || i >= m_t.Coches.size())
        return;
    m_t.Coches[i] = coche;
    if (m_liste->item(i) && (m_liste->item(i)->checkState() == Qt::Checked) != coche) {
        m_remplit = true;
        m_liste->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
        m_remplit = false;
    }
    Construire();
}

void TTableForm::ChoisitPeriode(int t)
{
    m_t.Periode(t);
    Construire();
}

void TTableForm::BasculePages()
{
    m_t.Pages = !m_t.Pages;
    Construire();
}

QString TTableForm::ClicSommaire(int ligne, int colonne)
{
    // A summary line out of range passes an empty string to Cible; an empty result leaves the
    // report where it is and is returned as it is.
    const QString cible = m_t.Cible(m_t.Sommaire.value(ligne), colonne);
    if (!cible.isEmpty())
        m_html->scrollToAnchor(cible);
    return cible;
}

QString TTableForm::Sauvegarde(const QString& chemin)
{
    QString f = chemin;
    // Only a file name with no dot gets ".html": "rapport" becomes "rapport.html", while
    // "rapport.htm" is kept.
    if (QFileInfo(f).fileName().indexOf(QLatin1Char('.')) < 0)
        f += QStringLiteral(".html");
    TslHtml d = m_t.swb;
    // Sauvegarder treats an empty result as a failure to write.
    return d.ToHtm(QFileInfo(f).absoluteFilePath(), false);
}

void TTableForm::Sauvegarder()
{
    const QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Sauvegarder"), RacineDonnees(),
                                                        QStringLiteral("Fichiers Html (*.Html *.html)"));
    if (chemin.isEmpty())
        return;
    if (Sauvegarde(chemin).isEmpty())
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire le fichier\r") + QDir::toNativeSeparators(chemin));
}

QString TTableForm::Naviguer()
{
    TslHtml d = m_t.swb;
    // The report is written under the name "Rapport" with the second argument true, unlike
    // Sauvegarde, and the result is returned.
    return d.ToHtm(QStringLiteral("Rapport"), true);
}

void TTableForm::Imprime(QPrinter& printer)
{
    printer.setDocName(windowTitle());
    m_html->document()->print(&printer);
}

void TTableForm::Apercu()
{
    QPrintPreviewDialog apercu(this);
    // The preview asks for pages on each refresh, and each request prints the browser's document
    // to the printer it gives.
    connect(&apercu, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
    apercu.exec();
}

void TTableForm::Imprimer()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        Imprime(printer);
}

void TTableForm::Opacite(int pas)
{
    // Steps of 10 kept between 100 and 255: at 250, '+' gives 255, full opacity, and 100 gives
    // about 0.39.
    m_alpha = qBound(100, m_alpha + pas, 255);
    setWindowOpacity(m_alpha / 255.0);
}
