/*
 * Dialog that makes a portable copy on a chosen volume. Go fills the volume list just before
 * showing the window, so the list matches the volumes mounted at that moment. Installer passes the
 * chosen root, the running executable's path and the checkbox to CreeVersionPortable, then reports
 * the result through Ui(). The window closes by itself only when a copy was made.
 */
#include "exchange/PortableForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "exchange/Portable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

TPortableForm::TPortableForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Création d'une version portable sur un autre disque"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Disque de destination"), this));
    m_disques = new QComboBox(this);
    l->addWidget(m_disques);
    m_raccourci = new QCheckBox(QStringLiteral("Placer une icône de raccourci sur\n le bureau"), this);
    l->addWidget(m_raccourci);
    auto* boutons = new QDialogButtonBox(this);
    QPushButton* installer = boutons->addButton(QStringLiteral("Installer"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QDialogButtonBox::Close);
    QPushButton* aide = boutons->addButton(QDialogButtonBox::Help);
    l->addWidget(boutons);
    // On failure the dialog stays open, so the user can choose another volume.
    connect(installer, &QPushButton::clicked, this, [this] {
        if (!Installer().isEmpty())
            accept();
    });
    // The Close button has the reject role, so it arrives here through rejected().
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Versionportable")); });
}

void TPortableForm::RemplitDisques()
{
    m_disques->clear();
    // Volumes that are invalid, not ready or read-only are left out, and so are those whose root
    // this process cannot write to.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        const QString racine = v.rootPath();
        if (!QFileInfo(racine).isWritable())
            continue;
        // The label reads "Name (root)" unless the display name is the root itself. The item's
        // data holds the root path that Installer reads.
        const QString nom = v.displayName() == racine ? racine : v.displayName() + QStringLiteral(" (") + racine + QLatin1Char(')');
        m_disques->addItem(nom, racine);
    }
}

void TPortableForm::Go()
{
    RemplitDisques();
    exec();
}

QString TPortableForm::Installer()
{
    // With an empty list there is no current item, so the volume is empty and nothing is
    // attempted.
    const QString volume = m_disques->currentData().toString();
    if (volume.isEmpty())
        return {};
    QString erreur;
    const QString dest = CreeVersionPortable(volume, QCoreApplication::applicationFilePath(), m_raccourci->isChecked(), erreur);
    if (dest.isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Version portable non créée.\r\r") + erreur);
        return {};
    }
    Ui().Message(MsgInformation, QStringLiteral("Version portable créée dans\r\"") + QDir::toNativeSeparators(dest)
                                     + QStringLiteral("\""));
    return dest;
}
