/*
 * Drives a phone link from a window. A one-second timer keeps retrying the address typed in the
 * combo box, and validConnect mirrors the link's state on the buttons and the bar. Each request
 * stores in m_attente what its reply is for, so Reponse can route it. Lists of visits are parsed
 * from the reply kept in fromTel, and a click on one either imports it into the apiary given by
 * OuvreRucher or asks the phone to delete it. In F8 mode the configuration is sent once connected
 * and the window closes after the reply.
 */
#include "phone/VoxForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/OBox.h"
#include "phone/CodeTelephone.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/ReglesOptions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const QString TexteAucuneVisite = QStringLiteral("Aucune visite n'a été trouvée dans le téléphone..");
}

TVoxForm::TVoxForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("VoxForm"));
    setWindowTitle(QStringLiteral("Acquisition d'une visite depuis le téléphone"));
    auto* col = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    bVisites = new QPushButton(QStringLiteral("Visites"), this);
    bVisites->setToolTip(QStringLiteral("Lister les dates et ruchers visités"));
    connect(bVisites, &QPushButton::clicked, this, [this] { ListerVisites(QStringLiteral("Acquérir une visite")); });
    bMaintenance = new QPushButton(QStringLiteral("&Maintenance"), this);
    auto* maint = new QMenu(bMaintenance);
    maint->addAction(QStringLiteral("&Voir la config actuelle"), this, [this] { sendConfig(1); });
    // Sends the same configuration line as F8 mode, with seven tries, but through Maintenance so
    // the reply is shown in the memo.
    maint->addAction(QStringLiteral("&Configurer ") + MobilAppNam(TS().UseMobil), this,
                     [this] { Maintenance(QStringLiteral("&Configurer ") + MobilAppNam(TS().UseMobil), LigneConfig(), 7); });
    maint->addAction(QStringLiteral("&Effacer la configuration"), this,
                     [this] { Maintenance(QStringLiteral("&Effacer la configuration"), QStringLiteral(">0"), 2); });
    maint->addAction(QStringLiteral("&Gommer une visite"), this, [this] { ListerVisites(QStringLiteral("Effacer une visite")); });
    maint->addAction(QStringLiteral("&Supprimer toutes visites"), this, [this] {
        if (Ui().Message(MsgQuestion, QStringLiteral("L'effacement des visites du téléphone est définitif.\r\rContinuer ?")) == RepOui)
            Maintenance(QStringLiteral("&Supprimer toutes visites"), QStringLiteral(">1"), 2);
    });
    maint->addAction(QStringLiteral("&Oublier les adresses IP"), this, [this] {
        TS().IPvox.clear();
        edIP->clear();
    });
    bMaintenance->setMenu(maint);
    auto* bOptions = new QPushButton(QStringLiteral("Options"), this);
    m_options = new QMenu(bOptions);
    for (const QString& t : {QStringLiteral("Avertir avant de créer la visite"), QStringLiteral("Repérer les hausses ajoutées"),
                             QStringLiteral("Préciser le mouvement de cadres")}) {
        QAction* a = m_options->addAction(t);
        a->setCheckable(true);
        // Option action i maps to bit i of TS().Options: ticking the first and third actions
        // stores 0b101 = 5.
        connect(a, &QAction::toggled, this, [this] {
            quint16 mot = 0;
            for (int i = 0; i < m_optionItems.size(); ++i)
                if (m_optionItems.at(i)->isChecked())
                    mot |= quint16(1 << i);
            TS().Options = mot;
        });
        m_optionItems << a;
    }
    bOptions->setMenu(m_options);
    haut->addWidget(bVisites);
    haut->addWidget(bMaintenance);
    haut->addWidget(bOptions);
    haut->addStretch();
    col->addLayout(haut);
    Memo = new TrbRe(this);
    Memo->setReadOnly(true);
    col->addWidget(Memo, 2);
    lstVisites = new QListWidget(this);
    connect(lstVisites, &QListWidget::itemClicked, this, &TVoxForm::Clic);
    col->addWidget(lstVisites, 1);
    auto* bas = new QHBoxLayout;
    edIP = new QComboBox(this);
    edIP->setEditable(true);
    edIP->lineEdit()->setPlaceholderText(QStringLiteral("Adresse IP lue sur le téléphone"));
    edIP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), edIP));
    lblEtat = new QLabel(this);
    Barre = new QProgressBar(this);
    Barre->setTextVisible(false);
    bas->addWidget(edIP);
    bas->addWidget(lblEtat);
    bas->addWidget(Barre, 1);
    col->addLayout(bas);
    resize(640, 480);

    // The link reports back through these callbacks; the destructor clears them before the link
    // member is destroyed.
    m_lien.SurEtat = [this](bool c) { validConnect(c); };
    m_lien.SurReponse = [this](const QString& c, const QString& l, bool trop) { Reponse(c, l, trop); };
    m_lien.SurProgression = [this](int e, int t) {
        Barre->setMaximum(t);
        Barre->setValue(e);
    };
    // Tente runs every second while the timer is active, so a typed address is tried without
    // pressing anything.
    m_reconnexion.setInterval(1000);
    connect(&m_reconnexion, &QTimer::timeout, this, &TVoxForm::Tente);
}

