/*
 * Runs the "elevage" command without any window. It parses and checks the options, sets the data
 * roots, and then works out the status on the given day. It also computes the stage of every
 * position of the development scale and the calendar read from the chosen model. The result is
 * printed as one indented JSON object. Chaine, Objet and Liste build that JSON as text so the
 * members keep their order; every value given to them must already be JSON text.
 */
#include "queens/CommandeElevage.h"

#include "queens/Elevage.h"
#include "settings/Dossiers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString Date(const QDate& d)
{
    // Day and month are padded to two digits and the year to four.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// "J/M/AAAA" of a real day a day date can hold; invalid otherwise.
QDate LitDate(const QString& texte)
{
    // Anchored, so any text around the date is refused. "5/3/" followed by four digits is
    // accepted, but a two-digit year is not.
    static const QRegularExpression forme(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return {};
    // QDate rejects a day such as 31/02. DateVersJour must also give a non-zero day, so only days
    // that the day type can hold pass.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() && DateVersJour(d) ? d : QDate();
}

// A JSON string, escaped.
QString Chaine(const QString& s)
{
    // Qt's JSON writer does the escaping. The one-element array ["a\"b"] is written, then the
    // brackets are cut off, which leaves "a\"b" with its quotes.
    QString t = QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact));
    return t.mid(1, t.size() - 2);
}

// The members in the order given, one per line.
QString Objet(const QList<std::pair<QString, QString>>& membres, const QString& marge)
{
    QStringList l;
    for (const auto& [cle, valeur] : membres)
        l << marge + QStringLiteral("  ") + Chaine(cle) + QStringLiteral(": ") + valeur;
    // Members sit two spaces past marge and the closing brace at marge. Values are pasted as they
    // are, so strings must come through Chaine.
    return QStringLiteral("{\n") + l.join(QStringLiteral(",\n")) + QLatin1Char('\n') + marge + QLatin1Char('}');
}

// Small objects of an array, each on one line.
QString Liste(const QList<QList<std::pair<QString, QString>>>& objets, const QString& marge)
{
    // An empty list stays on one line.
    if (objets.isEmpty())
        return QStringLiteral("[]");
    QStringList l;
    for (const auto& o : objets) {
        QStringList m;
        for (const auto& [cle, valeur] : o)
            m << Chaine(cle) + QStringLiteral(": ") + valeur;
        l << marge + QStringLiteral("    {") + m.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // Items sit at marge plus four and the "]" at marge plus two, matching their place as a member
    // value inside Objet.
    return QStringLiteral("[\n") + l.join(QStringLiteral(",\n")) + QLatin1Char('\n') + marge + QStringLiteral("  ]");
}

} // namespace

