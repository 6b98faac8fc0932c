/*
 * Builds the planner window, keeps the division source in the models folder and turns that source,
 * with the panel's options, into an agenda. go() prepares the folder and the starting source.
 * Every refresh goes through Actualise(), which hands the editor text and Options() to
 * PlanifieDivisions and spreads the result over the agenda view, the three labels and the source
 * highlighting. A checkbox click or a combo box choice refreshes at once, but the two day fields
 * and the source text are read only at the next refresh. The result is kept in resultat so the
 * save dialog can propose a name from its evolution.
 */
#include "queens/DivForm.h"

#include "core/Cp1252.h"
#include "core/Fenetres.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Reads the whole file as Windows-1252 text. A file that cannot be opened gives an empty string,
// which Charge and go() put into the editor as it is.
QString LitSource(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Cp1252::Decode(f.readAll());
}

// Truncates the file, then writes the text as Windows-1252, the encoding LitSource reads back.
// Gives false only when the file cannot be opened or the write reports an error.
bool EcritSource(const QString& chemin, const QString& texte)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(Cp1252::Encode(texte)) >= 0;
}

} // namespace

TdivForm::TdivForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DivForm"));
    setWindowTitle(QStringLiteral("Divisions"));
    auto* barre = new QToolBar(this);
    aCharger = barre->addAction(QStringLiteral("Charger une souce"));
    aSauver = barre->addAction(QStringLiteral("Sauver la source"));
    aActualiser = barre->addAction(QStringLiteral("Actualiser l'agenda"));
    aExporter = barre->addAction(QStringLiteral("Exporter l'agenda"));
    aExporter->setToolTip(QStringLiteral("Vers presse-papier"));
    aAide = barre->addAction(QStringLiteral("Aide"));
    aFermer = barre->addAction(QStringLiteral("Fermer"));

    // The fixed-width font keeps the day column and the seven-space continuation lines written by
    // EcritAgenda aligned.
    reAg = new TrbRe(this);
    reAg->setReadOnly(true);
    reAg->setFont(QFont(QStringLiteral("Courier New"), 10));
    mDiv = new QPlainTextEdit(this);
    mDiv->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: #E0E0E0; }"));

    edReine = new QLineEdit(this);
    edOrph = new QLineEdit(this);
    for (QLineEdit* e : {edReine, edOrph})
        e->setMaximumWidth(40);
    cbTout = new QCheckBox(QStringLiteral("Montrer toutes les dates"), this);
    cbEloign = new QCheckBox(QStringLiteral("Eloigner la souche d'au moins 3 km"), this);
    cbDetails = new QCheckBox(QStringLiteral("Montrer plus de détails"), this);
    cbCxJ = new QCheckBox(QStringLiteral("Utiliser des cellules royales de"), this);
    cboxJ = new QComboBox(this);
    for (int n : AgesCellules())
        cboxJ->addItem(QString::number(n));
    // Index 1 is 3 days in AgesCellules, which matches the default of
    // TOptionsDivision::ageCellules.
    cboxJ->setCurrentIndex(1);
    cboxProvCR = new QComboBox(this);
    cboxProvCR->addItems(ProductionsCellules());
    cbTraiter = new QCheckBox(QStringLiteral("Traiter varroase après 24 jours sans ponte"), this);
    souchLab = new QLabel(this);
    nucLab = new QLabel(this);
    EvolLab = new QLabel(this);

    // Puts the widgets on one row and ends it with a stretch, so they stay packed to the left.
    auto ligne = [this](std::initializer_list<QWidget*> w) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            h->addWidget(x);
        h->addStretch(1);
        return h;
    };
    auto* options = new QVBoxLayout;
    options->addLayout(ligne({new QLabel(QStringLiteral("Si la reine est présente, rediviser après"), this), edReine,
                              new QLabel(QStringLiteral("jours"), this)}));
    options->addLayout(ligne({new QLabel(QStringLiteral("sinon il faudra attendre"), this), edOrph,
                              new QLabel(QStringLiteral("jours"), this)}));
    options->addWidget(cbTout);
    options->addWidget(cbEloign);
    options->addWidget(cbDetails);
    options->addLayout(ligne({cbCxJ, cboxJ, new QLabel(QStringLiteral("jours"), this)}));
    options->addLayout(ligne({new QLabel(QStringLiteral("obtenues"), this), cboxProvCR}));
    options->addWidget(cbTraiter);
    auto* resultats = new QFormLayout;
    resultats->addRow(QStringLiteral("Souche(s) de départ:"), souchLab);
    resultats->addRow(QStringLiteral("Essaims produits:"), nucLab);
    resultats->addRow(QStringLiteral("Evolution du nombre de colonies:"), EvolLab);
    options->addLayout(resultats);

    auto* droite = new QVBoxLayout;
    droite->addWidget(mDiv, 1);
    droite->addLayout(options);
    auto* corps = new QHBoxLayout;
    corps->addWidget(reAg, 3);
    corps->addLayout(droite, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barre);
    l->addLayout(corps, 1);
    resize(960, 620);

    connect(aActualiser, &QAction::triggered, this, [this] { Actualise(); });
    connect(aExporter, &QAction::triggered, this, [this] { reAg->Exporter(0); });
    connect(aAide, &QAction::triggered, this, [] { Fenetre::Aide(QStringLiteral("Agendadivisions")); });
    connect(aFermer, &QAction::triggered, this, &QWidget::close);
    connect(aCharger, &QAction::triggered, this, [this] {
        // Opens in the models folder. An empty name means the dialog was cancelled.
        const QString f = QFileDialog::getOpenFileName(this, QString(), rep, QStringLiteral("division (*.div)"));
        if (!f.isEmpty())
            Charge(f);
    });
    connect(aSauver, &QAction::triggered, this, [this] {
        // Proposes a name from the current evolution, so "1 -> 4" gives "Division_1-4.div". After
        // a planning error evolution is empty, and the name is "Division_.div".
        const QString f = QFileDialog::getSaveFileName(this, QString(), rep + NomSauvegardeDivision(resultat.evolution),
                                                       QStringLiteral("division (*.div)"));
        if (!f.isEmpty())
            Sauve(f);
    });
    // Only clicks refresh. The day fields are not connected, so a typed count applies at the next
    // refresh.
    for (QCheckBox* c : {cbTout, cbEloign, cbDetails, cbCxJ, cbTraiter})
        connect(c, &QCheckBox::clicked, this, [this] { Actualise(); });
    for (QComboBox* c : {cboxJ, cboxProvCR})
        connect(c, &QComboBox::activated, this, [this] {
            ChoixCellules();
            Actualise();
        });
}

