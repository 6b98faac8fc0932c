#pragma once
// "Les meilleures ruches": the best hives of the evaluation as bars, each
// in its hive's colour, beside the three weighted terms of its score. Not
// modal, always on top; it keeps the values it was given.
#include <QList>
#include <QString>
#include <QWidget>

#include <array>


struct TBarreHisto {
    QString nom;
    quint32 couleur = 0;        // the hive's colour, $BBGGRR
    int score = 0;
    std::array<int, 3> termes{}; // production, gentleness, cleanliness
};

class THistoSelectForm : public QWidget {
    Q_OBJECT
public:
    explicit THistoSelectForm(QWidget* parent = nullptr);

    void Go(const QList<TBarreHisto>& barres, int leMax);
    // The text a click on a bar of that value writes in the status bar.
    static QString TexteValeur(double valeur);

    // The chart view of the charts module, or the label that says it is
    // missing.
    QWidget* vue = nullptr;
};
