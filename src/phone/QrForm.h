#pragma once
// "Etiquettes QRCode": the label of a hive (its name, queen, last visit,
// treatment, feeding, varroa count and partition, as ticked) shown as
// text and as a QR code, printable on one page.
#include <QImage>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class TFigure;
class TrbRe;

// The box the code is painted in: the bitmap stretched from the top-left
// corner by the smaller of the two ratios.
class TCodeQRWidget : public QWidget {
public:
    explicit TCodeQRWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    QImage Bitmap;
    // The rectangle the bitmap is drawn into, for a box of this size.
    static QRect Cible(const QSize& boite, const QSize& bitmap);

protected:
    void paintEvent(QPaintEvent*) override;
};

class TqrForm : public QWidget {
    Q_OBJECT
public:
    explicit TqrForm(QWidget* parent = nullptr);
    ~TqrForm() override;

    // The label of this hive (a copy is kept: the window may outlive the
    // hive), shown.
    void go(const TFigure& ruche);

    // The label text again, from the boxes ticked, then the code.
    void Etiquette();
    // The code of the view's text with the margin of "Marge".
    void FaitCode();
    // The page: "Ruche " + name, the code below it.
    void Imprime(QPrinter& imprimante);
    // The flags of ContenuEtiquette ticked.
    int Contenu() const;

    const QImage& QRCodeBitmap() const;
    int Marge() const { return m_marge; }

    TrbRe* re;
    QCheckBox* cbReine;
    QCheckBox* cbVisite;
    QCheckBox* cbNourrissement;
    QCheckBox* cbTraitement;
    QCheckBox* cbVarroas;
    QCheckBox* cbPartition;
    QLineEdit* eMarge;
    TCodeQRWidget* Code;
    QPushButton* bImprimer;
    QPushButton* bFermer;

private:
    std::unique_ptr<TFigure> m_ruche;
    int m_marge = 1;
};
