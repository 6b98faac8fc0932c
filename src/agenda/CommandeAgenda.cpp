/*
 * Runs the agenda from the command line. Options are parsed and an optional working date is fixed.
 * The Ui is swapped for DialogueCommande, which turns messages into stream output. One of two
 * paths then runs: TAgenda::Trace for an action list, or LitSource and ConstruitAgendaGlobal for a
 * global source. The previous Ui is put back before returning.
 */
#include "agenda/CommandeAgenda.h"

#include "agenda/Agenda.h"
#include "agenda/AgendaGlobal.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QTextStream>

namespace {

// Keeps the messages for the command's output: errors stop it, the other
// ones are written on the error stream as they come.
class DialogueCommande : public Dialogue {
public:
    explicit DialogueCommande(QTextStream& err) : m_err(err) {}
    QString erreur;
    // '\r' separators become spaces so each message fits on one line. Only the last error is kept
    // in erreur. Every question is answered RepNon.
    int Message(int kind, const QString& text, const QString&) override
    {
        QString l = text;
        l.replace(QStringLiteral("\r\r"), QStringLiteral(" ")).replace(u'\r', u' ');
        if (kind == MsgErreur)
            erreur = l;
        else
            m_err << l << Qt::endl;
        return RepNon;
    }
    // Every input request is answered as cancelled: no text, no choice (-1) and date 0.
    bool Saisie(QString&, const QString&, const QString&, int, const QString&, int, bool) override { return false; }
    int Choisir(const QString&, const QString&, const QString&, bool) override { return -1; }
    TJourDate DemandeDate(int) override { return 0; }
    void Attente(int, const QString&, const QString&) override {}
    void FinAttente() override {}
    void Status(const QString&) override {}

private:
    QTextStream& m_err;
};

} // namespace

int CommandeAgenda(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString actions, source, date;
    bool toutes = false, titre = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that takes a value consumes it only when one follows. A trailing "--date"
        // therefore falls through to the unexpected-argument error.
        if (a == QLatin1String("--actions") && i + 1 < args.size())
            actions = args[++i];
        else if (a == QLatin1String("--global") && i + 1 < args.size())
            source = args[++i];
        else if (a == QLatin1String("--date") && i + 1 < args.size())
            date = args[++i];
        else if (a == QLatin1String("--toutes-dates"))
            toutes = true;
        else if (a == QLatin1String("--titre"))
            titre = true;
        else {
            err << QStringLiteral("agenda : argument inattendu : ") << a << Qt::endl;
            return 1;
        }
    }
    // Exactly one of the two sources is required; both or neither give the usage line.
    if (actions.isEmpty() == source.isEmpty()) {
        err << QStringLiteral("agenda : donner --actions LISTE.txt ou --global SOURCE") << Qt::endl;
        return 1;
    }
    if (!date.isEmpty()) {
        const TJourDate d = TexteVersDate(date);
        // TexteVersDate yields 0 for an unreadable date. A valid one becomes the fixed working
        // date for either kind of agenda.
        if (!d) {
            err << QStringLiteral("agenda : date incorrecte : ") << date << Qt::endl;
            return 1;
        }
        PoseDateTravail(d);
        PoseDateFixe(true);
    }
    DialogueCommande ui(err);
    // There is no return between here and the restore, so the previous Ui is reinstalled on every
    // path.
    Dialogue* avant = InstalleUi(&ui);
    int code = 0;
    if (!actions.isEmpty()) {
        TAgenda a;
        if (!LitFichierTexte(actions, a.Actions)) {
            err << QStringLiteral("agenda : fichier illisible : ") << actions << Qt::endl;
            code = 1;
        } else if (!a.Trace(u'n')) {
            err << ui.erreur << Qt::endl;
            code = 1;
        } else {
            out << a.Lignes.join(u'\n') << Qt::endl;
        }
    } else {
        QTextDocument doc;
        if (!LitSource(source, doc)) {
            err << QStringLiteral("agenda : fichier illisible : ") << source << Qt::endl;
            code = 1;
        } else {
            const TAgendaGlobal r =
                ConstruitAgendaGlobal(doc.toPlainText(), QFileInfo(source).completeBaseName(), toutes, titre);
            if (!r.ok) {
                // A bad date line carries its text in r.texte. Other failures, such as a bad first
                // line, were reported through the dialogue and kept in erreur.
                QString l = r.ligneErreur ? r.texte : ui.erreur;
                l.remove(u'£').replace(QStringLiteral("\r\r;"), QStringLiteral(" ")).replace(u'\r', u' ');
                err << l << Qt::endl;
                code = 1;
            } else {
                // The result's CR LF line ends become LF for the output stream.
                out << QString(r.texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
            }
        }
    }
    InstalleUi(avant);
    return code;
}