void TdivForm::setCaption(const QString& a)
{
    // Charge, Sauve and go() pass a base name without folder or ".div" extension.
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(" - divisions - ")
                   + a);
}

void TdivForm::ChoixCellules()
{
    // Cells of 2 to 6 days allow the treatment. Choosing 10 or 11 disables the box and clears it.
    const bool possible = TraitementPossible(cboxJ->currentText().toInt());
    cbTraiter->setEnabled(possible);
    if (!possible)
        cbTraiter->setChecked(false);
}

TOptionsDivision TdivForm::Options() const
{
    TOptionsDivision o;
    // An empty, non-numeric or out-of-range field falls back to 30 or 60 days, the
    // TOptionsDivision defaults.
    o.joursReine = LitJours(edReine->text(), 30);
    o.joursOrpheline = LitJours(edOrph->text(), 60);
    o.tout = cbTout->isChecked();
    o.eloigner = cbEloign->isChecked();
    o.details = cbDetails->isChecked();
    o.cellules = cbCxJ->isChecked();
    o.ageCellules = cboxJ->currentText().toInt();
    o.production = cboxProvCR->currentText();
    // A box that is checked but disabled counts as unchecked.
    o.traiter = cbTraiter->isChecked() && cbTraiter->isEnabled();
    return o;
}

