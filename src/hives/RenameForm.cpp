/*
 * A modal window names a new hive, renames the current one or, in mode 1, moves its colony into
 * another kind of box or into a box stored in the workshop. Go fills the fields from the current
 * hive and runs the window. Typing or a click on a kind leads to Controle, which checks the name
 * against every open document and enables the button. Valide then renames through
 * TOperationsRuches and changes the kind. When Controle finds a workshop box the user accepts, it
 * keeps that name and hides the window, so exec returns and Go finishes with the box exchange.
 */
#include "hives/RenameForm.h"

#include "documents/Classeur.h"
#include "documents/NomsRuches.h"
#include "hives/OperationsRuches.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "core/Fenetres.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Letters of the kinds, in the order of the radio buttons: button id i stands for the letter at
// index i.
const QString LettresTypes = QStringLiteral("RTGND");

// Every document open in the classeur, so the name checks cover all open apiaries.
QList<TOBox*> Ouverts(const TClasseur& c)
{
    QList<TOBox*> l;
    for (int i = 0; i < c.Count(); ++i)
        l.append(c.Document(i));
    return l;
}

// Passes questions on to the user and keeps the check's error reports to
// itself: the window's log tells the result.
class SansErreurs : public Dialogue {
public:
    explicit SansErreurs(Dialogue& suivant)
        : m_suivant(suivant)
    {
    }
    // Only the two question kinds reach the user; any other message is answered RepOk without
    // being shown, so the check runs as if its reports were acknowledged.
    int Message(int kind, const QString& text, const QString& title) override
    {
        if (kind == MsgQuestion || kind == MsgQuestionAnnuler)
            return m_suivant.Message(kind, text, title);
        return RepOk;
    }
    bool Saisie(QString& text, const QString& caption, const QString& explanation, int options,
                const QString& forbidden, int width, bool nearActive) override
    {
        return m_suivant.Saisie(text, caption, explanation, options, forbidden, width, nearActive);
    }
    int Choisir(const QString& desc, const QString& choices, const QString& title, bool err) override
    {
        return m_suivant.Choisir(desc, choices, title, err);
    }
    TJourDate DemandeDate(int mode) override { return m_suivant.DemandeDate(mode); }
    void Attente(int ms, const QString& text, const QString& advice) override { m_suivant.Attente(ms, text, advice); }
    void FinAttente() override { m_suivant.FinAttente(); }
    void Status(const QString& text) override { m_suivant.Status(text); }

private:
    Dialogue& m_suivant;
};

} // namespace

TRenameForm::TRenameForm(TClasseur& classeur, TOperationsRuches& operations, QWidget* parent)
    : QDialog(parent)
    , m_classeur(classeur)
    , m_operations(operations)
{
    setObjectName(QStringLiteral("RenameForm"));
    setModal(true);
    setMouseTracking(true);
    m_label = new QLabel(this);
    m_nom = new QLineEdit(this);
    // Accepts letters of any script, digits, '!', '-' and '_'; the length is limited by Saisi, not
    // here.
    m_nom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!\\-0-9\\p{L}_]*")), m_nom));
    m_types = new QGroupBox(QStringLiteral(" Transférer dans "), this);
    m_groupe = new QButtonGroup(this);
    auto* lt = new QVBoxLayout(m_types);
    const QStringList types = {QStringLiteral("Une ruche"), QStringLiteral("Une ruchette"), QStringLiteral("Biruche gauche"),
                               QStringLiteral("Un nucleus"), QStringLiteral("Biruche droite")};
    for (int i = 0; i < types.size(); ++i) {
        auto* b = new QRadioButton(types.at(i), m_types);
        m_groupe->addButton(b, i);
        lt->addWidget(b);
    }
    m_actualiser = new QCheckBox(QStringLiteral("Actualiser l'historique des autres ruches"), this);
    m_actualiser->setChecked(true);
    m_plan = new QCheckBox(QStringLiteral("Modifier le plan de ruche"), this);
    m_journal = new QTextEdit(this);
    m_journal->setReadOnly(true);
    m_bouton = new QPushButton(this);
    m_aide = new QPushButton(QStringLiteral("&Aide"), this);
    m_minuterie = new QTimer(this);
    m_minuterie->setSingleShot(true);
    // The name is checked two seconds after the last keystroke, unless it already has the usual
    // form (see Saisi).
    m_minuterie->setInterval(2000);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_label);
    l->addWidget(m_nom);
    l->addWidget(m_types);
    l->addWidget(m_actualiser);
    l->addWidget(m_plan);
    l->addWidget(m_journal, 1);
    l->addWidget(m_bouton);
    l->addWidget(m_aide);
    resize(340, 380);

    connect(m_nom, &QLineEdit::textEdited, this, [this](const QString& t) { Saisi(t); });
    connect(m_minuterie, &QTimer::timeout, this, [this] { Controle(); });
    // Choosing a kind puts its letter in place of the name's first letter: R12 with "Un nucleus"
    // (id 3) becomes N12, and an empty field becomes just N.
    connect(m_groupe, &QButtonGroup::idClicked, this, [this](int id) {
        QString t = m_nom->text();
        if (t.isEmpty())
            t = LettresTypes.at(id);
        else
            t[0] = LettresTypes.at(id);
        m_nom->setText(t);
        Controle();
    });
    connect(m_bouton, &QPushButton::clicked, this, [this] { Valide(); });
    connect(m_aide, &QPushButton::clicked, this, [this] {
        Fenetre::Aide(QStringLiteral("Nomsdesruches"));
    });
}