TVoxForm::~TVoxForm()
{
    m_reconnexion.stop();
    m_lien.SurEtat = nullptr;
    m_lien.SurReponse = nullptr;
    m_lien.SurProgression = nullptr;
}

void TVoxForm::Go(bool justConfig)
{
    // Any choice outside 1 to 3 sends the user to the phone page of the options instead.
    if (TS().UseMobil == 0 || TS().UseMobil > 3) {
        // The application is chosen in the options, on their phone page.
        Fenetre::Preferences(Options::PageTelephone, QStringLiteral("Préciser quelle application est utilisée"));
        return;
    }
    // Choice 3 communicates by mail according to DescriptionApplication, so there is no link to
    // open.
    if (TS().UseMobil == 3)
        return;
    F8 = justConfig;
    edIP->clear();
    edIP->addItems(TS().IPvox.split(u',', Qt::SkipEmptyParts));
    for (int i = 0; i < m_optionItems.size(); ++i) {
        const QSignalBlocker b(m_optionItems.at(i));
        m_optionItems.at(i)->setChecked(TS().Options & (1 << i));
    }
    lstVisites->clear();
    Memo->SetText(QStringLiteral(";Pour connecter le téléphone:\r  - Lancer ") + MobilAppNam(TS().UseMobil)
                      + QStringLiteral("\r  - Modifier éventuellement l'adresse IP (en bas, à gauche)\r    pour qu'elle corresponde à celle du téléphone"),
                  true);
    // F8 is restored right after, so the configuration only goes out from a later connection
    // report.
    const bool f8 = F8;
    F8 = false; // the first display only shows the state
    validConnect(m_lien.estConnecte());
    F8 = f8;
    m_reconnexion.start();
    Tente();
    // In F8 mode the window stays hidden while a known address is tried; it shows when no address
    // is known or, later, when the link reports a failure.
    if (!F8 || edIP->count() == 0)
        show();
}

void TVoxForm::Tente()
{
    const QString a = edIP->currentText().trimmed();
    // Fewer than three dots cannot be a full IPv4 address, so partial typing is not tried.
    if (a.count(u'.') < 3)
        return;
    // No new attempt while already connected to this address, or while the link reports it is
    // waiting.
    if (m_lien.estConnecte() && a == m_adresse)
        return;
    if (m_lien.enAttente())
        return;
    m_adresse = a;
    if (!m_lien.Connecte(a))
        validConnect(false);
}

void TVoxForm::validConnect(bool v)
{
    lblEtat->setText(QStringLiteral("Téléphone ") + (v ? QStringLiteral("connecté") : QStringLiteral("déconnecté")));
    Barre->setStyleSheet(v ? QStringLiteral("QProgressBar { background: lime; }") : QStringLiteral("QProgressBar { background: red; }"));
    bVisites->setEnabled(v);
    bMaintenance->setEnabled(v);
    // In F8 mode the first connection stops the retries and sends the configuration; a failure
    // shows the window so the address can be corrected.
    if (v && F8) {
        m_reconnexion.stop();
        sendConfig(0);
    } else if (!v && F8 && !isVisible()) {
        show();
    }
}

void TVoxForm::toTel(const QString& a, int nEssais)
{
    if (!m_lien.Envoie(a, nEssais))
        validConnect(m_lien.estConnecte());
}

void TVoxForm::sendConfig(int mode)
{
    // Bit 0 set only displays the configuration lines locally; nothing is sent.
    if (mode & 1) {
        Memo->SetText(LignesConfig(true, false).join(u'\r'), true);
        return;
    }
    m_attente = QStringLiteral("config");
    toTel(LigneConfig(), 7);
}

void TVoxForm::Maintenance(const QString& legende, const QString& commande, int nEssais)
{
    Memo->clear();
    Memo->AddLine(QStringLiteral(":Maintenance de ") + MobilAppNam(TS().UseMobil));
    Memo->AddLine(QString());
    Memo->AddLine(QString());
    Memo->AddLine(QStringLiteral("Commande: \"") + QString(legende).remove(u'&') + QStringLiteral("\""));
    m_attente = QStringLiteral("maintenance");
    toTel(commande, nEssais);
}

void TVoxForm::ListerVisites(const QString& titr)
{
    m_titre = titr;
    m_attente = QStringLiteral("liste");
    lstVisites->clear();
    Memo->clear();
    toTel(QStringLiteral(">3"), 25);
}

