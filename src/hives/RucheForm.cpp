/*
 * Builds and runs the modal hive chooser. get() sets up one question: it stores the question's
 * rules in m_q, makes a new TLigneChoix, fills the list from the given names, the current apiary
 * or the workshop file, then runs exec() and returns m_resultat, which starts as ChoixAnnule.
 * Ticking an item, Toutes, Aucune and choosing another apiary all end in Recoche, which hands the
 * full and ticked lists to the TLigneChoix and shows its line. m_remplissage keeps itemChanged
 * from calling Recoche while the list is refilled, and a single-choice question closes on its
 * first tick.
 */
#include "hives/RucheForm.h"

#include "documents/Classeur.h"
#include "settings/Dossiers.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "core/Fenetres.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TRucheForm::TRucheForm(TClasseur& classeur, QWidget* parent)
    : QDialog(parent)
    , m_classeur(classeur)
{
    setObjectName(QStringLiteral("RucheForm"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_info = new QLabel(this);
    m_labelRucher = new QLabel(this);
    m_ruchers = new QComboBox(this);
    m_liste = new QListWidget(this);
    m_liste->setFlow(QListView::TopToBottom);
    m_liste->setWrapping(true);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setGridSize(QSize(110, 20));
    m_choisies = new QLabel(this);
    m_annuler = new QPushButton(QStringLiteral("Annuler"), this);
    m_toutes = new QPushButton(QStringLiteral("  Toutes"), this);
    m_aucune = new QPushButton(QStringLiteral("Aucune"), this);
    m_aide = new QPushButton(QStringLiteral(" Aide"), this);
    m_ok = new QPushButton(QStringLiteral("  Ok"), this);

    auto* haut = new QHBoxLayout;
    haut->addWidget(m_labelRucher);
    haut->addWidget(m_ruchers, 1);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {m_annuler, m_toutes, m_aucune, m_aide, m_ok})
        boutons->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_info);
    l->addLayout(haut);
    l->addWidget(m_liste, 1);
    l->addWidget(m_choisies);
    l->addLayout(boutons);
    resize(380, 320);

    // itemChanged fires once per item that Remplit or toutCocher sets; the flag turns those bulk
    // changes into a single Recoche instead of one per item.
    connect(m_liste, &QListWidget::itemChanged, this, [this] {
        if (!m_remplissage)
            Recoche();
    });
    connect(m_ruchers, &QComboBox::activated, this, [this](int i) { ChangeRucher(i); });
    connect(m_annuler, &QPushButton::clicked, this, [this] {
        m_resultat = ChoixAnnule;
        reject();
    });
    // Sets every item's check state under m_remplissage, then calls Recoche once so the line and
    // the Ok button follow the new state.
    auto toutCocher = [this](bool oui) {
        m_remplissage = true;
        for (int i = 0; i < m_liste->count(); ++i)
            m_liste->item(i)->setCheckState(oui ? Qt::Checked : Qt::Unchecked);
        m_remplissage = false;
        Recoche();
    };
    connect(m_toutes, &QPushButton::clicked, this, [toutCocher] { toutCocher(true); });
    connect(m_aucune, &QPushButton::clicked, this, [toutCocher] { toutCocher(false); });
    connect(m_aide, &QPushButton::clicked, this, [this] {
        Fenetre::Aide(QStringLiteral("Ruches"));
    });
    // Ok answers the whole line. ChoixAnnule is left only when Annuler or closing the window ends
    // exec.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_resultat = m_ligne->Resultat();
        accept();
    });
}

TRucheForm::~TRucheForm() = default;

QString TRucheForm::Rucher() const
{
    return m_ruchers->currentText();
}

// Empty names and the left-out hive m_sauf are skipped. Without tout, the line and the Ok button
// are left as they were; get clears and disables them before filling.
void TRucheForm::Remplit(const QStringList& noms, bool tout)
{
    m_remplissage = true;
    m_liste->clear();
    for (const QString& n : noms) {
        if (n.isEmpty() || n == m_sauf)
            continue;
        auto* it = new QListWidgetItem(n, m_liste);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
    }
    m_remplissage = false;
    if (tout)
        Recoche();
}

