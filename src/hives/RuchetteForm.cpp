/*
 * Runs the nucleus window for one colony made by a division. Go keeps the source and target names,
 * shows a proposed 6-frame plan and the apiary list, then runs exec(). Ok calls Valide, which
 * writes the creation visit and plan into the target hive of the current document and, when
 * another apiary is chosen, transfers the hive there. The target is found again by name in Valide,
 * and DateCreation must be set before Go.
 */
#include "hives/RuchetteForm.h"

#include "documents/Classeur.h"
#include "settings/Dossiers.h"
#include "hives/OperationsRuches.h"
#include "hives/Ruchette.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/PlanRucheWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The last entry of the apiary combo; choosing it makes Valide create an apiary first.
const QString NouveauRucher = QStringLiteral("Nouveau rucher");
}

TRuchetteForm::TRuchetteForm(TClasseur& classeur, TOperationsRuches& operations, QWidget* parent)
    : QDialog(parent)
    , m_classeur(classeur)
    , m_operations(operations)
{
    setObjectName(QStringLiteral("RuchetteForm"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_nom = new QLabel(this);
    QFont f = m_nom->font();
    f.setPointSize(f.pointSize() * 2);
    m_nom->setFont(f);
    m_nom->setStyleSheet(QStringLiteral("color: blue"));
    m_remarque = new QLabel(this);
    m_remarque->setStyleSheet(QStringLiteral("color: red"));
    m_cadres = new QComboBox(this);
    // Frame counts offered: 3 to 8.
    for (int i = 3; i <= 8; ++i)
        m_cadres->addItem(QString::number(i));
    m_libelle = new QLabel(this);
    m_plan = new TPlanRuche(this);
    m_gauche = new QPushButton(QStringLiteral("<"), this);
    m_gauche->setToolTip(QStringLiteral("Tout décaler vers la gauche"));
    m_droite = new QPushButton(QStringLiteral(">"), this);
    m_droite->setToolTip(QStringLiteral("Tout décaler vers la droite"));
    m_sansPlan = new QCheckBox(QStringLiteral("Pas de Plan de ruche(tte)"), this);
    m_ruchers = new QComboBox(this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);

    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Ruchette type             cadres"), this));
    type->addWidget(m_cadres);
    auto* plan = new QHBoxLayout;
    plan->addWidget(m_gauche);
    plan->addWidget(m_plan, 1);
    plan->addWidget(m_droite);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_nom);
    l->addWidget(m_remarque);
    l->addLayout(type);
    l->addWidget(m_libelle);
    l->addLayout(plan);
    l->addWidget(m_sansPlan);
    l->addWidget(new QLabel(QStringLiteral("Dans quel rucher faut-il\nplacer cette ruchette ?"), this));
    l->addWidget(m_ruchers);
    l->addWidget(m_ok);

    // The current plan is kept, padded or cut to the new count: " cc   " going to 4 frames becomes
    // " cc ".
    connect(m_cadres, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const int n = t.toInt();
        const QString p = AjustePlanRuchette(m_plan->GetPlan(false), n);
        m_plan->Init(n, false, 1.0);
        m_plan->SetPlan(p);
    });
    connect(m_gauche, &QPushButton::clicked, this, [this] { m_plan->DecalChars(-1); });
    connect(m_droite, &QPushButton::clicked, this, [this] { m_plan->DecalChars(1); });
    // Only hides the plan widgets; Valide still reads the plan, and CompleteRuchette then uses it
    // only for the frames per body.
    connect(m_sansPlan, &QCheckBox::toggled, this, [this](bool sans) {
        for (QWidget* w : {static_cast<QWidget*>(m_plan), static_cast<QWidget*>(m_gauche), static_cast<QWidget*>(m_droite),
                           static_cast<QWidget*>(m_libelle)})
            w->setVisible(!sans);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { Valide(); });
}

// Shows nothing when there is no current document or either hive is null.
void TRuchetteForm::Go(TFigure* source, TFigure* cible, int ordre, const QString& remarque, int vides, int provisions,
                       int couvain)
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || !source || !cible)
        return;
    m_source = source->NomR;
    m_cible = cible->NomR;
    m_ordre = ordre;
    m_couvain = couvain;
    m_provisions = provisions;
    setWindowTitle(QStringLiteral("Compléter la ruchette ") + m_cible);
    m_nom->setText(m_cible);
    m_remarque->setText(remarque);
    m_libelle->setText(QString(LibellePlanRuchette(vides, provisions)).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (couvain == 0)
        Ui().Message(MsgAvertissement, QStringLiteral("Pas de couvain dans la ruchette"));
    m_sansPlan->setChecked(false);
    // Signals are blocked so that selecting 6 does not run the frame-count slot, which would
    // rebuild the plan from the previous contents; the plan is set directly below.
    m_cadres->blockSignals(true);
    m_cadres->setCurrentText(QStringLiteral("6"));
    m_cadres->blockSignals(false);
    m_plan->Init(6, false, 1.0);
    // Example: couvain 3 gives " ccc " then blanks, cut to 6 as " ccc  ".
    m_plan->SetPlan(AjustePlanRuchette(PlanRuchetteInitial(couvain, 6), 6));
    m_ruchers->clear();
    m_ruchers->addItems(ListeRuchers());
    m_ruchers->addItem(NouveauRucher);
    // The current apiary is added when absent, so it is the default and keeps the colony where it
    // is.
    if (m_ruchers->findText(doc->Nom) < 0)
        m_ruchers->insertItem(0, doc->Nom);
    m_ruchers->setCurrentText(doc->Nom);
    exec();
}

void TRuchetteForm::Valide()
{
    TOBox* doc = m_classeur.Courant();
    // If the target hive is no longer in the current document, the window closes with nothing
    // recorded.
    TFigure* cible = doc ? doc->Ruches.GetByName(m_cible) : nullptr;
    if (!cible) {
        accept();
        return;
    }
    TVisite v = VisiteRuchette(m_source, doc->Nom, *cible, DateCreation, m_couvain, m_provisions);
    // Do() is called before any change is made to the hive.
    doc->Do();
    CompleteRuchette(*cible, v, m_plan->GetPlan(false), m_sansPlan->isChecked());
    doc->Modified = true;
    const QString rucher = m_ruchers->currentText();
    // No transfer when the current apiary stays chosen.
    if (rucher != doc->Nom) {
        QString destination = rucher;
        if (rucher == NouveauRucher) {
            // The apiary is made first: a cancelled creation leaves the colony here.
            if (!m_classeur.NewRR()) {
                // When creating the apiary fails, the original document is made active again and
                // nothing is transferred, but the visit recorded above stays.
                m_classeur.Active(m_classeur.IndexDe(doc));
                accept();
                return;
            }
            // The new apiary is current after NewRR; its name becomes the destination, and the
            // original document is reactivated before Transferer runs.
            destination = m_classeur.Courant()->Nom;
            m_classeur.Active(m_classeur.IndexDe(doc));
        }
        // Each nucleus of a division is placed 80 units lower by its ordre: ordre 2 lands at (20,
        // 180).
        m_operations.Transferer(cible, destination, false, QPoint(20, 20 + 80 * m_ordre));
        // The original apiary is made active again after the transfer.
        m_classeur.Active(m_classeur.IndexDe(doc));
    }
    accept();
}