void TdivForm::go()
{
    rep = CheminModeles();
    QDir().mkpath(rep);
    const QString exemple = rep + QLatin1String(NomDivisionExemple);
    // Both factory sources are written only when they are missing, so edits made to them are kept.
    if (!QFileInfo::exists(exemple))
        EcritSource(exemple, SourceDivisionExemple());
    const QString courant = rep + QLatin1String(NomDivisionCourant);
    QString chemin = courant;
    // A missing Courant.div means it is written and loaded, and the last file is not looked at.
    if (QFileInfo::exists(courant)) {
        // The last file is a name, never a path out of the models folder.
        const QString dernier = TS().DivLastFile;
        // The saved name is reused only when it names a ".div" file inside the models folder;
        // otherwise Courant.div is loaded.
        if (NomDivisionValide(dernier) && QFileInfo::exists(rep + dernier + QStringLiteral(".div")))
            chemin = rep + dernier + QStringLiteral(".div");
    } else {
        EcritSource(courant, SourceDivisionCourant());
    }
    // The settings hold the day counts as text. LitJours checks them when Options() reads the
    // fields.
    edReine->setText(TS().JoursDivisionReine);
    edOrph->setText(TS().JoursDivisionOrpheline);
    reAg->clear();
    mDiv->setPlainText(LitSource(chemin));
    setCaption(QFileInfo(chemin).completeBaseName());
    show();
    raise();
    // This computes the first agenda; nothing before this call fills reAg.
    Actualise();
}

bool TdivForm::Charge(const QString& chemin)
{
    // A missing file returns false and leaves the editor and the caption untouched.
    if (!QFileInfo::exists(chemin))
        return false;
    mDiv->setPlainText(LitSource(chemin));
    setCaption(QFileInfo(chemin).completeBaseName());
    Actualise();
    return true;
}

bool TdivForm::Sauve(const QString& chemin)
{
    // A failed write returns false and leaves the settings, the caption and the save action as
    // they were.
    if (!EcritSource(chemin, mDiv->toPlainText()))
        return false;
    // Only the base name is kept. go() therefore finds the file again only if it was saved in the
    // models folder with the ".div" extension.
    TS().DivLastFile = QFileInfo(chemin).completeBaseName();
    setCaption(TS().DivLastFile);
    // Save stays disabled until a later refresh plans the source without error.
    aSauver->setEnabled(false);
    return true;
}

void TdivForm::mSourceInit(int ligneErreur)
{
    // Rebuilds every mark on each call. Lines that start with '*' after trimming are comments,
    // shown in magenta italic. The block whose 0-based number equals ligneErreur is red, and this
    // wins on a comment line. A value of -1 matches no block.
    QList<QTextEdit::ExtraSelection> marques;
    for (QTextBlock b = mDiv->document()->begin(); b.isValid(); b = b.next()) {
        const bool commentaire = b.text().trimmed().startsWith(QLatin1Char('*'));
        if (!commentaire && b.blockNumber() != ligneErreur)
            continue;
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(b);
        s.cursor.select(QTextCursor::LineUnderCursor);
        if (b.blockNumber() == ligneErreur) {
            s.format.setForeground(Qt::red);
        } else {
            s.format.setForeground(QColor(0xFF, 0x00, 0xFF));
            s.format.setFontItalic(true);
        }
        marques << s;
    }
    mDiv->setExtraSelections(marques);
}

void TdivForm::Actualise()
{
    // Today only supplies the year for dates written as day/month.
    resultat = PlanifieDivisions(mDiv->toPlainText(), Options(), Aujourdhui());
    mSourceInit(resultat.ligneErreur);
    reAg->clear();
    reAg->SetText(resultat.agenda.join(QLatin1Char('\n')), false);
    souchLab->setText(TexteSouches(resultat.souches));
    nucLab->setText(TexteProduits(resultat.produits));
    EvolLab->setText(resultat.evolution);
    // An error leaves the save action in whatever state it had.
    if (resultat.erreur.isEmpty())
        aSauver->setEnabled(true);
}

void TdivForm::closeEvent(QCloseEvent* e)
{
    // The counts are stored normalized: a field reading "abc" is saved as "30" or "60", the values
    // the planner used.
    TS().JoursDivisionReine = QString::number(LitJours(edReine->text(), 30));
    TS().JoursDivisionOrpheline = QString::number(LitJours(edOrph->text(), 60));
    QWidget::closeEvent(e);
}