int CommandeElevage(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: tavorin elevage --transfert J/M/AAAA [--incubation N] [--objectif 0-3] "
                                         "[--couveuse] [--jour J/M/AAAA] [--data DOSSIER]");
    // Every refusal is one line on err, the reason then the usage, with exit code 1.
    const auto refus = [&err, &usage](const QString& pourquoi) {
        err << "tavorin elevage: " << pourquoi << "; " << usage << Qt::endl;
        return 1;
    };
    QString transfertTexte, jourTexte, data;
    // Defaults apply when the options are absent: 15 days of incubation and the ObjRemerer
    // objective.
    int incub = 15, objectif = ObjRemerer;
    bool couveuse = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--couveuse")) {
            couveuse = true;
            continue;
        }
        static const QStringList avecValeur = {QStringLiteral("--transfert"), QStringLiteral("--incubation"),
                                               QStringLiteral("--objectif"), QStringLiteral("--jour"),
                                               QStringLiteral("--data")};
        // Every word other than --couveuse must be an option taking a value, so a positional word
        // is refused.
        if (!avecValeur.contains(a))
            return refus(QStringLiteral("argument inattendu \"") + a + QLatin1Char('"'));
        if (i + 1 >= args.size())
            return refus(a + QStringLiteral(" attend une valeur"));
        // The next word is taken as the value even when it starts with "--".
        const QString v = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--transfert"))
            transfertTexte = v;
        else if (a == QLatin1String("--jour"))
            jourTexte = v;
        else if (a == QLatin1String("--data"))
            data = v;
        else if (a == QLatin1String("--incubation"))
            incub = v.toInt(&ok);
        else
            objectif = v.toInt(&ok);
        // ok only changes for the two numeric options: "--incubation abc" is refused here, before
        // any range check.
        if (!ok)
            return refus(a + QStringLiteral(" attend un nombre entier, pas \"") + v + QLatin1Char('"'));
    }
    if (transfertTexte.isEmpty())
        return refus(QStringLiteral("--transfert manque"));
    const QDate transfert = LitDate(transfertTexte);
    if (!transfert.isValid())
        return refus(QStringLiteral("date de transfert incorrecte \"") + transfertTexte + QLatin1Char('"'));
    // Without --jour, the day is today, converted from the day type back to a date.
    const QDate jour = jourTexte.isEmpty() ? JourVersDate(Aujourdhui()) : LitDate(jourTexte);
    if (!jour.isValid())
        return refus(QStringLiteral("jour incorrect \"") + jourTexte + QLatin1Char('"'));
    if (incub < IncubationMin || incub > IncubationMax)
        return refus(QStringLiteral("La durée d'incubation est incorrecte: ") + QString::number(incub)
                     + QStringLiteral(" jour") + Pluriel(incub) + QStringLiteral(" (11 à 15)"));
    if (objectif < 0 || objectif > ObjVendre)
        return refus(QStringLiteral("objectif ") + QString::number(objectif) + QStringLiteral(" hors de 0-3"));

    // The roots, from the program folder and --data, are set before the model path is resolved
    // below.
    CalculeRacines(dossierProgramme, data);
    const TJourDate marque = DateVersJour(transfert);
    // The status code is printed both as a number and as the text TexteActuel gives for it.
    const int actuel = GetActuel(marque, DateVersJour(jour));

    QList<QList<std::pair<QString, QString>>> stades;
    // Positions run from 1 to incub+1, so 15 days of incubation give 16 stages. The offset counts
    // days from the transfer, and the date is the transfer date moved by that offset.
    for (int p = 1; p <= incub + 1; ++p) {
        const int decalage = p - PositionTransfert;
        stades.append({{QStringLiteral("position"), QString::number(p)},
                       {QStringLiteral("decalage"), QString::number(decalage)},
                       {QStringLiteral("date"), Chaine(Date(transfert.addDays(decalage)))},
                       {QStringLiteral("phase"), Chaine(GetPhase(p, incub))},
                       {QStringLiteral("action"), Chaine(GetAFaire(p, incub, couveuse).join(QLatin1Char('\n')))}});
    }
    // The model file depends on both the objective and whether a couveuse is used.
    const QString modele = CheminModele(NomModele(objectif, couveuse));
    QList<QList<std::pair<QString, QString>>> calendrier;
    for (const TLigneCalendrier& l : Calendrier(LitModele(modele), transfert, incub))
        calendrier.append({{QStringLiteral("style"), Chaine(NomStyle(l.style))}, {QStringLiteral("texte"), Chaine(l.texte)}});

    // An empty margin puts the object and its two lists at the top level.
    out << Objet({{QStringLiteral("transfert"), Chaine(Date(transfert))},
                  {QStringLiteral("incubation"), QString::number(incub)},
                  {QStringLiteral("jour"), Chaine(Date(jour))},
                  {QStringLiteral("statut"), QString::number(actuel)},
                  {QStringLiteral("texteStatut"), Chaine(TexteActuel(actuel))},
                  {QStringLiteral("stades"), Liste(stades, {})},
                  {QStringLiteral("modele"), Chaine(modele)},
                  {QStringLiteral("calendrier"), Liste(calendrier, {})}},
                 {})
        << '\n';
    out.flush();
    return 0;
}
