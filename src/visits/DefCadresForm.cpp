/*
 * Edits the frame bytes of one equipment zone of a hive on a working copy and writes them back on
 * OK. The constructor copies the zone's twelve bytes into m_octets and builds the table. Clic and
 * ClicEntete change m_octets through the cycle helpers and call Remplit to redraw every row.
 * Applique compares the copy with the hive and only then records an undo step and copies it back.
 * In view mode no click is connected and Applique does nothing.
 */
#include "visits/DefCadresForm.h"

#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/EquipementCadres.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TDefCadresForm::TDefCadresForm(TOBox& doc, TFigure& ruche, int zone, bool voir, QWidget* parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_ruche(ruche)
    , m_zone(std::clamp(zone, 0, ZonesEquipement - 1))
    , m_voir(voir)
{
    setObjectName(QStringLiteral("DefCadresForm"));
    setWindowTitle(TitreEquipement(ruche.NomR, m_zone));
    std::copy_n(ruche.Cadres.begin() + m_zone * CadresParZone, CadresParZone, m_octets.begin());

    // Rows follow the hive's frames per body, twelve at most; bytes for frames not shown are
    // written back unchanged with the rest of the copy.
    m_grille = new QTableWidget(LignesEquipement(ruche.PropRuche[PrCadresCorps]), 5, this);
    m_grille->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("       Format"),
                                         QStringLiteral("      Forme"), QStringLiteral("       Matière"),
                                         QStringLiteral("               Garniture")});
    const int largeurs[] = {20, 110, 80, 80, 150};
    for (int c = 0; c < 5; ++c)
        m_grille->setColumnWidth(c, largeurs[c]);
    m_grille->verticalHeader()->hide();
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setSelectionMode(QAbstractItemView::NoSelection);
    if (!voir) {
        m_grille->setToolTip(QStringLiteral("Cliquer (en haut) pour changer (tous les cadres)"));
        connect(m_grille, &QTableWidget::cellClicked, this, &TDefCadresForm::Clic);
        connect(m_grille->horizontalHeader(), &QHeaderView::sectionClicked, this, &TDefCadresForm::ClicEntete);
    }

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // In view mode only OK is shown, and the Applique it triggers returns at once.
    boutons->button(QDialogButtonBox::Cancel)->setVisible(!voir);
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        Applique();
        accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grille);
    l->addWidget(boutons);
    resize(480, 60 + 24 * m_grille->rowCount());
    Remplit();
}

void TDefCadresForm::Remplit()
{
    for (int i = 0; i < m_grille->rowCount(); ++i) {
        const quint8 o = m_octets[i];
        const QString textes[] = {QString::number(i + 1), TexteFormat(o, m_zone), TexteForme(o), TexteMatiere(o),
                                  TexteGarniture(o)};
        // Items are recreated on every redraw, so Remplit can run after any change without
        // tracking individual cells.
        for (int c = 0; c < 5; ++c)
            m_grille->setItem(i, c, new QTableWidgetItem(textes[c]));
    }
}

void TDefCadresForm::Clic(int ligne, int colonne)
{
    // Column 0 holds the frame number and has nothing to cycle.
    if (colonne < 1 || ligne < 0 || ligne >= CadresParZone)
        return;
    m_octets[ligne] = CycleEquipement(m_octets[ligne], colonne, m_zone);
    Remplit();
}

void TDefCadresForm::ClicEntete(int colonne)
{
    if (colonne < 1)
        return;
    CycleColonneEquipement(m_octets.data(), m_zone, colonne);
    Remplit();
}

bool TDefCadresForm::Applique()
{
    if (m_voir)
        return false;
    auto debut = m_ruche.Cadres.begin() + m_zone * CadresParZone;
    // An unchanged copy returns before Do, so OK without edits adds no undo step.
    if (std::equal(m_octets.begin(), m_octets.end(), debut))
        return false;
    m_doc.Do();
    std::copy(m_octets.begin(), m_octets.end(), debut);
    m_doc.Modified = true;
    return true;
}

bool TDefCadresForm::Go(TOBox& doc, TFigure& ruche, int zone, bool voir, QWidget* parent)
{
    TDefCadresForm f(doc, ruche, zone, voir, parent);
    // The whole equipment array is compared before and after, so the result reflects only what OK
    // wrote.
    const auto avant = ruche.Cadres;
    f.exec();
    return ruche.Cadres != avant;
}
