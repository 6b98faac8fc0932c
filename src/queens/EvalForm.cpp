/*
 * A modal dialog grading the hives of one apiary on three criteria, each a group of radio buttons.
 * Prepare fills the list from Classement; choosing a row makes that hive current and loads its
 * stored grades; once all three groups hold a choice, ClicGroupe writes them with Evalue and the
 * list is rebuilt. Pointing at a group makes its criterion the one in focus, enabling only that
 * group and refilling the guide in AideMemo; a click in the guide shows a remark or opens a visit
 * through OuvreVisite.
 */
#include "queens/EvalForm.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "queens/HistoSelectForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* Groupe(QWidget* parent, int critere, QButtonGroup*& boutons)
{
    auto* g = new QGroupBox(TitreCritere(critere), parent);
    boutons = new QButtonGroup(g);
    boutons->setExclusive(true);
    auto* l = new QVBoxLayout(g);
    const QStringList items = ItemsCritere(critere);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], g);
        // Button ids are the item positions, so checkedId is directly the grade kept in TNotes.
        boutons->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

} // namespace

TEvalForm::TEvalForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EvalForm"));
    setModal(true);
    lbRuches = new QListWidget(this);
    lbRuches->setFont(QFont(QStringLiteral("Courier New"), 10));
    lbRuches->setMaximumWidth(140);
    gbProduct = Groupe(this, CritProduction, rgProduct);
    gbProduct->setToolTip(QStringLiteral("Si inconnue, la productivité peut être évaluée en fonction de la densité d'abeilles."));
    gbDouce = Groupe(this, CritDouceur, rgDouce);
    gbPropre = Groupe(this, CritProprete, rgPropre);
    ParfLab = new QLabel(this);
    bHisto = new QPushButton(QStringLiteral("Histogramme"), this);
    bAnnul = new QPushButton(QStringLiteral("Effacer"), this);
    bFermer = new QPushButton(QStringLiteral("Fermer"), this);
    AideMemo = new TrbRe(this);
    AideMemo->setReadOnly(true);

    auto* groupes = new QVBoxLayout;
    for (QGroupBox* g : {gbProduct, gbDouce, gbPropre}) {
        groupes->addWidget(g);
        // The group under the pointer is the criterion in focus, enabled or not.
        g->installEventFilter(this);
        g->setAttribute(Qt::WA_Hover);
    }
    auto* bas = new QHBoxLayout;
    bas->addWidget(ParfLab, 1);
    bas->addWidget(bHisto);
    bas->addWidget(bAnnul);
    bas->addWidget(bFermer);
    groupes->addLayout(bas);
    auto* l = new QHBoxLayout(this);
    l->addWidget(lbRuches);
    l->addLayout(groupes);
    l->addWidget(AideMemo, 1);
    resize(1000, 520);

    connect(lbRuches, &QListWidget::itemClicked, this, [this] { ClicListe(); });
    // FillList clears and refills the list, which moves the current row; m_remplit keeps those
    // moves from reloading a hive, and FillList calls ClicListe once at its end.
    connect(lbRuches, &QListWidget::currentRowChanged, this, [this] {
        if (!m_remplit)
            ClicListe();
    });
    for (QButtonGroup* g : {rgProduct, rgDouce, rgPropre})
        connect(g, &QButtonGroup::idClicked, this, [this] { ClicGroupe(); });
    connect(bAnnul, &QPushButton::clicked, this, [this] { Annule(); });
    connect(bHisto, &QPushButton::clicked, this, [this] { Histogramme(); });
    connect(bFermer, &QPushButton::clicked, this, &QDialog::accept);
    // Mouse releases in the guide reach eventFilter, which turns them into ClicGuide.
    AideMemo->viewport()->installEventFilter(this);
}

void TEvalForm::Go(TOBox* box)
{
    Prepare(box);
    if (Box)
        exec();
}

