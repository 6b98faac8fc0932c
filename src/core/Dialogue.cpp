/*
 * Holds the installed Dialogue and the silent fallback used while none is installed. Ui() chooses
 * between them on every call, so installing takes effect at once.
 */
#include "core/Dialogue.h"

#include <QTextStream>

namespace {

class SilentDialogue final : public Dialogue {
public:
    int Message(int kind, const QString& text, const QString& title) override
    {
        QTextStream err(stderr);
        QString flat = text;
        // Line breaks in messages are carriage returns; they become spaces so each message stays
        // on one line of the error output.
        flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
        err << "tavorin: " << (title.isEmpty() ? QString() : title.trimmed() + QLatin1String(": "))
            << flat << Qt::endl;
        switch (kind) {
        case MsgQuestion: return RepNon;
        case MsgQuestionAnnuler: return RepAnnuler;
        default: return RepOk;
        }
    }
    bool Saisie(QString&, const QString&, const QString&, int, const QString&, int, bool) override
    {
        return false;
    }
    int Choisir(const QString&, const QString&, const QString&, bool) override { return -1; }
    TJourDate DemandeDate(int) override { return 0; }
    void Attente(int, const QString&, const QString&) override {}
    void FinAttente() override {}
    void Status(const QString&) override {}
};

SilentDialogue g_silent;
Dialogue* g_installed = nullptr;

} // namespace

Dialogue& Ui()
{
    return g_installed ? *g_installed : g_silent;
}

Dialogue* InstalleUi(Dialogue* d)
{
    // The replaced dialogue is returned so that a caller can put it back afterwards, as a test
    // does.
    Dialogue* previous = g_installed;
    g_installed = d;
    return previous;
}
