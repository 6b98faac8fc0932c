/*
 * Implements the "message" command. It reads a pasted message from a file or from standard input
 * and parses it with LitMessage under a dialogue that asks nothing. The result is printed as one
 * line of compact JSON. The silent dialogue replaces the installed one only for the parse, and the
 * previous one is put back on each path after that point. Without an apiary file, the hive names
 * are found by a first reading into an empty box, added as hives, and the text is read a second
 * time so that they are accepted.
 */
#include "exchange/CommandeMessage.h"

#include "core/Dialogue.h"
#include "exchange/MessageVisite.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Without a window every question gets its safe "no", and nothing is said.
class DialogueMuet : public Dialogue {
public:
    // Questions get RepNon, so LitMessage refuses where it would ask for a confirmation (a missing
    // or differing apiary name), declines new coordinates and ignores unknown hives instead of
    // offering a correction. Every other kind gets RepOk.
    int Message(int kind, const QString&, const QString&) override
    {
        return kind == MsgQuestion || kind == MsgQuestionAnnuler ? RepNon : RepOk;
    }
    // Returning false makes any hive-name correction fail, so that hive ends in the ignored list.
    bool Saisie(QString&, const QString&, const QString&, int, const QString&, int, bool) override { return false; }
    int Choisir(const QString&, const QString&, const QString&, bool) override { return -1; }
    TJourDate DemandeDate(int) override { return 0; }
    void Attente(int, const QString&, const QString&) override {}
    void FinAttente() override {}
    void Status(const QString&) override {}
};

// Copies the raw visit bytes and words as plain JSON integers, together with the pool and remark
// text.
QJsonObject VisiteJson(const TVisite& v)
{
    QJsonArray db, dw;
    for (quint8 b : v.VisData.db)
        db.append(int(b));
    for (quint16 w : v.VisData.dw)
        dw.append(int(w));
    return QJsonObject{{QStringLiteral("db"), db}, {QStringLiteral("dw"), dw},
                       {QStringLiteral("Pool"), v.Pool}, {QStringLiteral("Rem"), v.Rem}};
}

// Creates a bare hive named nom in box and inserts it in order, so the next reading finds that
// name among the box's hives.
void AjouteRuche(TOBox& box, const QString& nom)
{
    auto* f = new TFigure(&box);
    f->reSet(1);
    f->NomR = nom;
    f->cTyp = QLatin1Char('R');
    box.Ruches.PlaceEnOrdre(f);
}

} // namespace

int CommandeMessage(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err)
{
    QString fichier, rucher;
    // "--rucher" takes the next word. Any other word starting with "--" is refused, including
    // "--rucher" as the last word. Each remaining word sets the file, and a later one replaces an
    // earlier one.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rucher") && i + 1 < args.size())
            rucher = args.at(++i);
        else if (args.at(i).startsWith(QLatin1String("--")) && args.at(i) != QLatin1String("-")) {
            err << "Option inconnue : " << args.at(i) << Qt::endl;
            return 1;
        } else
            fichier = args.at(i);
    }
    if (fichier.isEmpty()) {
        err << "usage : tavorin message [--rucher FICHIER] FICHIER|-" << Qt::endl;
        return 1;
    }
    QByteArray octets;
    if (fichier == QLatin1String("-")) {
        octets = in.readAll().toUtf8();
    } else {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly)) {
            err << "Fichier illisible : " << fichier << Qt::endl;
            return 1;
        }
        // Reads at most four bytes per allowed character. No character needs more than four UTF-8
        // bytes, so a file longer than the limit still decodes to more than MaxMessage characters
        // and is refused below.
        octets = f.read(MaxMessage * 4 + 1);
    }
    const QString texte = QString::fromUtf8(octets);
    if (texte.size() > MaxMessage) {
        err << "Message trop long" << Qt::endl;
        return 1;
    }

    // From here until the parse ends, every return restores avant first.
    DialogueMuet muet;
    Dialogue* avant = InstalleUi(&muet);
    TOBox box;
    TMessageVisite m;
    if (!rucher.isEmpty()) {
        // Only a result of 1 counts as a successful load.
        if (box.LoadFromFile(rucher) != 1) {
            InstalleUi(avant);
            err << "Fichier de rucher illisible : " << rucher << Qt::endl;
            return 1;
        }
        // With a real apiary, ouvre returns null for any other apiary name. The question is then
        // asked, answered no, and the message is refused.
        m = LitMessage(texte, &box, [](const QString&) -> TOBox* { return nullptr; });
    } else {
        // The names as written: a first reading finds them all unknown.
        auto prend = [&box](const QString& nom) {
            box.Nom = nom;
            return &box;
        };
        m = LitMessage(texte, &box, prend);
        // The first reading finds every hive name unknown and puts each in ignorees. Each is added
        // as a hive, unless already present, and the second reading groups them. Example: "[R1
        // R2]…}" first gives ignorees R1 and R2; after both are added, the second reading gives
        // one group R1, R2.
        if (m.ok || !m.ignorees.isEmpty()) {
            for (const QString& n : m.ignorees)
                if (!box.Ruches.GetByName(n))
                    AjouteRuche(box, n);
            m = LitMessage(texte, &box, prend);
        }
    }
    InstalleUi(avant);
    if (!m.ok) {
        // Only the first line of the error is printed, since its sentences are separated by
        // carriage returns.
        err << m.erreur.split(QLatin1Char('\r')).first() << Qt::endl;
        return 1;
    }
    QJsonArray groupes;
    for (const TGroupeMessage& g : m.groupes) {
        // Groups whose hives were all taken over by a later group are left out.
        if (g.ruches.isEmpty())
            continue;
        TVisite v = g.visite;
        // The message date goes into the first word of the visit, as StockeMessage does when
        // storing.
        v.VisData.dw[0] = m.date;
        groupes.append(QJsonObject{{QStringLiteral("ruches"), QJsonArray::fromStringList(g.ruches)},
                                   {QStringLiteral("visite"), VisiteJson(v)}});
    }
    QJsonObject o{{QStringLiteral("date"), DateTexte(m.date)},
                  {QStringLiteral("rucher"), m.box ? m.box->Nom : QString()},
                  {QStringLiteral("groupes"), groupes},
                  {QStringLiteral("ignorees"), QJsonArray::fromStringList(m.ignorees)}};
    // Present only when LitMessage accepted coordinates, which needs a yes to its question.
    if (m.coordonnees)
        o.insert(QStringLiteral("coordonnees"), QJsonArray{double(m.latitude), double(m.longitude)});
    out << QJsonDocument(o).toJson(QJsonDocument::Compact) << Qt::endl;
    return 0;
}
