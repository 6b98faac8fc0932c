/*
 * Builds and runs the simple-action dialog. The constructor lays out the widgets once. Prepare
 * rebuilds one line edit per hive for the chosen action. Appliquer turns those fields into a load
 * or unload call, or into a TActionSimple passed to AppliqueAction. A field's selection is not
 * stored as a flag: it is its style sheet, written by Selectionne(i, bool) and compared by
 * Selectionne(i). Every edit goes through Change, which turns the apply button off at once or lets
 * the single-shot timer turn it back on.
 */
#include "visits/ActSimpleForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/ActionsSimples.h"
#include "visits/ListesVisite.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Selection = QStringLiteral("background: #84FDA3;"); // 10747268 light green
const QString Blanc = QStringLiteral("background: white;");
// The date picker starts empty: its minimum stands for no date.
const QDate SansDate(2000, 1, 1);
} // namespace

TActSimpleForm::TActSimpleForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ActSimpleForm"));
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum date stands for "no date": the special value text shows a blank while the picker
    // sits on it, and Jour() then returns 0, which PeutAppliquer refuses.
    m_date->setMinimumDate(SansDate);
    m_date->setSpecialValueText(QStringLiteral(" "));
    m_date->setDate(SansDate);
    m_date->setToolTip(QStringLiteral("Pour ajouter cette action à une visite existante, choisir la date correspondante"));
    // An empty picker opens its calendar on this month, not on its minimum.
    m_date->calendarWidget()->installEventFilter(this);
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
    m_delai = new QTimer(this);
    m_delai->setSingleShot(true);
    // The check runs again when the timer fires, so a change made during the delay is also taken
    // into account.
    m_delai->setInterval(DelaiAppliquer);
    connect(m_delai, &QTimer::timeout, this, [this] { m_appliquer->setEnabled(PeutAppliquer()); });
    connect(m_tout, &QPushButton::clicked, this, &TActSimpleForm::ToutSelectionner);
    // The dialog closes only when Appliquer reports affected hives; otherwise it stays open with
    // the choices kept.
    connect(m_appliquer, &QPushButton::clicked, this, [this] {
        if (Appliquer())
            accept();
    });
    // Fermer goes through reject, which asks before dropping fields that hold text.
    connect(fermer, &QPushButton::clicked, this, &TActSimpleForm::reject);
    connect(aide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Actionssimples")); });
    connect(m_date, &QDateEdit::dateChanged, this, &TActSimpleForm::Change);
    connect(m_produits, &QComboBox::currentIndexChanged, this, &TActSimpleForm::Change);
    connect(m_jours, &QLineEdit::textChanged, this, &TActSimpleForm::Change);
    // The two duration labels are kept in a list so that Prepare can show them, with the day
    // count, only for action 6.
    m_libellesDuree = {new QLabel(QStringLiteral("Test pendant"), this), new QLabel(QStringLiteral("jour(s)"), this)};
    auto* haut = new QHBoxLayout;
    haut->addWidget(m_date);
    haut->addWidget(m_produits);
    haut->addWidget(m_libellesDuree.at(0));
    haut->addWidget(m_jours);
    haut->addWidget(m_libellesDuree.at(1));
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

TActSimpleForm::~TActSimpleForm() = default;

bool TActSimpleForm::Prepare(int quoi, TOBox* box)
{
    // Refused without touching the dialog: a null box, an action outside 0 to 9, action 8 without
    // Charger, and action 9 without LitCamion or Decharger.
    if (!box || quoi < 0 || quoi > 9)
        return false;
    if ((quoi == 8 && !Charger) || (quoi == 9 && (!LitCamion || !Decharger)))
        return false;
    // Action 9 shows the hives on the truck.
    std::unique_ptr<TOBox> camion;
    // The truck is read into a local apiary first, so when LitCamion fails the dialog keeps its
    // earlier action, apiary and truck.
    if (quoi == 9) {
        camion = std::make_unique<TOBox>();
        if (!LitCamion(*camion))
            return false;
    }
    Quoi = quoi;
    m_rucher = box;
    m_camion = std::move(camion);
    // OA supplies the hives shown: the truck for action 9, otherwise the apiary itself.
    OA = m_camion ? m_camion.get() : box;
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
    // No product is chosen after filling, so the placeholder shows and action 5 cannot be applied
    // until one is picked.
    m_produits->setCurrentIndex(-1);
    m_jours->setVisible(quoi == 6);
    for (QLabel* lab : std::as_const(m_libellesDuree))
        lab->setVisible(quoi == 6);
    m_produits->setEnabled(true);
    m_date->setDate(SansDate);
    // The fields of an earlier Prepare are deleted, together with the hive-name labels, which are
    // the direct QLabel children of the zone.
    qDeleteAll(m_champs);
    m_champs.clear();
    m_hausses.clear();
    qDeleteAll(m_zone->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    // Each field is 67 wide with a 10-pixel gap, and its name label sits 20 pixels above it. A row
    // wraps once the next field would pass the width minus 80. With a width of 600, fields go at x
    // = 10, 87, 164, 241, 318 and 395; x then becomes 472, and 472 + 67 = 539 > 520, so the next
    // field starts a new row at y = 90.
    int x = 10, y = 30;
    const int largeur = qMax(600, m_zone->width());
    for (TFigure* f : OA->Ruches.Items) {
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
        // The index this field will have once appended; the lambdas below use it to find the
        // field.
        const int i = int(m_champs.size());
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            // For actions 7 and above, typing is refused and the field goes back to the fixed text
            // if it is selected, or to empty if it is not.
            if (Quoi >= 7) {
                Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ici directement\rUtiliser les valeurs proposées"));
                m_champs.at(i)->setText(Selectionne(i) ? ActionSimple::TexteFixe(Quoi) : QString());
                return;
            }
            // Typing selects the field and copies the text to every selected field.
            Selectionne(i, true);
            Copie(t);
        });
        if (quoi == 1) {
            e->setContextMenuPolicy(Qt::CustomContextMenu);
            // Harvest only: the context menu stores 1 to 3 supers removed for this field in
            // m_hausses, which Appliquer passes on with the value.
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
    // The zone is made tall enough for the last row of fields plus 40 pixels.
    m_zone->setMinimumHeight(y + 40);
    m_tous = false;
    m_tout->setText(QStringLiteral("Sélectionner toutes les ruches"));
    // A timeout still pending from an earlier use is stopped, so it cannot enable the button of
    // the new form.
    m_delai->stop();
    m_appliquer->setEnabled(false);
    return true;
}

void TActSimpleForm::Go(int quoi, TOBox* box)
{
    // Does nothing while the dialog is already shown, or when Prepare refuses the action.
    if (isVisible() || !Prepare(quoi, box))
        return;
    exec();
}

bool TActSimpleForm::Selectionne(int i) const
{
    // An index out of range gives a null field through value(), and so counts as not selected.
    return m_champs.value(i) && m_champs.at(i)->styleSheet() == Selection;
}

void TActSimpleForm::Selectionne(int i, bool oui)
{
    QLineEdit* e = m_champs.value(i);
    if (!e)
        return;
    e->setStyleSheet(oui ? Selection : Blanc);
    // For actions 7 and above, the fixed text follows the selection, and that text is what
    // Appliquer later takes as the field's value.
    if (Quoi >= 7)
        e->setText(oui ? ActionSimple::TexteFixe(Quoi) : QString());
    Change();
}

void TActSimpleForm::ToutSelectionner()
{
    // Each field passes through Selectionne, so fixed texts and the button state follow. For
    // action 9, selecting all then overwrites every field with "décharger".
    m_tous = !m_tous;
    for (int i = 0; i < m_champs.size(); ++i)
        Selectionne(i, m_tous);
    // Unloading them all at once reads "décharger".
    if (m_tous && Quoi == 9)
        for (QLineEdit* e : std::as_const(m_champs))
            e->setText(QStringLiteral("décharger"));
    m_tout->setText((m_tous ? QStringLiteral("Désélectionner") : QStringLiteral("Sélectionner")) + QStringLiteral(" toutes les ruches"));
}

void TActSimpleForm::Copie(const QString& texte)
{
    // The text goes to every selected field, including the one being typed in. The product list is
    // then locked for the rest of the form.
    for (int i = 0; i < m_champs.size(); ++i)
        if (Selectionne(i))
            m_champs.at(i)->setText(texte);
    m_produits->setEnabled(false);
}

bool TActSimpleForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_date->calendarWidget()) {
        // An empty picker would open its calendar on the year 2000; this moves it to the current
        // month instead.
        if (e->type() == QEvent::Show && m_date->date() == SansDate) {
            const QDate aujourdhui = JourVersDate(Aujourdhui());
            m_date->calendarWidget()->setCurrentPage(aujourdhui.year(), aujourdhui.month());
        }
        return QDialog::eventFilter(o, e);
    }
    // Events of widgets that are not hive fields pass through unchanged.
    const int i = int(m_champs.indexOf(qobject_cast<QLineEdit*>(o)));
    if (i < 0)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress) {
        // A click on a selected field unselects it. Otherwise, for actions below 7, the fields
        // that already hold a value are unselected first, so the next value typed goes only to
        // this field and to the empty fields still selected.
        if (Selectionne(i)) {
            Selectionne(i, false);
        } else {
            if (Quoi < 7)
                for (int k = 0; k < m_champs.size(); ++k)
                    if (!m_champs.at(k)->text().isEmpty())
                        Selectionne(k, false);
            Selectionne(i, true);
        }
    } else if (e->type() == QEvent::KeyPress && Quoi < 7) {
        // Enter: this hive's value is kept, the next hive's field is next.
        const int touche = static_cast<QKeyEvent*>(e)->key();
        // Enter moves the focus to the next field, wrapping from the last field to the first.
        // Returning true keeps the key from reaching the dialog.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Selectionne(i, false);
            m_champs.at((i + 1) % m_champs.size())->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TJourDate TActSimpleForm::Jour() const
{
    return m_date->date() == SansDate ? TJourDate(0) : DateVersJour(m_date->date());
}

bool TActSimpleForm::PeutAppliquer() const
{
    // Applying needs at least one selected field and a date. Action 5 also needs a product, and
    // action 6 a duration that is not blank.
    bool un = false;
    for (int i = 0; i < m_champs.size(); ++i)
        un = un || Selectionne(i);
    bool ok = un && Jour() != 0;
    if (Quoi == 5)
        ok = ok && m_produits->currentIndex() >= 0;
    if (Quoi == 6)
        ok = ok && !m_jours->text().trimmed().isEmpty();
    return ok;
}

void TActSimpleForm::Change()
{
    if (!PeutAppliquer()) {
        m_delai->stop();
        m_appliquer->setEnabled(false);
        return;
    }
    m_delai->start();
}

bool TActSimpleForm::Appliquer()
{
    if (!OA || !m_rucher)
        return false;
    int affectees = 0;
    // For loading and unloading, each field holding any text names a hive to move, taken from the
    // field's object name, which Prepare sets to the hive name.
    if (Quoi >= 8) {
        QStringList noms;
        for (QLineEdit* e : std::as_const(m_champs))
            if (!e->text().isEmpty())
                noms << e->objectName();
        affectees = Quoi == 8 ? Charger(noms, Jour()) : Decharger(*m_camion, noms, Jour());
    } else {
        TActionSimple a;
        a.Quoi = Quoi;
        a.Date = Jour();
        // The product index is -1 when none is chosen, and toInt gives 0 for a duration that is
        // not a number.
        a.Produit = m_produits->currentIndex();
        a.Jours = m_jours->text().toInt();
        for (int i = 0; i < m_champs.size(); ++i)
            a.Valeurs.append({m_champs.at(i)->objectName(), m_champs.at(i)->text(), m_hausses.value(i)});
        const TResultatAction r = AppliqueAction(*OA, a);
        // Action 7 only: the returned names are matched in order with the fields that hold text,
        // and a name that is not empty replaces that field's text.
        for (int i = 0, k = 0; Quoi == 7 && i < m_champs.size() && k < r.Noms.size(); ++i)
            if (!m_champs.at(i)->text().isEmpty() && !r.Noms.at(k++).isEmpty())
                m_champs.at(i)->setText(r.Noms.at(k - 1));
        affectees = r.Affectees;
    }
    // The main window is refreshed only when some hive was affected.
    if (affectees > 0 && Rafraichir)
        Rafraichir();
    return affectees > 0;
}

void TActSimpleForm::reject()
{
    bool enAttente = false;
    for (int i = 0; i < m_champs.size(); ++i)
        enAttente = enAttente || !m_champs.at(i)->text().isEmpty();
    // The question is asked only when some field holds text; any answer other than yes keeps the
    // dialog open.
    if (enAttente && Ui().Message(MsgQuestion, QStringLiteral("Oublier les derniers choix ?")) != RepOui)
        return;
    QDialog::reject();
}
