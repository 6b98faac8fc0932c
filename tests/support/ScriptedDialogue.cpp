/*
 * ScriptedDialogue installs itself as the dialogue for its lifetime and keeps the previous one,
 * which it puts back on destruction. Each call is appended to m_echanges before any answer is
 * sought, so even a failed question shows up in the record. Questions take the first queued
 * Reponse through prend, which needs the sorts to match. Informative messages, waits and status
 * lines use up no answer.
 */
#include "ScriptedDialogue.h"

#include <QTest>

ScriptedDialogue::ScriptedDialogue()
{
    m_precedent = InstalleUi(this);
}

ScriptedDialogue::~ScriptedDialogue()
{
    // The previous dialogue comes back before the unused-answer check, so it is restored even when
    // that check fails the test.
    InstalleUi(m_precedent);
    if (!m_reponses.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 réponse(s) préparée(s) jamais demandée(s), la première: %2")
                                    .arg(m_reponses.size())
                                    .arg(m_reponses.first().sorte)),
                     __FILE__, __LINE__);
}

// Every question answer has the sort "Message", so repond serves both MsgQuestion and
// MsgQuestionAnnuler.
void ScriptedDialogue::repond(int bouton) { m_reponses.append({QStringLiteral("Message"), bouton, true}); }
void ScriptedDialogue::repondSaisie(const QString& texte, bool ok)
{
    m_reponses.append({QStringLiteral("Saisie"), texte, ok});
}
void ScriptedDialogue::repondChoix(int index) { m_reponses.append({QStringLiteral("Choisir"), index, true}); }
void ScriptedDialogue::repondDate(TJourDate d) { m_reponses.append({QStringLiteral("Date"), int(d), true}); }

QList<ScriptedDialogue::Echange> ScriptedDialogue::echanges(const QString& quoi) const
{
    QList<Echange> out;
    for (const Echange& e : m_echanges)
        if (e.quoi == quoi)
            out.append(e);
    return out;
}

QString ScriptedDialogue::dernierTexte() const
{
    for (auto it = m_echanges.crbegin(); it != m_echanges.crend(); ++it)
        if (it->quoi == QLatin1String("Message"))
            return it->text;
    return {};
}

QStringList ScriptedDialogue::statuts() const
{
    QStringList out;
    for (const Echange& e : m_echanges)
        if (e.quoi == QLatin1String("Status"))
            out.append(e.text);
    return out;
}

bool ScriptedDialogue::prend(const QString& sorte, const QString& contexte, Reponse& out)
{
    // On a mismatch the queued answer is left in place, so the destructor reports it too.
    if (m_reponses.isEmpty() || m_reponses.first().sorte != sorte) {
        const QString attendu = m_reponses.isEmpty() ? QStringLiteral("aucune") : m_reponses.first().sorte;
        QTest::qFail(qPrintable(QStringLiteral("question inattendue (%1, réponse préparée: %2): %3")
                                    .arg(sorte, attendu, contexte)),
                     __FILE__, __LINE__);
        return false;
    }
    out = m_reponses.takeFirst();
    return true;
}

int ScriptedDialogue::Message(int kind, const QString& text, const QString& title)
{
    m_echanges.append({QStringLiteral("Message"), kind, title, text});
    // Only the two question kinds need an answer; any other kind returns RepOk without touching
    // the queue.
    if (kind != MsgQuestion && kind != MsgQuestionAnnuler)
        return RepOk;
    Reponse r;
    if (!prend(QStringLiteral("Message"), text, r))
        return kind == MsgQuestion ? RepNon : RepAnnuler;
    return r.valeur.toInt();
}

bool ScriptedDialogue::Saisie(QString& text, const QString& caption, const QString& explanation,
                              int options, const QString&, int, bool)
{
    // For a Saisie, kind records the options, and text records the starting text and then the
    // explanation after a newline.
    m_echanges.append({QStringLiteral("Saisie"), options, caption, text + QLatin1Char('\n') + explanation});
    Reponse r;
    if (!prend(QStringLiteral("Saisie"), caption, r))
        return false;
    // The text is replaced even when the queued answer says ok is false.
    text = r.valeur.toString();
    return r.ok;
}

int ScriptedDialogue::Choisir(const QString& desc, const QString& choices, const QString& title, bool err)
{
    m_echanges.append({QStringLiteral("Choisir"), err ? 1 : 0, title, desc + QLatin1Char('\n') + choices});
    Reponse r;
    if (!prend(QStringLiteral("Choisir"), desc, r))
        return -1;
    return r.valeur.toInt();
}

TJourDate ScriptedDialogue::DemandeDate(int mode)
{
    m_echanges.append({QStringLiteral("Date"), mode, {}, {}});
    Reponse r;
    if (!prend(QStringLiteral("Date"), QString::number(mode), r))
        return 0;
    const TJourDate d = TJourDate(r.valeur.toInt());
    // Only mode 0 with a non-zero date also sets the working date; with no answer, 0 is returned.
    if (mode == 0 && d != 0)
        PoseDateTravail(d);
    return d;
}

void ScriptedDialogue::Attente(int ms, const QString& text, const QString& advice)
{
    m_echanges.append({QStringLiteral("Attente"), ms, advice, text});
}

void ScriptedDialogue::FinAttente() {}

void ScriptedDialogue::Status(const QString& text)
{
    m_echanges.append({QStringLiteral("Status"), -1, {}, text});
}
