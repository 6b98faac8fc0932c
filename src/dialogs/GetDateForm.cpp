/*
 * Runs the date window: a TMoisJour picker, a check box shown only for the working date, and
 * OK/Annuler buttons. Go sets the title from mode, resets the picker and blocks in exec; OK is
 * enabled only after the picker reports a change that gives a valid date. Confirming in mode 0
 * also stores the working date and the fixed-date flag and emits DateTravailChangee, which
 * FenetresDialogue passes on to its callback.
 */
#include "dialogs/GetDateForm.h"

#include "dialogs/MoisJour.h"
#include "dialogs/Placement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

TGetDateForm::TGetDateForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    m_selecteur = new TMoisJour(this);
    m_selecteur->move(10, 10);

    m_fixe = new QCheckBox(QStringLiteral("Remplacera  la date du sytème"), this);
    m_fixe->setObjectName(QStringLiteral("fixe"));
    m_fixe->setGeometry(10, 92, 260, 20);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setGeometry(204, 16, 75, 28);
    m_annuler = new QPushButton(QStringLiteral("Annuler"), this);
    m_annuler->setObjectName(QStringLiteral("Annuler"));
    m_annuler->setGeometry(204, 54, 75, 28);
    setFixedSize(289, 120);

    // The check reruns on every change, including the one the picker makes itself the first time
    // the mouse enters it.
    connect(m_selecteur, &TMoisJour::OnChange, this,
            [this] { m_ok->setEnabled(DateValide(m_selecteur->GetDate(), false)); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);
}

TJourDate TGetDateForm::Go(int mode)
{
    static const char* const titres[] = {"Date d'intervention", "Date d'éclosion prévue",
                                         "Date de création de ce nouveau rucher",
                                         "Date d'encagement de la reine"};
    // qBound keeps the index inside the four titles: mode 7 gets the caging title, -1 the
    // intervention one.
    setWindowTitle(QString::fromUtf8(titres[qBound(0, mode, 3)]));
    m_fixe->setVisible(mode == 0);
    m_fixe->setChecked(false);
    m_fixe->setToolTip(QStringLiteral("Pour ") + QCoreApplication::applicationName()
                       + QStringLiteral(", cette date se substituera à la date du système"));
    m_ok->setEnabled(false);
    // Starts with no month or day chosen; combined with OK disabled above, the window cannot be
    // confirmed until the user picks.
    m_selecteur->Init(0, true);
    if (mode == 1)
        m_selecteur->LabelAnnee()->hide();
    m_selecteur->BoutonAnnee()->show();

    CentreSurFenetrePrincipale(this);
    // The picker is checked as well, since the dialog can be accepted with a month or day still
    // unchosen.
    const bool confirme = exec() == QDialog::Accepted && m_selecteur->DateValide();
    const TJourDate d = confirme ? m_selecteur->GetDate() : 0;
    // However the window closed, the picker is left without a date.
    m_selecteur->LaDate = 0;
    if (!confirme)
        return 0;
    if (mode == 0) {
        PoseDateTravail(d);
        PoseDateFixe(m_fixe->isChecked());
        emit DateTravailChangee();
    }
    return d;
}