// Passes the names in list order and the ticked subset to TLigneChoix::Coche, then shows its line.
void TRucheForm::Recoche()
{
    QStringList liste, cochees;
    for (int i = 0; i < m_liste->count(); ++i) {
        liste << m_liste->item(i)->text();
        if (m_liste->item(i)->checkState() == Qt::Checked)
            cochees << m_liste->item(i)->text();
    }
    m_ligne->Coche(liste, cochees);
    m_choisies->setText(m_ligne->Ligne());
    // With uneSeule, the first name of the comma-joined result is answered at once: a result
    // "R3,R7" gives "R3".
    if (m_q.uneSeule && !m_ligne->EstVide()) {
        m_resultat = m_ligne->Resultat().section(QLatin1Char(','), 0, 0);
        accept();
        return;
    }
    // Ok stays disabled while nothing is chosen, so Ok never answers an empty line.
    m_ok->setEnabled(!m_ligne->EstVide());
}

// An apiary already open in the classeur is read from memory. Otherwise its file is loaded into
// m_prive, replacing the previous private copy, and names are taken only when LoadFromFile returns
// 1; any other result gives an empty list.
void TRucheForm::ChangeRucher(int index)
{
    const QString nom = m_ruchers->itemText(index);
    QStringList noms;
    if (const TOBox* ouvert = m_classeur.DejaCharge({}, nom, false, false)) {
        for (const TFigure* F : ouvert->Ruches.Items)
            noms << F->NomR;
    } else {
        m_prive = std::make_unique<TOBox>();
        const QString chemin = CheminActuel(nom);
        if (!chemin.isEmpty() && m_prive->LoadFromFile(chemin) == 1)
            for (const TFigure* F : m_prive->Ruches.Items)
                noms << F->NomR;
    }
    noms.sort();
    Remplit(noms, m_q.toutCocher);
}

QString TRucheForm::get(QChar question, const QString& sauf, bool unRucher, const QStringList& noms,
                        const QString& complement)
{
    // Letters are compared upper-case, so 'y' acts as 'Y'.
    const QChar lettre = question.toUpper();
    m_q = QuestionRuches(lettre, sauf, complement);
    m_sauf = sauf;
    // A new TLigneChoix for each call, so no ticks carry over from an earlier question.
    m_ligne = std::make_unique<TLigneChoix>(unRucher);
    m_resultat = ChoixAnnule;
    setWindowTitle(m_q.legende);
    m_info->setText(QString(m_q.information).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_choisies->clear();
    m_ok->setEnabled(false);
    m_aide->setEnabled(m_q.aide);
    m_toutes->setEnabled(m_q.toutesAucune);
    // Aucune is allowed for W even when the question's rules disallow it.
    m_aucune->setEnabled(m_q.aucune || lettre == QLatin1Char('W'));
    m_ruchers->clear();
    const TOBox* doc = m_classeur.Courant();
    QStringList liste = noms;
    // Y lists the hives of the workshop content file, with no apiary choice. Any names passed in
    // are ignored, and these names are not sorted.
    if (lettre == QLatin1Char('Y')) {
        m_ruchers->hide();
        m_labelRucher->setText(QStringLiteral("Atelier"));
        m_prive = std::make_unique<TOBox>();
        liste.clear();
        if (QFileInfo::exists(CheminContenuAtelier()) && m_prive->LoadFromFile(CheminContenuAtelier()) == 1)
            for (const TFigure* F : m_prive->Ruches.Items)
                liste << F->NomR;
    } else {
        m_ruchers->show();
        m_labelRucher->setText(QStringLiteral("Rucher"));
        // When names are passed in, the combo holds only the current apiary and is disabled.
        m_ruchers->setEnabled(noms.isEmpty());
        if (noms.isEmpty())
            m_ruchers->addItems(ListeRuchers());
        const QString courant = doc ? doc->Nom : QString();
        // The current apiary is inserted when the list lacks it, so the combo can select it. With
        // no open document this entry is an empty string.
        if (m_ruchers->findText(courant) < 0)
            m_ruchers->insertItem(0, courant);
        m_ruchers->setCurrentIndex(m_ruchers->findText(courant));
        if (liste.isEmpty() && doc)
            for (const TFigure* F : doc->Ruches.Items)
                liste << F->NomR;
        liste.sort();
    }
    Remplit(liste, m_q.toutCocher);
    exec();
    return m_resultat;
}