void TRenameForm::Go(int mode, const QString& titre)
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || !doc->FCour)
        return;
    TFigure* F = doc->FCour;
    m_mode = mode;
    m_ancien = F->NomR;
    m_tropLongSignale = false;
    m_journal->clear();
    // A hive named "?" is new and has no history to carry into the other hives, so the update box
    // is greyed and unchecked.
    const bool nouvelle = m_ancien == QLatin1String("?");
    m_types->setVisible(mode == 1);
    m_plan->setVisible(mode == 1);
    m_plan->setChecked(false);
    m_actualiser->setEnabled(!nouvelle);
    m_actualiser->setChecked(!nouvelle);
    if (mode == 1) {
        m_legende = QStringLiteral("Transférer");
        m_bouton->setText(QStringLiteral("Transférer ( et fermer )"));
        m_label->setText(QStringLiteral("Nouvelle ruche"));
        // The button of the hive's current kind starts checked; clamping the index to 0-4 keeps
        // one button checked.
        const int id = NumeroType(F->cTyp) - 1;
        if (QAbstractButton* b = m_groupe->button(qBound(0, id, 4)))
            b->setChecked(true);
    } else {
        m_label->setText(QStringLiteral("Nom de ruche"));
        m_bouton->setText(nouvelle ? QStringLiteral("Nommer et fermer") : QStringLiteral("Renommer ( et fermer )"));
        m_legende = QStringLiteral("Renommer");
    }
    QString legende = m_legende + (nouvelle ? QStringLiteral(" cette nouvelle ruche(tte)") : QLatin1Char(' ') + m_ancien);
    setWindowTitle(titre.isEmpty() ? legende : titre);
    // A new hive starts with only its kind letter, for the user to complete.
    m_nom->setText(nouvelle ? QString(F->cTyp) : m_ancien);
    // Stays disabled until Controle accepts a name.
    m_bouton->setEnabled(false);
    m_caisse.clear();
    // Controle hides the window when the name is a box of the workshop, which ends exec with
    // m_caisse set; the exchange happens only once the window is gone.
    exec();
    if (!m_caisse.isEmpty())
        EchangeAvecCaisse();
}

void TRenameForm::EchangeAvecCaisse()
{
    // Cleared before the exchange, so it runs once for this window.
    const QString caisse = m_caisse;
    m_caisse.clear();
    TOBox* rucher = m_operations.EchangeCaisse(caisse);
    if (!rucher)
        return;
    // The colony takes the box's name in the exchange, so it is looked up in the apiary under
    // caisse.
    TFigure* F = rucher->Ruches.GetByName(caisse);
    // The workshop shows the box for a while, then the apiary comes back
    // with the colony in its new box.
    if (DelaiCaisse > 0) {
        // A local event loop keeps the interface live while the workshop shows the box for
        // DelaiCaisse ms.
        QEventLoop attente;
        QTimer::singleShot(DelaiCaisse, &attente, &QEventLoop::quit);
        attente.exec();
    }
    // The apiary may have been closed during the wait; in that case nothing more is done.
    const int i = m_classeur.IndexDe(rucher);
    if (i < 0)
        return;
    m_classeur.Active(i);
    if (F)
        rucher->SetFCour(F);
    if (rucher->Redessiner)
        rucher->Redessiner();
}

void TRenameForm::Saisi(const QString& texte)
{
    // A name typed past ten characters loses its last character; the warning appears only once per
    // Go.
    if (texte.size() > 10) {
        if (!m_tropLongSignale) {
            m_tropLongSignale = true;
            Ui().Message(MsgAvertissement, QStringLiteral("Un nom trop long\r\r- Ne pourrait pas être entièrement affiché\r"
                                                          "- Engendrerait une taille de fichier plus grande\r\r"
                                                          "Impossible de continuer"));
        }
        m_nom->setText(texte.left(texte.size() - 1));
    }
    // A capital letter followed by one to three digits, such as R12, is checked at once; any other
    // text waits for the timer or a mouse move.
    static const QRegularExpression conseille(QStringLiteral("^[A-Za-z][0-9]{1,3}$"));
    if (conseille.match(m_nom->text()).hasMatch())
        Controle();
    else
        m_minuterie->start();
}

void TRenameForm::mouseMoveEvent(QMouseEvent* e)
{
    // A mouse move, for instance towards the button, runs a pending check at once instead of after
    // the two seconds.
    if (m_minuterie->isActive())
        Controle();
    QDialog::mouseMoveEvent(e);
}

