/*
 * Drives the import window. Go resets it and marks the current apiary; Traite checks a pasted text
 * and shows a preview; Enregistrer reads the same text again and stores it; AnnulerEtFermer undoes
 * what was stored. Before any change, each apiary touched is marked once in m_marques with an undo
 * step, so undoing back to that step reverses everything the window did to it. rrDif is shared
 * with LitMessage across readings, so once a message's apiary name has been read, the question
 * about a differing name is not asked again until the next Go.
 */
#include "exchange/ImportForm.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "visits/Synthese.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

// Each toolbar action calls a method directly; "Coller et traiter" passes the current clipboard
// text to Traite.
TImportForm::TImportForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ImportForm"));
    auto* col = new QVBoxLayout(this);
    auto* barre = new QToolBar(this);
    bColler = barre->addAction(QStringLiteral("Coller et traiter"), this, [this] {
        Traite(QApplication::clipboard()->text());
    });
    bColler->setToolTip(QStringLiteral("Coller le message récupéré dans votre boite Mail"));
    bEnreg = barre->addAction(QStringLiteral("Enregistrer cette visite"), this, [this] { Enregistrer(); });
    bAutre = barre->addAction(QStringLiteral("Autre visite"), this, [this] { close(); });
    bAnnul = barre->addAction(QStringLiteral("Annuler et fermer"), this, [this] { AnnulerEtFermer(); });
    bClose = barre->addAction(QStringLiteral("Fermer"), this, [this] { close(); });
    col->addWidget(barre);
    auto* ligne = new QHBoxLayout;
    reImport = new TrbRe(this);
    reImport->setReadOnly(true);
    ImportMemo = new TrbRe(this);
    ImportMemo->setReadOnly(true);
    ligne->addWidget(reImport);
    ligne->addWidget(ImportMemo);
    col->addLayout(ligne);
    resize(900, 520);
}

// Marks each apiary only once per import. Do records an undo step, and iUndo() - 1 taken just
// after it is kept as the point AnnulerEtFermer returns to.
void TImportForm::Marque(TOBox* box)
{
    if (!box || m_marques.contains(box))
        return;
    box->Do();
    m_marques.insert(box, box->iUndo() - 1);
}

// Each apiary opened by name during a reading is marked before that reading can change it.
TOBox* TImportForm::Ouvre(const QString& nom)
{
    TOBox* b = OuvreRucher ? OuvreRucher(nom) : nullptr;
    Marque(b);
    return b;
}

void TImportForm::Go()
{
    // Set true again so the first reading of a new import may ask about a differing apiary name.
    rrDif = true;
    m_marques.clear();
    sData.clear();
    setWindowTitle(QStringLiteral("Importer une visite par qr-code ou eMail: ") + TS().Adresse);
    bEnreg->setEnabled(false);
    bAutre->setEnabled(false);
    // The current apiary is marked at once, since a message naming no other apiary is stored into
    // it.
    Marque(Courant ? Courant() : nullptr);
    ImportMemo->clear();
    reImport->clear();
    QString t = QStringLiteral("\r\r\r;Procédure:\r\r");
    const QString pas = QStringLiteral(",        -  ");
    t += pas + QStringLiteral("ouvrir le mèle de la visite") + QStringLiteral("\r\r");
    t += pas + QStringLiteral("Copier son contenu dans le presse-papier") + QStringLiteral("\r\r");
    t += pas + QStringLiteral("Cliquer le bouton \"Coller et traiter\"");
    reImport->SetText(t, true);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
}

void TImportForm::ER(const QString& message)
{
    reImport->AddLine(QString());
    reImport->AddLine(QStringLiteral(".Erreur : ") + message);
    reImport->AddLine(QString());
    reImport->AddLine(QStringLiteral(".Impossible de continuer"));
}

void TImportForm::affCode(const QString& code)
{
    reImport->clear();
    reImport->AddLine(QStringLiteral(":Code traité:"));
    QString c = code;
    c.remove(u'\r');
    c.remove(u'\n');
    // The code is shown without line breaks, cut into lines of 45 characters: a 100-character code
    // gives lines of 45, 45 and 10.
    for (int i = 0; i < c.size(); i += 45)
        reImport->LigneCoul(u'v', c.mid(i, 45));
}

