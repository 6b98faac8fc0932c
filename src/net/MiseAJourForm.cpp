/*
 * Builds the update window and runs one update through TMiseAJour, sending its journal and
 * progress into the window's widgets. The constructor only lays out the widgets. Lance first shows
 * the window and may offer a backup, unless only the date is wanted. It then connects the two
 * callbacks and returns the date found by the run. The callbacks capture this and belong to a
 * local TMiseAJour, so they cannot outlive the call.
 */
#include "net/MiseAJourForm.h"

#include "core/Dialogue.h"
#include "exchange/Sauvegarde.h"
#include "net/Internet.h"
#include "net/MiseAJour.h"
#include "net/Web.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TMiseAJourForm::TMiseAJourForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mise à jour rapide par internet"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_journal = new QTextEdit(this);
    m_journal->setReadOnly(true);
    m_barre = new QProgressBar(this);
    m_recus = new QLabel(this);
    // Never enabled in this file.
    m_installer = new QPushButton(QStringLiteral("&Quitter et  installer"), this);
    m_installer->setEnabled(false);
    auto* modifs = new QPushButton(QStringLiteral("Voir modifications"), this);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(modifs, &QPushButton::clicked, this, [] { OuvrirPage(AdresseSite(PageNouvelles)); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(m_installer);
    boutons->addWidget(modifs);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_journal);
    l->addWidget(m_barre);
    l->addWidget(m_recus);
    l->addLayout(boutons);
    resize(520, 380);
}

quint16 TMiseAJourForm::Lance(bool demandeSauvegarde, bool dateSeule)
{
    if (!dateSeule) {
        show();
        m_journal->setPlainText(QStringLiteral("Patienter SVP.."));
        // Lets the window paint its text before the question or the network transfer blocks.
        QCoreApplication::processEvents();
        if (demandeSauvegarde) {
            const int r = Ui().Message(MsgQuestionAnnuler,
                                       QStringLiteral("Il est conseillé de faire une sauvegarde\rcomplète des données avant la mise à jour.\r\rSauvegarder maintenant ?"));
            // Cancel closes the window and returns 0 without any update; Yes exports first, and No
            // goes straight on.
            if (r == RepAnnuler) {
                close();
                return 0;
            }
            if (r == RepOui)
                Exporter(1);
        }
        m_journal->clear();
    }
    TMiseAJour m;
    m.journal = [this](const QString& texte, const QString& couleur, bool ligne) {
        QTextCursor c = m_journal->textCursor();
        c.movePosition(QTextCursor::End);
        // A new line is started only once there is text, so the journal never opens with an empty
        // line.
        if (ligne && !m_journal->document()->isEmpty())
            c.insertBlock();
        QTextCharFormat f;
        f.setForeground(QColor(couleur));
        c.insertText(texte, f);
        m_journal->setTextCursor(c);
    };
    m.progression = [this](qint64 recus, qint64 total) {
        // A total of 0 or less sets both bounds to 0, which makes QProgressBar show a busy
        // indicator instead of a percentage.
        m_barre->setMaximum(total > 0 ? int(total / 1024) : 0);
        m_barre->setValue(int(recus / 1024));
        // Sizes are rounded to the nearest kilobyte: 1536 bytes gives (1536 + 512) / 1024 = 2.
        m_recus->setText(QStringLiteral("Téléchargés : %1 / %2 ko").arg((recus + 512) / 1024).arg(total > 0 ? (total + 512) / 1024 : 0));
    };
    return m.Lance(dateSeule);
}
