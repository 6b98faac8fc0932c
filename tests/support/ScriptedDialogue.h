#pragma once
// A Dialogue for tests: it records every exchange with the user and answers
// questions from a queue. An unexpected question (none queued, or one of
// another sort) fails the running test; so does an answer left unused when
// the object is destroyed. Installed for its lifetime:
//
//   ScriptedDialogue ui;
//   ui.repond(RepNon);                   // the next question gets Non
//   ... call logic ...
//   QCOMPARE(ui.dernierTexte(), "Le rucher ...");
#include "core/Dialogue.h"

#include <QList>
#include <QString>
#include <QVariant>

class ScriptedDialogue : public Dialogue {
public:
    struct Echange {
        QString quoi;    // "Message", "Saisie", "Choisir", "Date", "Attente", "Status"
        int kind = -1;   // message kind or date mode
        QString title;
        QString text;
    };

    ScriptedDialogue();
    ~ScriptedDialogue() override;

    // Answers, consumed in order by the questions that need one.
    void repond(int bouton);                       // a question (kinds 1 and 4)
    void repondSaisie(const QString& texte, bool ok = true);
    void repondChoix(int index);
    void repondDate(TJourDate d);

    const QList<Echange>& echanges() const { return m_echanges; }
    // Exchanges of one sort ("Message"...), in order.
    QList<Echange> echanges(const QString& quoi) const;
    // The text of the last message, or empty.
    QString dernierTexte() const;
    QStringList statuts() const;
    bool reponsesEpuisees() const { return m_reponses.isEmpty(); }

    int Message(int kind, const QString& text, const QString& title = {}) override;
    bool Saisie(QString& text, const QString& caption, const QString& explanation = {},
                int options = 0, const QString& forbidden = {}, int width = 0,
                bool nearActive = false) override;
    int Choisir(const QString& desc, const QString& choices, const QString& title,
                bool err = false) override;
    TJourDate DemandeDate(int mode) override;
    void Attente(int ms, const QString& text, const QString& advice = {}) override;
    void FinAttente() override;
    void Status(const QString& text) override;

private:
    struct Reponse {
        QString sorte;
        QVariant valeur;
        bool ok = true;
    };
    bool prend(const QString& sorte, const QString& contexte, Reponse& out);

    QList<Echange> m_echanges;
    QList<Reponse> m_reponses;
    Dialogue* m_precedent = nullptr;
};