void TRenameForm::Journal(const QString& texte, const QString& couleur)
{
    // The text is HTML-escaped and each \r becomes <br>, inside a span of the given colour.
    m_journal->append(QStringLiteral("<span style=\"color:%1\">%2</span>")
                          .arg(couleur, QString(texte).toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("<br>"))));
}

void TRenameForm::Controle()
{
    // Stopping the timer first keeps a check already made by a click or mouse move from running
    // again on timeout.
    m_minuterie->stop();
    const QString nom = m_nom->text().trimmed();
    if (nom.isEmpty())
        return;
    const QChar c = nom.at(0);
    // Only an ASCII capital A-Z may start a name; otherwise the field is emptied and the button
    // disabled.
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
        Ui().Message(MsgAvertissement, QStringLiteral("Le nom doit commencer par une lettre majuscule.\r\rLettres conseillées:\r"
                                                      "E : Eleveuse\rG ou D : demie bi-ruche\rN : Nucleus\rM : Miniplus\r"
                                                      "R : Ruche\rT : Ruchette\rV : Element de divisible\rX : Maxiplus"));
        m_nom->clear();
        m_bouton->setEnabled(false);
        return;
    }
    if (m_mode == 1)
        setWindowTitle(m_legende + QLatin1Char(' ') + m_ancien + QStringLiteral(" dans ") + nom);
    bool pris = false;
    if (m_mode == 1 && nom != m_ancien) {
        // Into another box: a free name, a box of the workshop (the user
        // agreeing), or refused.
        TOBox* doc = m_classeur.Courant();
        // Ui() is replaced by SansErreurs during ControleNomRuche, so its error reports stay
        // silent while its questions still reach the user; the previous Ui is restored right
        // after.
        SansErreurs silence(Ui());
        Dialogue* avant = InstalleUi(&silence);
        const int r = ControleNomRuche(NomRucheCaisse, nom, NomsExploitation(Ouverts(m_classeur)),
                                       doc ? doc->Nom : QString(), m_ancien);
        InstalleUi(avant);
        // The user agreed to move into this workshop box: hiding the window ends exec in Go, which
        // then calls EchangeAvecCaisse.
        if (r == CaisseDeLAtelier) {
            m_caisse = nom;
            hide();
            return;
        }
        pris = r == CaisseRefusee;
    } else {
        // When renaming, or keeping the same name in mode 1, the name counts as taken if any open
        // apiary has a hive of that name.
        for (const TRucherRuches& r : NomsExploitation(Ouverts(m_classeur)))
            if (r.ruches.contains(nom))
                pris = true;
    }
    // The hive's own name never counts as taken; a taken name is cut back to its first letter for
    // a new try.
    if (pris && nom != m_ancien) {
        m_bouton->setEnabled(false);
        Journal(nom + QStringLiteral(" existe déjà"), QStringLiteral("red"));
        m_nom->setText(nom.left(1));
        return;
    }
    // In mode 1 the button stays usable with the unchanged name, so that only the kind changes.
    m_bouton->setEnabled(nom != m_ancien || m_mode == 1);
    Journal(nom + QStringLiteral(" n'existe pas ailleurs"), QStringLiteral("green"));
    if (m_mode == 1) {
        // The colony moves into a box of the workshop only under that box's
        // name; a free name is a mere rename with the new kind.
        Journal(QStringLiteral("Transfert impossible car la caisse ") + nom + QStringLiteral("\r")
                    + QStringLiteral(" n'existe pas à l'atelier"),
                QStringLiteral("red"));
        Journal(QStringLiteral("Renommer ") + m_ancien + QStringLiteral(" reste possible"), QStringLiteral("orange"));
        m_bouton->setText(QStringLiteral("Renommer ( et fermer )"));
    }
}

void TRenameForm::Valide()
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || !doc->FCour)
        return;
    TFigure* F = doc->FCour;
    const QString nom = m_nom->text().trimmed();
    QStringList lignes;
    bool fait = false;
    if (nom != m_ancien)
        fait = m_operations.Renommer(nom, m_actualiser->isEnabled() && m_actualiser->isChecked(), &lignes);
    if (m_mode == 1 && m_groupe->checkedId() >= 0) {
        const QChar type = LettresTypes.at(m_groupe->checkedId());
        if (type != F->cTyp) {
            // If Renommer changed nothing, an undo step is recorded here before the kind changes;
            // after a rename, the step it recorded covers both changes.
            if (!fait)
                doc->Do();
            F->cTyp = type;
            // The drawing follows the new kind letter.
            F->SetDessin(type);
            doc->Modified = true;
            if (doc->Redessiner)
                doc->Redessiner();
            fait = true;
        }
    }
    // The lines Renommer logged are shown even when nothing changed, so the still-open window
    // explains why.
    for (const QString& l : lignes)
        Journal(l, QStringLiteral("black"));
    // The window closes only after a rename or a change of kind.
    if (fait)
        accept();
}
