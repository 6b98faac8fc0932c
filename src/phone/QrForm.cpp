/*
 * Shows a hive's label as read-only rich text and as a QR code, and prints both on one page. go
 * keeps its own copy of the hive. Etiquette turns the ticked boxes into a flag set through Contenu
 * and writes the label text, then FaitCode encodes that text with the margin typed in Marge into
 * the bitmap that TCodeQRWidget paints. Ticking any box or editing the margin repeats this chain,
 * and nothing is drawn before go has stored a hive.
 */
#include "phone/QrForm.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "phone/CodeQR.h"
#include "phone/Etiquettes.h"
#include "reports/RichTextView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

QRect TCodeQRWidget::Cible(const QSize& boite, const QSize& bitmap)
{
    if (bitmap.isEmpty())
        return {};
    // The ratio follows the box's shorter side: a 200 by 300 box with a 25 by 25 bitmap gives 200
    // / 25 = 8, so the code fills 200 by 200 from the top-left corner.
    const double echelle = boite.width() < boite.height() ? double(boite.width()) / bitmap.width()
                                                           : double(boite.height()) / bitmap.height();
    return QRect(0, 0, int(bitmap.width() * echelle), int(bitmap.height() * echelle));
}

void TCodeQRWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // White first, so the area around the code and an empty bitmap both show white.
    p.fillRect(rect(), Qt::white);
    if (Bitmap.isNull())
        return;
    p.drawImage(Cible(size(), Bitmap.size()), Bitmap);
}

TqrForm::TqrForm(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Etiquettes QRCode"));
    setToolTip(QStringLiteral("Pour réduire la taille du code, augmenter la marge"));
    setMinimumSize(305, 320);
    resize(520, 420);

    re = new TrbRe(this);
    re->setReadOnly(true);
    auto* groupe = new QGroupBox(this);
    cbReine = new QCheckBox(QStringLiteral("Reine"), groupe);
    cbVisite = new QCheckBox(QStringLiteral("Date dernière visite"), groupe);
    cbNourrissement = new QCheckBox(QStringLiteral("Dernier nourrissement"), groupe);
    cbTraitement = new QCheckBox(QStringLiteral("Dernier traitement"), groupe);
    cbVarroas = new QCheckBox(QStringLiteral("Dernier comptage varroas"), groupe);
    cbPartition = new QCheckBox(QStringLiteral("Partition"), groupe);
    auto* cases = new QVBoxLayout(groupe);
    for (QCheckBox* c : {cbReine, cbVisite, cbNourrissement, cbTraitement, cbVarroas, cbPartition}) {
        cases->addWidget(c);
        // Every tick rebuilds both the text and the code.
        connect(c, &QCheckBox::toggled, this, [this] { Etiquette(); });
    }
    eMarge = new QLineEdit(QStringLiteral("1"), this);
    eMarge->setMaximumWidth(60);
    connect(eMarge, &QLineEdit::textEdited, this, [this] { Etiquette(); });
    Code = new TCodeQRWidget(this);
    Code->setObjectName(QStringLiteral("Code"));
    Code->setMinimumSize(120, 120);
    bImprimer = new QPushButton(QStringLiteral("Imprimer le QRcode"), this);
    bFermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(bFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(bImprimer, &QPushButton::clicked, this, [this] {
        // Nothing to print before go, or when the bitmap is empty.
        if (!m_ruche || QRCodeBitmap().isNull())
            return;
        QPrinter imprimante(QPrinter::HighResolution);
        QPrintDialog d(&imprimante, this);
        if (d.exec() == QDialog::Accepted)
            Imprime(imprimante);
    });

    auto* marge = new QHBoxLayout;
    marge->addWidget(new QLabel(QStringLiteral("Marge"), this));
    marge->addWidget(eMarge);
    marge->addStretch(1);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(new QLabel(QStringLiteral("Texte"), this));
    gauche->addWidget(re, 1);
    gauche->addWidget(groupe);
    auto* droite = new QVBoxLayout;
    droite->addLayout(marge);
    droite->addWidget(Code, 1);
    droite->addWidget(bImprimer);
    droite->addWidget(bFermer);
    auto* tout = new QHBoxLayout(this);
    tout->addLayout(gauche, 1);
    tout->addLayout(droite, 1);
}

TqrForm::~TqrForm() = default;

int TqrForm::Contenu() const
{
    int c = 0;
    if (cbReine->isChecked())
        c |= EtReine;
    if (cbVisite->isChecked())
        c |= EtDerniereVisite;
    if (cbNourrissement->isChecked())
        c |= EtNourrissement;
    if (cbTraitement->isChecked())
        c |= EtTraitement;
    if (cbVarroas->isChecked())
        c |= EtVarroas;
    if (cbPartition->isChecked())
        c |= EtPartition;
    return c;
}

const QImage& TqrForm::QRCodeBitmap() const
{
    return Code->Bitmap;
}

void TqrForm::go(const TFigure& ruche)
{
    // The window works on its own copy, so later changes to the caller's hive do not reach it;
    // Owner is cleared on the copy only.
    m_ruche = std::make_unique<TFigure>(ruche);
    m_ruche->Owner = nullptr;
    re->setBGtext(-1);
    // A missing encoder is reported, but the window still opens with the label text.
    if (!Qrencode())
        Ui().Message(MsgErreur, ErreurQrencodeIntrouvable() + QLatin1Char('.'));
    Etiquette();
    show();
    raise();
    activateWindow();
}

void TqrForm::Etiquette()
{
    if (!m_ruche)
        return;
    re->clear();
    re->SetText(TexteEtiquette(*m_ruche, Contenu()), true);
    FaitCode();
}

void TqrForm::FaitCode()
{
    // m_marge is both the fallback argument and the result, so Marge() reports the margin last
    // used for the code.
    m_marge = MargeQR(eMarge->text(), m_marge);
    QString texte = re->GetText();
    // Trailing line breaks are dropped so they do not enter the code.
    while (texte.endsWith(QLatin1Char('\n')) || texte.endsWith(QLatin1Char('\r')))
        texte.chop(1);
    Code->Bitmap = CodeQR(texte, m_marge);
    Code->update();
}

void TqrForm::Imprime(QPrinter& imprimante)
{
    if (!m_ruche)
        return;
    const QString titre = QStringLiteral("Ruche ") + m_ruche->NomR;
    imprimante.setDocName(titre);
    QPainter p(&imprimante);
    if (!p.isActive())
        return;
    // Page coordinates in device pixels at the printer's resolution; the title is kept 200 pixels
    // inside each edge.
    const QRect page = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    const int w = page.width();
    const int h = page.height();
    QFont f = p.font();
    f.setPointSize(16);
    p.setFont(f);
    p.drawText(QRect(QPoint(200, 200), QPoint(w - 200, h - 200)), Qt::AlignLeft | Qt::AlignTop, titre);
    // The code is a square from (300,300) to 80 percent of the page width: with w = 4800 it runs
    // to 3840, so 3540 pixels a side.
    const int s = qRound(0.8 * w);
    if (!QRCodeBitmap().isNull())
        p.drawImage(QRect(QPoint(300, 300), QPoint(s, s)), QRCodeBitmap());
}
