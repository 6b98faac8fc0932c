/*
 * Carries out the Avancement progress display with a QProgressDialog that Debut creates and Fin
 * drops. Etape updates the window and reports whether the user cancelled.
 * InstalleProgressionDialog creates one instance on its first call and installs it.
 */
#include "dialogs/ProgressionDialog.h"

#include <QApplication>
#include <QProgressDialog>

ProgressionDialog::ProgressionDialog() = default;

ProgressionDialog::~ProgressionDialog()
{
    // InstalleProgression(nullptr) hands back the display installed until then; when that is not
    // this object it is put back, so only this object's own installation is undone.
    Avancement* installe = InstalleProgression(nullptr);
    if (installe != this)
        InstalleProgression(installe);
}

void ProgressionDialog::Debut(const QString& texte, int total, bool annulable)
{
    m_fenetre = std::make_unique<QProgressDialog>(texte, annulable ? QStringLiteral("Annuler") : QString(), 0,
                                                  qMax(0, total), QApplication::activeWindow());
    m_fenetre->setWindowTitle(QStringLiteral("Tavorin"));
    m_fenetre->setWindowModality(Qt::ApplicationModal);
    m_fenetre->setMinimumDuration(DelaiAffichage);
    m_fenetre->setAutoClose(false);
    m_fenetre->setAutoReset(false);
    m_fenetre->setMinimumWidth(360);
    m_fenetre->setValue(0);
}

bool ProgressionDialog::Etape(int fait, const QString& texte)
{
    if (!m_fenetre)
        return true;
    if (!texte.isEmpty())
        m_fenetre->setLabelText(texte);
    // A maximum of zero gives a busy bar with no value to set, so events are processed here to let
    // a click on Annuler be seen.
    if (m_fenetre->maximum() > 0)
        m_fenetre->setValue(qBound(0, fait, m_fenetre->maximum()));
    else
        QCoreApplication::processEvents();
    return !m_fenetre->wasCanceled();
}

void ProgressionDialog::Fin()
{
    if (m_fenetre)
        m_fenetre->hide();
    m_fenetre.reset();
}

ProgressionDialog* InstalleProgressionDialog()
{
    static ProgressionDialog* fenetre = nullptr;
    if (!fenetre) {
        fenetre = new ProgressionDialog;
        InstalleProgression(fenetre);
    }
    return fenetre;
}