void TVoxForm::Reponse(const QString&, const QString& ligne, bool)
{
    // Cleared before routing so one reply answers one request; a reply with nothing awaited falls
    // through every check and is ignored.
    const QString quoi = m_attente;
    m_attente.clear();
    if (quoi == QStringLiteral("config")) {
        // The phone may stay silent while it takes its configuration.
        const QString nom = MobilAppNam(TS().UseMobil).isEmpty() ? QStringLiteral("l'application") : MobilAppNam(TS().UseMobil);
        PoseTelephoneAInformer(false);
        Ui().Attente(2000, ligne.isEmpty() ? nom + QStringLiteral(" : configuration envoyée, non confirmée") : nom + QStringLiteral(" configuré"),
                     QStringLiteral("confirmation"));
        // In F8 mode the window closes once the configuration has been answered, whether or not
        // the answer confirms it.
        if (F8 && isVisible())
            close();
        return;
    }
    if (quoi == QStringLiteral("maintenance")) {
        QString r = ligne;
        // Answers without quotes are quoted, and the first "ee" becomes "ée": Effacee is shown as
        // "Effacée".
        if (!r.contains(u'"'))
            r = QLatin1Char('"') + r + QLatin1Char('"');
        const int ee = r.indexOf(QStringLiteral("ee"));
        if (ee >= 0)
            r.replace(ee, 2, QStringLiteral("ée"));
        Memo->AddLine(QStringLiteral(" Vérification: ") + r);
        return;
    }
    if (quoi != QStringLiteral("liste"))
        return;
    fromTel = ligne;
    // An empty answer is reported as no visit found.
    if (ligne.isEmpty()) {
        Memo->AddLine(TexteAucuneVisite);
        return;
    }
    QString data = ligne;
    // When SecuVersion returns true the list is not read; it may also rewrite data, which is why
    // fromTel is set again below.
    if (SecuVersion(data, TS().UseMobil))
        return;
    fromTel = data;
    const QList<TVisiteListee> liste = LitListeVisites(data);
    Memo->AddLine(QString());
    Memo->AddLine(m_titre + QStringLiteral(" en mémoire dans le téléphone:"));
    Memo->AddLine(QString());
    for (const TVisiteListee& v : liste)
        lstVisites->addItem(LigneVisiteListee(v));
    // The click hint uses the title's first word in lower case: "Effacer une visite" gives
    // "(Cliquer la visite à effacer)"; titles starting with "Liste des" get no hint.
    if (liste.isEmpty())
        Memo->AddLine(TexteAucuneVisite);
    else if (!m_titre.startsWith(QStringLiteral("Liste des")))
        Memo->AddLine(QStringLiteral("(Cliquer la visite à ") + m_titre.section(u' ', 0, 0).toLower() + QStringLiteral(")"));
}

void TVoxForm::Clic(QListWidgetItem* item)
{
    if (!item || m_lien.enAttente())
        return;
    // The visit number is the first word of the line; a non-number gives 0, which the range check
    // rejects when importing.
    const int n = item->text().section(u' ', 0, 0).toInt();
    if (!m_titre.startsWith(QStringLiteral("Acquérir"))) {
        // Not clickable until the new list arrives.
        lstVisites->clear();
        // Any title other than an import one deletes: the command goes out with no retry, and the
        // list is requested again two seconds later.
        toTel(QStringLiteral(">2 ") + QString::number(n), 0);
        QTimer::singleShot(2000, this, [this] { ListerVisites(QStringLiteral("Liste des visites")); });
        return;
    }
    const QList<TVisiteListee> liste = LitListeVisites(fromTel);
    if (n < 1 || n > liste.size())
        return;
    TraiteVisite(n);
}

void TVoxForm::TraiteVisite(int n)
{
    // The stored reply is parsed again, so the number refers to the list last received.
    const QList<TVisiteListee> liste = LitListeVisites(fromTel);
    if (n < 1 || n > liste.size())
        return;
    const QString nom = liste.at(n - 1).Rucher;
    // Without an installed lookup, or when no apiary has that name, the visit is refused with a
    // warning.
    TOBox* box = OuvreRucher ? OuvreRucher(nom) : nullptr;
    if (!box) {
        Ui().Message(MsgAvertissement, QStringLiteral("Visite de \"") + nom + QStringLiteral("\" non accessible"));
        return;
    }
    QString statut;
    const bool ok = ::TraiteVisite(fromTel, n, *box, TS().Options, &statut);
    // A failed import is prefixed with a dot and flattened to one line.
    Memo->AddLine(ok ? statut : QStringLiteral(".") + QString(statut).replace(u'\r', u' '));
    Ui().Status(statut);
    if (ok && Actualise)
        Actualise();
}

void TVoxForm::closeEvent(QCloseEvent* e)
{
    m_reconnexion.stop();
    if (m_lien.estConnecte()) {
        m_lien.Envoie(QStringLiteral(">5"), 0);
        // The address used moves to the front of the saved list without duplicates: with "a,b,c"
        // and address b the list becomes "b,a,c".
        QStringList l = TS().IPvox.split(u',', Qt::SkipEmptyParts);
        l.removeAll(m_adresse);
        l.prepend(m_adresse);
        TS().IPvox = l.join(u',');
    }
    m_lien.Deconnecte();
    QWidget::closeEvent(e);
}
