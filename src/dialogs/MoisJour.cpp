/*
 * Implements the month/day picker. The month and day lists and the year in m_an feed Calcule,
 * which rebuilds LaDate and its tooltip; every user change sets Modified and emits OnChange.
 * RemplitJours must follow any change of month or year, so the day list matches the month. Inited
 * stops a one-time fill with today's month and day, which the first mouse entry or move over an
 * enabled picker otherwise performs.
 */
#include "dialogs/MoisJour.h"

#include "core/ReglesFenetres.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kModifiable = QStringLiteral(" Entrer la date ");
const QString kFige = QStringLiteral(" Date non modifiable ");

} // namespace

TMoisJour::TMoisJour(QWidget* parent) : QGroupBox(parent)
{
    setFixedSize(184, 76);
    setTitle(kModifiable);
    setMouseTracking(true);

    m_mois = new QComboBox(this);
    m_mois->setObjectName(QStringLiteral("mois"));
    for (int m = 1; m <= 12; ++m)
        m_mois->addItem(QStringLiteral("     ") + NomMois(m));
    m_mois->setCurrentIndex(-1);
    m_mois->setGeometry(4, 20, 118, 24);
    m_mois->view()->setMinimumWidth(150);

    m_jours = new QComboBox(this);
    m_jours->setObjectName(QStringLiteral("jours"));
    m_jours->setGeometry(4, 48, 176, 24);

    m_labelAnnee = new QLabel(QStringLiteral("Année"), this);
    m_labelAnnee->setGeometry(128, 14, 52, 14);
    m_annee = new QPushButton(this);
    m_annee->setObjectName(QStringLiteral("annee"));
    m_annee->setToolTip(QStringLiteral("Cliquer pour changer"));
    m_annee->setGeometry(128, 28, 52, 18);


    // activated fires only for user choices, not for setCurrentIndex, so changes made by the code
    // emit nothing.
    connect(m_mois, &QComboBox::activated, this, [this] {
        RemplitJours();
        Modified = true;
        Calcule();
        emit OnChange();
    });
    connect(m_jours, &QComboBox::activated, this, [this] {
        Modified = true;
        Calcule();
        emit OnChange();
    });
    connect(m_annee, &QPushButton::clicked, this, &TMoisJour::ClicAnnee);

    m_an = AnCourant();
    AfficheAnnee();
    RemplitJours();
    Calcule();
}

void TMoisJour::AfficheAnnee()
{
    m_annee->setText(QStringLiteral("20%1").arg(m_an, 2, 10, QLatin1Char('0')));
}

void TMoisJour::RemplitJours()
{
    // Keeps the clearing and refilling of the day list from signalling.
    const QSignalBlocker bloque(m_jours);
    const int avant = m_jours->currentIndex();
    const int mois = m_mois->currentIndex() + 1;
    const int n = JoursDansMois(mois, m_an);
    m_jours->clear();
    for (int j = 1; j <= n; ++j) {
        QString t = NomJour(DateSelecteur(j, mois, m_an), 8) + QString::number(j);
        if (j == 1)
            t += QLatin1String("er");
        m_jours->addItem(t);
    }
    // The day is kept where possible and clamped to the month's last day: index 30 (the 31st) in a
    // 30-day month becomes 29. With no day chosen before, none is chosen after.
    m_jours->setCurrentIndex(avant < 0 ? -1 : qMin(avant, n - 1));
}

void TMoisJour::Calcule()
{
    // An unchosen list gives index -1, so that part of the date is 0.
    LaDate = DateSelecteur(m_jours->currentIndex() + 1, m_mois->currentIndex() + 1, m_an);
    setToolTip(DateTexte(LaDate, 0, QLatin1Char('/')));
}

void TMoisJour::ClicAnnee()
{
    m_an = AnneePrecedenteSelecteur(m_an, AnCourant(), MiniDeltaYear);
    AfficheAnnee();
    // A year change restarts the selection at 1 January of the new year.
    SetDate(DateSelecteur(1, 1, m_an), true);
    Modified = true;
    emit OnChange();
}

void TMoisJour::Init(TJourDate Dat, bool Modifiable)
{
    // The label takes the visibility the year button had before this call, not the one set on the
    // next line.
    m_labelAnnee->setVisible(m_annee->isVisibleTo(this));
    m_annee->setVisible(Dat < 0xFE00);
    m_an = AnCourant();
    AfficheAnnee();
    SetModif(Modifiable);
    Modified = false;
    Inited = false;
    // Values from 0xFE00 up reach SetDate even though they are not valid dates.
    if (::DateValide(Dat, false) || Dat >= 0xFE00) {
        SetDate(Dat, true);
    } else {
        // m_mois is blocked here, and RemplitJours blocks m_jours, so the reset emits nothing.
        const QSignalBlocker b1(m_mois);
        m_mois->setCurrentIndex(-1);
        RemplitJours();
        m_jours->setCurrentIndex(-1);
        Calcule();
    }
}

void TMoisJour::SetDate(TJourDate d, bool act)
{
    if (d != 0) {
        const QSignalBlocker b1(m_mois);
        // Bits 0 to 4 hold the day, bits 5 to 8 the month, bits 9 and up the year. For 3695: day
        // 3695 & 31 = 15, month (3695 >> 5) & 15 = 3, year 3695 >> 9 = 7.
        const int mois = (d >> 5) & 15;
        m_an = d >> 9;
        AfficheAnnee();
        m_mois->setCurrentIndex(mois >= 1 && mois <= 12 ? mois - 1 : -1);
        // The day list follows the month even without act: a stale list
        // would offer days the month does not have.
        Q_UNUSED(act);
        RemplitJours();
        const int jour = d & 31;
        if (jour >= 1)
            m_jours->setCurrentIndex(qMin(jour, m_jours->count()) - 1);
        // A picker showing a given date is not reset by the mouse.
        Inited = true;
    }
    // Runs for d == 0 as well, rebuilding LaDate from the current lists.
    Calcule();
}

TJourDate TMoisJour::GetDate() const
{
    // Day and month come from LaDate; the year always comes from m_an.
    return TJourDate((LaDate & 0x1FF) | (m_an << 9));
}

int TMoisJour::GetMois() const
{
    return (LaDate >> 5) & 15;
}

bool TMoisJour::DateValide() const
{
    return m_mois->currentIndex() >= 0 && m_jours->currentIndex() >= 0;
}

void TMoisJour::SetModif(bool mdif)
{
    const QString t = title();
    // Only the picker's own titles are swapped; a title set by another caller stays.
    if (t.isEmpty() || t == kModifiable || t == kFige)
        setTitle(mdif ? kModifiable : kFige);
    m_mois->setEnabled(mdif);
    m_jours->setEnabled(mdif);
    m_annee->setEnabled(mdif);
}

void TMoisJour::DefDate()
{
    const TJourDate a = Aujourdhui();
    // SetDate moves m_an to today's year, so it is saved and restored here. The day list is then
    // rebuilt for the restored year, which clamps the 29th of February to the 28th in a year with
    // a 28-day February.
    const int an = m_an;
    SetDate(a, true);
    // Today's month and day, in the year the picker shows.
    m_an = an;
    AfficheAnnee();
    RemplitJours();
    Calcule();
}

bool TMoisJour::event(QEvent* e)
{
    // Fires only while Inited is false and both the picker and its month list are enabled. The
    // event still goes on to QGroupBox.
    if ((e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) && !Inited && isEnabled()
        && m_mois->isEnabled()) {
        Inited = true;
        DefDate();
        Modified = true;
        emit OnChange();
    }
    return QGroupBox::event(e);
}
