#include "visits/ActSimpleForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/ActionsSimples.h"
#include "visits/ListesVisite.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Selection = QStringLiteral("background: #84FDA3;"); // 10747268 light green
const QString Blanc = QStringLiteral("background: white;");
} // namespace

TActSimpleForm::TActSimpleForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ActSimpleForm"));
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setToolTip(QStringLiteral("Pour ajouter cette action à une visite existante, choisir la date correspondante"));
    m_produits = new QComboBox(this);
    m_jours = new QLineEdit(QStringLiteral("7"), this);
    m_jours->setMaximumWidth(40);
    m_tout = new QPushButton(this);
    m_appliquer = new QPushButton(QStringLiteral("Appliquer et fermer"), this);
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    fermer->setToolTip(QStringLiteral("Appliquer et fermer"));
    auto* aide = new QPushButton(QStringLiteral("Aide"), this);
    m_conseil = new QLabel(this);
    m_conseil->setWordWrap(true);
    m_zone = new QWidget(this);
    m_zone->setMinimumSize(600, 300);
    connect(m_tout, &QPushButton::clicked, this, &TActSimpleForm::ToutSelectionner);
    connect(m_appliquer, &QPushButton::clicked, this, [this] {
        if (Appliquer())
            accept();
    });
    connect(fermer, &QPushButton::clicked, this, &TActSimpleForm::reject);
    connect(aide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Actionssimples")); });
    connect(m_date, &QDateEdit::dateChanged, this, &TActSimpleForm::MajAppliquer);
    connect(m_produits, &QComboBox::currentIndexChanged, this, &TActSimpleForm::MajAppliquer);
    connect(m_jours, &QLineEdit::textChanged, this, &TActSimpleForm::MajAppliquer);
    auto* haut = new QHBoxLayout;
    haut->addWidget(m_date);
    haut->addWidget(m_produits);
    haut->addWidget(new QLabel(QStringLiteral("Test pendant"), this));
    haut->addWidget(m_jours);
    haut->addWidget(new QLabel(QStringLiteral("jour(s)"), this));
    haut->addStretch();
    haut->addWidget(m_tout);
    auto* bas = new QHBoxLayout;
    bas->addWidget(m_conseil, 1);
    bas->addWidget(aide);
    bas->addWidget(fermer);
    bas->addWidget(m_appliquer);
    auto* l = new QVBoxLayout(this);
    l->addLayout(haut);
    l->addWidget(m_zone, 1);
    l->addLayout(bas);
}

bool TActSimpleForm::Prepare(int quoi, TOBox* box)
{
    if (!box || quoi < 0 || quoi > 9)
        return false;
    Quoi = quoi;
    OA = box;
    setWindowTitle(ActionSimple::Titre(quoi) + QStringLiteral(" dans \"") + box->Nom + QLatin1Char('"'));
    m_conseil->setText(ActionSimple::Conseil(quoi));
    m_produits->clear();
    m_produits->setVisible(quoi == 1 || quoi == 5);
    if (quoi == 1) {
        m_produits->setPlaceholderText(QStringLiteral("Choisir le type de miel"));
        m_produits->addItems(ListeMiels());
    } else if (quoi == 5) {
        m_produits->setPlaceholderText(QStringLiteral("Choisir le produit de traitement"));
        m_produits->addItems(ListeMedicaments());
    }
    m_produits->setCurrentIndex(-1);
    m_jours->setVisible(quoi == 6);
    for (QLabel* lab : findChildren<QLabel*>())
        if (lab != m_conseil && (lab->text() == QStringLiteral("Test pendant") || lab->text() == QStringLiteral("jour(s)")))
            lab->setVisible(quoi == 6);
    m_date->setDate(JourVersDate(Aujourdhui()));
    qDeleteAll(m_champs);
    m_champs.clear();
    m_hausses.clear();
    qDeleteAll(m_zone->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    int x = 10, y = 30;
    const int largeur = qMax(600, m_zone->width());
    for (TFigure* f : box->Ruches.Items) {
        auto* lab = new QLabel(QLatin1Char(' ') + f->NomR + QLatin1Char(' '), m_zone);
        const QColor fond = VersQColor(f->ColRuche);
        lab->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(fond.name(), VersQColor(Contraste(f->ColRuche)).name()));
        lab->move(x, y - 20);
        auto* e = new QLineEdit(m_zone);
        e->setObjectName(f->NomR);
        e->setGeometry(x, y, 67, 24);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(Blanc);
        e->installEventFilter(this);
        const int i = int(m_champs.size());
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (Quoi >= 7) {
                Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ici directement\rUtiliser les valeurs proposées"));
                m_champs.at(i)->setText(Selectionne(i) ? ActionSimple::TexteFixe(Quoi) : QString());
                return;
            }
            Selectionne(i, true);
            Copie(t);
        });
        if (quoi == 1) {
            e->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(e, &QWidget::customContextMenuRequested, this, [this, i, e](const QPoint& p) {
                QMenu m;
                for (int k = 1; k <= 3; ++k)
                    m.addAction(k == 1 ? QStringLiteral("1 hausse retirée") : QStringLiteral("%1 hausses retirées").arg(k), this,
                                [this, i, k] { m_hausses[i] = k; });
                m.exec(e->mapToGlobal(p));
            });
        }
        m_champs.append(e);
        m_hausses.append(0);
        x += 67 + 10;
        if (x + 67 > largeur - 80) {
            x = 10;
            y += 60;
        }
    }
    m_zone->setMinimumHeight(y + 40);
    m_tous = false;
    m_tout->setText(QStringLiteral("Sélectionner toutes les ruches"));
    MajAppliquer();
    return true;
}

