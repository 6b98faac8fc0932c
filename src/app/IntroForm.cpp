/*
 * Builds the frameless splash window: a large bold title tinted with the current year's colour
 * over dark grey, with the version line below it.
 */
#include "app/IntroForm.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Couleurs.h"

#include <QLabel>
#include <QVBoxLayout>

TIntroForm::TIntroForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("IntroForm"));
    const quint32 c = CouleurAnnee(AnneeCourante());
    // The year colour is read with red in the low byte, then green, then blue, so 0x00FF0000 gives
    // pure blue.
    const QColor couleur(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    // In portable mode the title takes two lines and a smaller size, 48 points instead of 60.
    auto* titre = new QLabel(ModePortable() ? QStringLiteral("Tavorin\nportable") : QStringLiteral("Tavorin"), this);
    titre->setAlignment(Qt::AlignCenter);
    QFont f = titre->font();
    f.setPointSize(ModePortable() ? 48 : 60);
    f.setBold(true);
    titre->setFont(f);
    QPalette p = titre->palette();
    p.setColor(QPalette::WindowText, couleur);
    titre->setPalette(p);
    auto* version = new QLabel(QStringLiteral("Version ") + TexteVersion(VersionProgramme), this);
    version->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titre);
    l->addWidget(version);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    setPalette(fond);
    // The window palette only changes the background, so the version label is given white text of
    // its own to stay readable on the grey.
    version->setPalette(QPalette(Qt::white, QColor(0x30, 0x30, 0x30)));
    resize(460, 260);
}
