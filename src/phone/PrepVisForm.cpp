/*
 * Builds a fixed-size dialog whose QR code holds the preparation address for the phone
 * application. That address is made from the web site, the apiary name, the mail address, the hive
 * block and the on-site flag. Prepare must run first: it sets the apiary, fills the mail field and
 * the hive block from the box, and checks the connection and the encoder; until then Dessine draws
 * nothing. Each change of the mail text, of the on-site box or of the chosen hives redraws the
 * code through Dessine, which rebuilds the address from Adresse each time.
 */
#include "phone/PrepVisForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "net/Web.h"
#include "phone/CodeQR.h"
#include "phone/Etiquettes.h"
#include "settings/Config.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TprepVisForm::TprepVisForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("     Lancer \"Trevalon\" sur le  téléphone"));
    imgCode = new QLabel(this);
    // Dessine stretches the code to exactly this size, so the label's size fixes the drawn image.
    imgCode->setFixedSize(444, 433);
    eMail = new QLineEdit(this);
    cbSurPlace = new QCheckBox(QStringLiteral("Je désignerai les ruches sur place"), this);
    bRuches = new QPushButton(QStringLiteral("Ruches à visiter"), this);
    bRuches->setToolTip(QStringLiteral("Groupe de ruche à visiter"));
    bAide = new QPushButton(QStringLiteral("Aide"), this);
    bAide->setToolTip(QStringLiteral("Aide sur l'utilisation d'internet"));
    bFermer = new QPushButton(QStringLiteral("Fermer"), this);

    auto* mail = new QHBoxLayout;
    mail->addWidget(new QLabel(QStringLiteral("Adresse eMail :"), this));
    mail->addWidget(eMail, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(bRuches);
    boutons->addWidget(bAide);
    boutons->addStretch(1);
    boutons->addWidget(bFermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(imgCode, 0, Qt::AlignHCenter);
    tout->addLayout(mail);
    tout->addWidget(cbSurPlace);
    tout->addLayout(boutons);
    tout->setSizeConstraint(QLayout::SetFixedSize);

    connect(eMail, &QLineEdit::textChanged, this, [this] { Dessine(); });
    // Ticking the box leaves the hives to be chosen on site, so the hive chooser is disabled while
    // it is ticked.
    connect(cbSurPlace, &QCheckBox::toggled, this, [this](bool coche) {
        bRuches->setEnabled(!coche);
        Dessine();
    });
    connect(bRuches, &QPushButton::clicked, this, [this] { ChoisitRuches(); });
    connect(bAide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Saisieparinternet")); });
    connect(bFermer, &QPushButton::clicked, this, &QDialog::accept);
}

QString TprepVisForm::Adresse() const
{
    // Read afresh on each call, so the current mail text and tick state are the ones taken at
    // drawing time.
    return AdressePreparation(SiteWeb(), m_rucher, eMail->text(), BlocRuches, cbSurPlace->isChecked());
}

void TprepVisForm::Dessine()
{
    // Empty until Prepare has run, so signals fired before then draw nothing.
    if (m_rucher.isEmpty())
        return;
    QString erreur;
    m_code = CodeQR(Adresse(), MargeQRDefaut, &erreur);
    if (m_code.isNull()) {
        imgCode->clear();
        imgCode->setText(erreur);
        imgCode->setWordWrap(true);
        return;
    }
    // Stretched over the whole image, each module kept sharp: a blurred
    // edge makes the code harder to read for the phone.
    imgCode->setPixmap(QPixmap::fromImage(
        m_code.scaled(imgCode->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

bool TprepVisForm::Prepare(TOBox* box)
{
    // Checked in this order: an apiary with hives, then the connection, then the encoder; any
    // failure leaves the dialog unprepared and Go does not open it.
    if (!box || box->Ruches.Items.isEmpty())
        return false;
    if (!EnLigne(true))
        return false;
    if (!Qrencode()) {
        Ui().Message(MsgErreur, ErreurQrencodeIntrouvable() + QLatin1Char('.'));
        return false;
    }
    QStringList noms;
    for (const TFigure* F : box->Ruches.Items)
        noms.append(F->NomR);
    m_rucher = box->Nom;
    bRuches->setEnabled(!cbSurPlace->isChecked());
    {
        // One drawing for the whole filling.
        const QSignalBlocker bloque(eMail);
        eMail->setText(TS().Adresse);
    }
    BlocRuches = BlocDesRuches(noms);
    Ui().Status(QStringLiteral("Avec le téléphone, scanner ce qr-code pour obtenir un lien actualisé"));
    Dessine();
    return true;
}

void TprepVisForm::Go(TOBox* box)
{
    if (Prepare(box))
        exec();
}

void TprepVisForm::ChoisitRuches()
{
    if (!ChoisirRuches)
        return;
    const QString choix = ChoisirRuches();
    if (choix == QLatin1String("_"))
        return;
    setWindowTitle(QStringLiteral("Vister ") + choix + QStringLiteral(" avec Trevalon"));
    BlocRuches = BlocDepuisChoix(choix);
    Dessine();
}