void TActSimpleForm::Go(int quoi, TOBox* box)
{
    if (isVisible() || !Prepare(quoi, box))
        return;
    if (quoi >= 8) {
        PasEncoreDisponible(ActionSimple::Titre(quoi));
        return;
    }
    exec();
}

bool TActSimpleForm::Selectionne(int i) const
{
    return m_champs.value(i) && m_champs.at(i)->styleSheet() == Selection;
}

void TActSimpleForm::Selectionne(int i, bool oui)
{
    QLineEdit* e = m_champs.value(i);
    if (!e)
        return;
    e->setStyleSheet(oui ? Selection : Blanc);
    if (Quoi >= 7)
        e->setText(oui ? ActionSimple::TexteFixe(Quoi) : QString());
    MajAppliquer();
}

void TActSimpleForm::ToutSelectionner()
{
    m_tous = !m_tous;
    for (int i = 0; i < m_champs.size(); ++i)
        Selectionne(i, m_tous);
    m_tout->setText((m_tous ? QStringLiteral("Désélectionner") : QStringLiteral("Sélectionner")) + QStringLiteral(" toutes les ruches"));
}

void TActSimpleForm::Copie(const QString& texte)
{
    for (int i = 0; i < m_champs.size(); ++i)
        if (Selectionne(i))
            m_champs.at(i)->setText(texte);
    m_produits->setEnabled(false);
}

bool TActSimpleForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        const int i = int(m_champs.indexOf(qobject_cast<QLineEdit*>(o)));
        if (i >= 0) {
            if (Selectionne(i)) {
                Selectionne(i, false);
            } else {
                if (Quoi < 7)
                    for (int k = 0; k < m_champs.size(); ++k)
                        if (!m_champs.at(k)->text().isEmpty())
                            Selectionne(k, false);
                Selectionne(i, true);
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TActSimpleForm::MajAppliquer()
{
    bool un = false;
    for (int i = 0; i < m_champs.size(); ++i)
        un = un || Selectionne(i);
    bool ok = un && m_date->date().isValid();
    if (Quoi == 5)
        ok = ok && m_produits->currentIndex() >= 0;
    if (Quoi == 6)
        ok = ok && !m_jours->text().trimmed().isEmpty();
    m_appliquer->setEnabled(ok);
}

bool TActSimpleForm::Appliquer()
{
    if (!OA)
        return false;
    TActionSimple a;
    a.Quoi = Quoi;
    a.Date = DateVersJour(m_date->date());
    a.Produit = m_produits->currentIndex();
    a.Jours = m_jours->text().toInt();
    for (int i = 0; i < m_champs.size(); ++i)
        a.Valeurs.append({m_champs.at(i)->objectName(), m_champs.at(i)->text(), m_hausses.value(i)});
    const TResultatAction r = AppliqueAction(*OA, a);
    for (int i = 0, k = 0; Quoi == 7 && i < m_champs.size() && k < r.Noms.size(); ++i)
        if (!m_champs.at(i)->text().isEmpty() && !r.Noms.at(k++).isEmpty())
            m_champs.at(i)->setText(r.Noms.at(k - 1));
    return r.Affectees > 0;
}

void TActSimpleForm::reject()
{
    bool enAttente = false;
    for (int i = 0; i < m_champs.size(); ++i)
        enAttente = enAttente || !m_champs.at(i)->text().isEmpty();
    if (enAttente && Ui().Message(MsgQuestion, QStringLiteral("Oublier les derniers choix ?")) != RepOui)
        return;
    QDialog::reject();
}