bool TImportForm::VoirVisite()
{
    ImportMemo->clear();
    TOBox* box = Courant ? Courant() : nullptr;
    // The callback marks each apiary it opens. After a hive-name correction, LitMessage returns
    // the corrected text, so sData takes it and the storing pass reads the corrected names without
    // asking again.
    m_lu = LitMessage(sData, box, [this](const QString& nom) { return Ouvre(nom); }, &rrDif);
    sData = m_lu.texte;
    if (!m_lu.ok) {
        ER(m_lu.erreur);
        return false;
    }
    ImportMemo->AddLine(QStringLiteral("\t\tVisite de \"") + m_lu.box->Nom + QStringLiteral("\" le ") + DateTexte(m_lu.date));
    for (const QString& a : m_lu.avertissements)
        ImportMemo->LigneCoul(u'o', QString(a).replace(u'\r', u' '));
    for (const TGroupeMessage& g : m_lu.groupes) {
        if (g.ruches.isEmpty())
            continue;
        ImportMemo->AddLine(QString(15, u'=') + QStringLiteral(" Colonie") + (g.ruches.size() > 1 ? QStringLiteral("s") : QString())
                            + QLatin1Char(' ') + g.ruches.join(u' ') + QLatin1Char(' ') + QString(15, u'='));
        // A group is previewed through its first hive, whose context decodes the visit. A group
        // whose first hive is not found shows only its header.
        TFigure* f = m_lu.box->Ruches.GetByName(g.ruches.first());
        if (!f)
            continue;
        TVisite v = g.visite;
        v.VisData.dw[0] = m_lu.date;
        for (const QString& l : Decode(v, u'r', TContexteSynthese::DeRuche(*f)))
            ImportMemo->AddLine(l);
    }
    return true;
}

void TImportForm::Traite(const QString& texte)
{
    ImportMemo->clear();
    bEnreg->setEnabled(false);
    // Needs both braces and at most MaxMessage characters before anything is parsed; otherwise
    // only a message box appears.
    if (texte.size() > MaxMessage || !texte.contains(u'{') || !texte.contains(u'}')) {
        Ui().Message(MsgErreur, QStringLiteral("Aucun texte pertinent n'a été trouvé dans le presse-papier\r\rImpossible de continuer"));
        return;
    }
    sData = texte;
    const int ouv = sData.indexOf(u'{');
    const int ferm = sData.indexOf(u'}', ouv);
    // Shows the text between the first "{" and the next "}", or everything after "{" when no "}"
    // follows it.
    affCode(ferm > ouv ? sData.mid(ouv + 1, ferm - ouv - 1) : sData.mid(ouv + 1));
    if (const QString e = VerifieMessage(sData); !e.isEmpty()) {
        ER(e);
        return;
    }
    // Storing is enabled only when the preview reading succeeded.
    bEnreg->setEnabled(VoirVisite());
}

void TImportForm::Enregistrer()
{
    bEnreg->setEnabled(false);
    reImport->clear();
    // The storing pass reads the same code again.
    TOBox* box = Courant ? Courant() : nullptr;
    // sData already holds any corrected hive names. rrDif, cleared once the preview has read an
    // apiary name, keeps that question from being asked again.
    m_lu = LitMessage(sData, box, [this](const QString& nom) { return Ouvre(nom); }, &rrDif);
    if (!m_lu.ok) {
        ER(m_lu.erreur);
        return;
    }
    // Marque ignores an apiary already marked, so this only adds a destination not marked before,
    // keeping the step before storing.
    Marque(m_lu.box);
    for (const QString& l : StockeMessage(m_lu))
        reImport->LigneCoul(u'v', l);
    bAutre->setEnabled(true);
    if (Actualise)
        Actualise();
}

void TImportForm::AnnulerEtFermer()
{
    // Each marked apiary that is still open is undone one step at a time until it is back to its
    // recorded step; an Undo that fails stops that apiary. Without DocumentOuvert, every apiary is
    // taken as open.
    for (auto it = m_marques.begin(); it != m_marques.end(); ++it) {
        TOBox* b = it.key();
        if (DocumentOuvert && !DocumentOuvert(b))
            continue;
        while (b->iUndo() > it.value())
            if (!b->Undo())
                break;
    }
    // Cleared so a later cancel undoes nothing more.
    m_marques.clear();
    if (Actualise)
        Actualise();
    close();
}
