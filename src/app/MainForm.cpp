#include "app/MainForm.h"

#include "app/Legende.h"
#include "platform/Plateforme.h"

#include <QLabel>
#include <QStatusBar>

TmainForm::TmainForm(QWidget* parent)
    : QMainWindow(parent)
{
    auto* accueil = new QLabel(QStringLiteral("Tavorin"), this);
    accueil->setAlignment(Qt::AlignCenter);
    QFont f = accueil->font();
    f.setPointSize(28);
    accueil->setFont(f);
    setCentralWidget(accueil);
    statusBar()->showMessage(QString());
    resize(1024, 700);
    SetCaption();
}

void TmainForm::SetCaption(const QString& extra)
{
    ElementsLegende e;
    e.utilisateur = Plateforme::NomUtilisateur();
    e.extra = extra;
    setWindowTitle(LegendeFenetre(e));
}
