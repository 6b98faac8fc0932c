#pragma once
// The texts the QR codes carry: the address that prepares a visit with the
// web version of the phone application, and the label of a hive.
#include <QString>
#include <QStringList>

class TFigure;

// The hives to visit run together: the names from the last of the list to
// the first, commas and spaces removed.
QString BlocDesRuches(const QStringList& nomsEnOrdre);
// The hive chooser's answer ("A 1,B2," or "A 1,B2") as the same block, in
// the order chosen.
QString BlocDepuisChoix(const QString& choix);

// The address of the visit preparation: base (the web site, with its
// final "/") + "Trevalon.php?o=7&r=" + apiary + "&m=" + mail, then
// "&u=" + the hives when the hives are chosen on the spot is false and the
// block is not empty. Each value is percent-encoded (UTF-8), so that a
// name or an address holding "&", "#", "?" or a space keeps the query
// as it is meant; the page decodes it.
QString AdressePreparation(const QString& base, const QString& rucher, const QString& mail,
                           const QString& blocRuches, bool surPlace);

// What the hive label shows, each flag a check box of the window.
enum ContenuEtiquette {
    EtReine = 1,
    EtDerniereVisite = 2,
    EtNourrissement = 4,
    EtTraitement = 8,
    EtVarroas = 16,
    EtPartition = 32,
    EtTout = 63
};

// The partition line: "Partition en position " + left, right, or left +
// " et " + right, each position counted when it lies in 1-20; "Pas de
// partition" when neither does.
QString LignePartition(int gauche, int droite);

// The label of a hive: its name followed by ":", then, as contenu asks,
// the queen (long summary on one line), the last visit, the last
// treatment, the last feeding, the last varroa count and the partition,
// one a line (CR LF), double blanks reduced, no final line break.
QString TexteEtiquette(const TFigure& ruche, int contenu);