void TEvalForm::Prepare(TOBox* box)
{
    Box = box;
    Ruche = box ? box->FCour : nullptr;
    if (!Box)
        return;
    // Opening changes nothing: only a grade or a cancel marks the apiary.
    AideMemo->setBGtext(-1);
    Crit = CritProduction;
    // 5 is none of the criteria ChangeCritere accepts, so its first call always enables a group
    // and refills the guide, production included.
    OldCrit = 5;
    MontreCritere(Crit);
    const TImportances imp = TS().Criteres;
    Parfaite = ScoreParfait(imp);
    ParfLab->setText(TexteParfait(imp).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (Ruche) {
        setWindowTitle(QStringLiteral("Evaluation de la colonie ") + Ruche->NomR);
        bAnnul->setText(QStringLiteral("Annuler évaluation ") + Ruche->NomR);
        bAnnul->setEnabled(Evaluee(*Ruche));
    } else {
        setWindowTitle(QStringLiteral("Evaluation des ruches"));
        bAnnul->setEnabled(false);
    }
    FillList();
    Guide();
}

void TEvalForm::MontreCritere(int critere)
{
    gbProduct->setEnabled(critere == CritProduction);
    gbDouce->setEnabled(critere == CritDouceur);
    gbPropre->setEnabled(critere == CritProprete);
}

void TEvalForm::EffaceChoix()
{
    for (QButtonGroup* g : {rgProduct, rgDouce, rgPropre}) {
        // An exclusive group keeps its checked button checked, so exclusivity is lifted while
        // unchecking and put back after.
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
}

void TEvalForm::FillList()
{
    m_remplit = true;
    lbRuches->clear();
    classement = Classement(*Box, TS().Criteres, Ruche);
    for (const TLigneEval& l : classement.lignes)
        lbRuches->addItem(l.texte);
    // LeMax keeps its earlier value when classement.classees is false.
    if (classement.classees)
        LeMax = classement.leMax;
    bHisto->setEnabled(classement.histo);
    if (classement.courant >= 0)
        lbRuches->setCurrentRow(classement.courant);
    m_remplit = false;
    ClicListe(true);
}

void TEvalForm::ClicListe(bool programme)
{
    // Called from FillList with no row selected, the first row is chosen, under m_remplit so that
    // this choice does not run ClicListe a second time.
    if (programme && lbRuches->currentRow() < 0 && lbRuches->count() > 0) {
        m_remplit = true;
        lbRuches->setCurrentRow(0);
        m_remplit = false;
    }
    const int i = lbRuches->currentRow();
    // Rows carrying no hive are ignored and the current hive stays.
    if (i < 0 || i >= classement.lignes.size() || !classement.lignes[i].ruche)
        return;
    Ruche = classement.lignes[i].ruche;
    Box->SetFCour(Ruche);
    if (!Evaluee(*Ruche)) {
        EffaceChoix();
    } else {
        const TNotes n = LitNotes(Ruche->PropRuche[ProprieteEvaluation]);
        // A grade with no matching button leaves that group as it was.
        rgProduct->button(n.production) ? rgProduct->button(n.production)->setChecked(true) : void();
        rgDouce->button(n.douceur) ? rgDouce->button(n.douceur)->setChecked(true) : void();
        rgPropre->button(n.proprete) ? rgPropre->button(n.proprete)->setChecked(true) : void();
        bAnnul->setText(QStringLiteral("Annuler évaluation ") + Ruche->NomR);
        bAnnul->setEnabled(true);
    }
    Guide();
}

void TEvalForm::ClicGroupe()
{
    // Nothing is written until all three groups hold a choice; after that each click rewrites all
    // three grades.
    if (!Ruche || rgProduct->checkedId() < 0 || rgDouce->checkedId() < 0 || rgPropre->checkedId() < 0)
        return;
    TNotes n;
    n.production = rgProduct->checkedId();
    n.douceur = rgDouce->checkedId();
    n.proprete = rgPropre->checkedId();
    Evalue(*Box, *Ruche, n);
    // The rebuilt ranking selects classement.courant again and reloads that hive through
    // ClicListe.
    FillList();
    if (Rafraichir)
        Rafraichir();
}

void TEvalForm::Annule()
{
    if (!Ruche)
        return;
    AnnuleEvaluation(*Box, *Ruche);
    FillList();
    EffaceChoix();
    if (Rafraichir)
        Rafraichir();
}

void TEvalForm::ChangeCritere(int critere)
{
    if (critere < 0 || critere > 2)
        return;
    Crit = critere;
    // Moving within the same group does nothing more, so the guide is not refilled on every hover
    // move.
    if (Crit == OldCrit)
        return;
    OldCrit = Crit;
    MontreCritere(Crit);
    Guide();
}

void TEvalForm::Guide()
{
    guide.clear();
    abAussi = false;
    if (Ruche) {
        guide = ::Guide(*Ruche, Crit);
        // abAussi is set when, for production only, the guide holds a dated line that is not a
        // remark.
        for (const TLigneGuide& l : guide)
            if (l.date && !l.remarque && Crit == CritProduction)
                abAussi = true;
    }
    AideMemo->clear();
    // ClicGuide reads the caret's line as an index into guide.
    AideMemo->SetText(TexteGuide(guide), false);
}

void TEvalForm::ClicGuide(int ligne)
{
    if (!Ruche || ligne < 0 || ligne >= guide.size() || !guide[ligne].date)
        return;
    const TLigneGuide& l = guide[ligne];
    if (l.remarque) {
        TVisite v;
        if (Ruche->Visites.vGet(l.date, v) != AucunIndex)
            Ui().Message(MsgInformation, v.GetRem(), QStringLiteral(" ") + Ruche->NomR + QStringLiteral(" - ")
                                                          + DateTexte(l.date));
        return;
    }
    if (OuvreVisite)
        OuvreVisite(Ruche, l.date);
}

void TEvalForm::Histogramme()
{
    QList<TBarreHisto> barres;
    for (const TLigneEval& l : classement.lignes) {
        // Bars come from the ranking's first rows, stopping at the first row without a hive or at
        // six bars.
        if (!l.ruche || barres.size() >= 6)
            break;
        TBarreHisto b;
        b.nom = l.ruche->NomR;
        b.couleur = l.ruche->ColRuche;
        b.score = l.score;
        const auto t = Termes(l.ruche->PropRuche[ProprieteEvaluation], TS().Criteres);
        b.termes = {t[0], t[1], t[2]};
        barres << b;
    }
    if (!histo)
        histo = new THistoSelectForm(this);
    histo->Go(barres, LeMax);
}

bool TEvalForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == AideMemo->viewport() && e->type() == QEvent::MouseButtonRelease) {
        ClicGuide(AideMemo->CaretY());
        // Returning false lets the text view still handle the release.
        return false;
    }
    const bool entre = e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove
        || e->type() == QEvent::MouseButtonPress;
    // Entering, hovering over or pressing on a group changes the criterion; every event then goes
    // on to QDialog.
    if (entre) {
        if (o == gbProduct)
            ChangeCritere(CritProduction);
        else if (o == gbDouce)
            ChangeCritere(CritDouceur);
        else if (o == gbPropre)
            ChangeCritere(CritProprete);
    }
    return QDialog::eventFilter(o, e);
}
