#include "visits/VisitInput.h"

#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/Nombres.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/PlansCadres.h"

namespace {

const QChar Livre(0x00A3); // "£": line break inside a token

quint8 Octet(int index)
{
    return index < 0 || index > 254 ? quint8(255) : quint8(index);
}

// A typed whole number within [bas, haut]; -1 when empty. A text that is no
// number or out of range is reported and clears ok.
int Entier(const QString& texte, int bas, int haut, bool& ok)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return -1;
    quint16 n = 0;
    if (!LitNombre(t, n)) {
        ok = false;
        return -1;
    }
    if (n < bas || n > haut) {
        BornesMessage(bas, haut);
        ok = false;
        return -1;
    }
    return n;
}

TDecimal16 Decimal(const QString& texte, bool& ok)
{
    // A point is read as the decimal comma.
    const QString t = texte.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.isEmpty())
        return 0;
    const TDecimal16 d = TexteVersDecimal(t);
    // A refused value has been reported and reads as nothing.
    if (d == 0 && QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() != 0)
        ok = false;
    return d;
}

void Jeton(TVisite& v, QChar cle, const QString& valeur)
{
    if (valeur.isEmpty())
        v.ClearToken(cle);
    else
        v.SetToken(cle, valeur);
}

QString SansTilde(QString noms)
{
    return noms.remove(QLatin1Char('~'));
}

// A list index read from a slot: set only when the list has that entry.
int Index(quint8 octet, int taille)
{
    return octet < taille ? octet : -1;
}

} // namespace

QString PhraseEssaim(int taille, int sorte, int provenance, const QString& source)
{
    const QString t = Entree(ListeTailleEssaim(), taille);
    if (t.isEmpty())
        return {};
    QString s = t + QStringLiteral(" essaim ") + Entree(ListeSorteEssaim(), sorte) + QStringLiteral(" enruché");
    if (!source.trimmed().isEmpty()) {
        s += QStringLiteral(", en provenance");
        const QString p = Entree(ListeProvenanceEssaim(), provenance);
        if (!p.isEmpty())
            s += QLatin1Char(' ') + p;
        s += QStringLiteral(" de ") + source.trimmed();
    }
    return s;
}

QString JetonElevage(const VisitInput& in, TJourDate dateVisite)
{
    QString dest = in.Destinations.trimmed();
    if (in.Souche.trimmed().isEmpty() && in.Greffees.trimmed().isEmpty() && in.Acceptees.trimmed().isEmpty()
        && dest.isEmpty())
        return {};
    auto champ = [](const QString& s) {
        const QString t = s.trimmed();
        return t.isEmpty() ? QStringLiteral("_") : t;
    };
    dest.remove(QLatin1Char('\r'));
    dest.replace(QLatin1Char('\n'), Livre);
    const TJourDate greffe = in.DateGreffe ? in.DateGreffe : dateVisite;
    return QStringList{QStringLiteral("0"), champ(in.Session).left(3), QString::number(greffe),
                       champ(in.Souche), champ(in.Greffees), champ(in.Acceptees),
                       in.Couveuse ? QStringLiteral("X") : QStringLiteral("_"), champ(dest)}
        .join(QLatin1Char(' '));
}

TResultatEncodage Encode(const VisitInput& in, TVisite& v, const QString& ruche)
{
    TResultatEncodage r;
    auto& db = v.VisData.db;
    auto& dw = v.VisData.dw;
    v.Clear(false);
    dw[0] = in.Date;

    // Queen
    if (in.Reine != 0 || in.ReineTraitement == 1) {
        dw[1] = quint16(in.Reine | (in.ReineTraitement == 1 ? 1 << 8 : 0));
        const int n = Entier(in.NumeroReine, 1, 65534, r.ok);
        if (n > 0)
            dw[2] = quint16(n);
    }
    db[31] = quint8(in.Couvain);
    db[27] = quint8(in.Mortes);
    db[25] = Octet(in.Population);
    db[26] = Octet(in.Comportement);
    Jeton(v, QLatin1Char('N'), PhraseEssaim(in.TailleEssaim, in.SorteEssaim, in.ProvenanceEssaim, in.RucheEssaim));

    // Hive
    dw[6] = Decimal(in.Poids, r.ok);
    db[24] = Octet(in.Mouvement);
    if (in.Corps >= 0)
        db[15] = quint8(in.Corps | 0x80);
    if (in.Hausses >= 0)
        db[16] = quint8(in.Hausses | (in.Haussette ? 0x80 : 0));
    db[17] = Octet(in.Grilles);
    dw[8] = Decimal(in.Miel, r.ok);
    if (dw[8] != 0) {
        if (in.SorteMiel > 0)
            db[11] = Octet(in.SorteMiel);
        const QString sorte = in.SorteMiel >= 0 ? Entree(ListeMiels(), in.SorteMiel) : QString();
        r.RetraitMiel = DateTexte(in.Date, 0) + QLatin1Char(' ') + ruche + QStringLiteral(": ")
                        + DecimalTexte(dw[8]) + QStringLiteral(" kg ") + sorte;
    }
    const int pollen = Entier(in.Pollen, 0, 65534, r.ok);
    if (pollen > 0)
        dw[4] = quint16(pollen);
    const int propolis = Entier(in.Propolis, 0, 65534, r.ok);
    if (propolis > 0)
        dw[5] = quint16(propolis);
    const int gelee = Entier(in.GeleeRoyale, 0, 254, r.ok);
    if (gelee >= 0)
        db[18] = quint8(gelee);
    const int hiver = (in.GrilleEntree & 3) | ((in.Isolation & 3) << 2) | ((in.CauseMort & 15) << 4);
    if (hiver != 0)
        db[30] = quint8(hiver);

    // Frames
    db[8] = Octet(in.CadresOccupes);
    db[0] = Octet(in.PartitionGauche);
    db[1] = Octet(in.PartitionDroite);
    if (in.CireGaufree >= 0)
        db[9] = quint8((in.CireGaufree & 15) | (in.Amorce ? 0x80 : 0) | (in.Jambage ? 0x40 : 0));
    db[10] = Octet(in.Construits);
    Jeton(v, QLatin1Char('G'), in.PositionsCire.trimmed());
    db[2] = Octet(in.CouvainVu);
    db[3] = Octet(in.CouvainAjout);
    if (in.CouvainEnleve >= 0)
        db[4] = quint8((in.CouvainEnleve & 0x7F) | (in.AbeillesRetirees ? 0x80 : 0));
    db[5] = Octet(in.ProvisionVue);
    db[6] = Octet(in.ProvisionAjout);
    db[7] = Octet(in.ProvisionEnleve);
    Jeton(v, QLatin1Char('A'), SansTilde(in.SourcesCouvain));
    Jeton(v, QLatin1Char('C'), SansTilde(in.CiblesCouvain));
    Jeton(v, QLatin1Char('M'), SansTilde(in.SourcesProvision));
    Jeton(v, QLatin1Char('B'), SansTilde(in.CiblesProvision));

    // Feeding, treatment, varroa
    dw[9] = Decimal(in.Nourriture, r.ok);
    db[12] = Octet(in.SorteNourriture);
    if (in.Maladie >= 0)
        db[14] = quint8((in.Maladie & 0x7F) | (in.Action == 1 ? 0x80 : 0));
    dw[7] = Decimal(in.Dose, r.ok);
    db[13] = Octet(in.Medicament);
    db[32] = Octet(in.ReineTraitement);
    const int varroas = Entier(in.Varroas, 0, 5000, r.ok);
    if (varroas >= 0) {
        dw[3] = quint16(varroas | (in.SuiteTraitement ? 0x8000 : 0));
        const int jours = Entier(in.JoursVarroa, 1, 99, r.ok);
        if (jours > 0)
            db[28] = quint8(jours | 0x80);
    }

    // Rearing
    Jeton(v, QLatin1Char('E'), JetonElevage(in, in.Date));

    // Remarks
    if (in.AvecRemarques)
        v.SetRem(in.Remarques);

    // Weather
    QString temp = in.Temperature.trimmed();
    if (!temp.isEmpty()) {
        const bool negatif = temp.startsWith(QLatin1Char('-'));
        if (negatif)
            temp = temp.mid(1, 2);
        const int t = Entier(temp, 0, 50, r.ok);
        if (t >= 0)
            db[19] = quint8(t | (negatif ? 0x80 : 0));
    }
    db[20] = Octet(in.Ciel);
    db[21] = Octet(in.Vent);
    db[22] = Octet(in.Sol);
    db[23] = Octet(in.DirectionVent);

    // Division
    QStringList div;
    for (const QString& l : in.Division)
        if (!l.trimmed().isEmpty())
            div << l;
    Jeton(v, QLatin1Char('D'), div.join(Livre));

    // Plans
    if (in.AvecPlans)
        EcritPlans(v, in.Plans);
    return r;
}

VisitInput Fill(const TVisite& visite, const TFigure* ruche, bool* planConverti)
{
    if (planConverti)
        *planConverti = false;
    VisitInput in;
    const auto& db = visite.VisData.db;
    const auto& dw = visite.VisData.dw;
    in.Date = dw[0];

    in.Reine = dw[1] & 0x1FFF;
    if (dw[2] != 0 && dw[2] != 65535)
        in.NumeroReine = QString::number(dw[2]);
    if (dw[1] & (1 << 8))
        in.ReineTraitement = 1;
    in.Couvain = db[31] == 255 ? 0 : CouvainLu(db[31]);
    in.Mortes = db[27] == 255 ? 0 : db[27] & 7;
    in.Population = Index(db[25], ListePopulation().size());
    in.Comportement = Index(db[26], ListeComportement().size());

    // Swarm sentence: size (two words when it starts with "T"), " essaim ",
    // kind, " enruché", then the provenance.
    const QString n = visite.GetToken(QLatin1Char('N'));
    if (!n.isEmpty()) {
        const QStringList mots = n.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString taille = n.startsWith(QLatin1Char('T')) ? mots.mid(0, 2).join(QLatin1Char(' ')) : mots.value(0);
        in.TailleEssaim = ListeTailleEssaim().indexOf(taille);
        for (const QString& m : mots)
            if (m.contains(QStringLiteral("aire"))) {
                in.SorteEssaim = ListeSorteEssaim().indexOf(m.section(QLatin1Char(','), 0, 0));
                break;
            }
        const qsizetype p = n.indexOf(QStringLiteral(", en provenance"));
        if (p >= 0) {
            QString reste = n.mid(p + 15).trimmed();
            for (int i = 0; i < ListeProvenanceEssaim().size(); ++i)
                if (reste.startsWith(ListeProvenanceEssaim().at(i) + QLatin1Char(' '))) {
                    in.ProvenanceEssaim = i;
                    reste = reste.mid(ListeProvenanceEssaim().at(i).size() + 1);
                    break;
                }
            if (reste.startsWith(QStringLiteral("de ")))
                in.RucheEssaim = reste.mid(3);
        }
    }

    // Hive
    in.Poids = DecimalTexte(dw[6]);
    in.Mouvement = Index(db[24], ListeMouvements().size());
    if (db[15] != 255)
        in.Corps = Index(quint8(CorpsLu(db[15])), ListeCorps().size());
    if (db[16] != 255) {
        in.Hausses = Index(db[16] & 0x7F, ListeHaussesVisite().size());
        in.Haussette = db[16] & 0x80;
    }
    in.Grilles = Index(db[17], ListeGrilles().size());
    in.Miel = DecimalTexte(dw[8]);
    if (dw[8] != 0)
        in.SorteMiel = db[11] == 255 ? 0 : Index(db[11], ListeMiels().size());
    in.Pollen = dw[4] ? QString::number(dw[4]) : QString();
    in.Propolis = dw[5] ? QString::number(dw[5]) : QString();
    in.GeleeRoyale = db[18] == 255 ? QString() : QString::number(db[18]);
    if (db[30] != 255) {
        in.GrilleEntree = db[30] & 3;
        in.Isolation = (db[30] >> 2) & 3;
        in.CauseMort = db[30] >> 4;
    }

    // Frames
    auto compte = [](quint8 o) { return o <= 12 ? int(o) : -1; };
    in.CadresOccupes = compte(db[8]);
    in.PartitionGauche = Index(db[0], ListePartitionGauche().size());
    in.PartitionDroite = Index(db[1], ListePartitionDroite().size());
    if (db[9] != 255) {
        in.CireGaufree = compte(db[9] & 15);
        in.Amorce = db[9] & 0x80;
        in.Jambage = db[9] & 0x40;
    }
    in.Construits = compte(db[10]);
    in.PositionsCire = visite.GetToken(QLatin1Char('G'));
    in.CouvainVu = Index(db[2], ListeCadresCouvain().size());
    in.CouvainAjout = compte(db[3]);
    if (db[4] != 255) {
        in.CouvainEnleve = compte(db[4] & 0x7F);
        in.AbeillesRetirees = (db[4] & 0x7F) < 15 && (db[4] & 0x80);
    }
    in.ProvisionVue = Index(db[5], ListeCadresProvision().size());
    in.ProvisionAjout = compte(db[6]);
    in.ProvisionEnleve = compte(db[7]);
    in.SourcesCouvain = SansTilde(visite.GetToken(QLatin1Char('A')));
    in.CiblesCouvain = SansTilde(visite.GetToken(QLatin1Char('C')));
    in.SourcesProvision = SansTilde(visite.GetToken(QLatin1Char('M')));
    in.CiblesProvision = SansTilde(visite.GetToken(QLatin1Char('B')));

    // Feeding, treatment, varroa
    in.Nourriture = DecimalTexte(dw[9]);
    in.SorteNourriture = Index(db[12], ListeNourritures().size());
    if (db[14] != 255) {
        in.Maladie = Index(db[14] & 0x7F, ListeMaladies().size());
        in.Action = db[14] >> 7;
    }
    in.Dose = DecimalTexte(dw[7]);
    if (db[13] != 255)
        in.Medicament = Index(db[13] & 0x7F, ListeMedicaments().size());
    if (db[32] != 255)
        in.ReineTraitement = Index(db[32], ListeReineTraitement().size());
    if (db[28] != 255) {
        const int jours = JoursVarroa(db[28]);
        const int varroas = dw[3] & 0x7FFF;
        if (jours < 127 && varroas <= 5000) {
            in.Varroas = QString::number(varroas);
            in.JoursVarroa = QString::number(jours);
            in.SuiteTraitement = dw[3] & 0x8000;
        }
    } else if (dw[3] != 0 && (dw[3] & 0x7FFF) <= 5000) {
        in.Varroas = QString::number(dw[3] & 0x7FFF);
        in.SuiteTraitement = dw[3] & 0x8000;
    }

    // Rearing: "0 session date strain cups accepted X dest"
    const QString e = visite.GetToken(QLatin1Char('E'));
    if (!e.isEmpty()) {
        const QStringList f = e.split(QLatin1Char(' '));
        auto champ = [&f](int i) {
            const QString s = f.value(i);
            return s == QStringLiteral("_") ? QString() : s;
        };
        in.Session = champ(1);
        in.DateGreffe = TJourDate(f.value(2).toUInt());
        in.Souche = champ(3);
        in.Greffees = champ(4);
        in.Acceptees = champ(5);
        in.Couveuse = f.value(6) == QStringLiteral("X");
        if (!champ(7).isEmpty())
            in.Destinations = f.mid(7).join(QLatin1Char(' ')).replace(Livre, QLatin1Char('\n'));
    }

    in.Remarques = visite.GetRem();

    // Weather
    if (db[19] != 255)
        in.Temperature = (db[19] & 0x80 ? QStringLiteral("-") : QString()) + QString::number(db[19] & 0x7F);
    in.Ciel = Index(db[20], ListeCiel().size());
    in.Vent = Index(db[21], ListeVent().size());
    in.Sol = Index(db[22], ListeSol().size());
    in.DirectionVent = Index(db[23], ListeDirectionVent().size());

    const QString d = visite.GetToken(QLatin1Char('D'));
    if (!d.isEmpty())
        in.Division = d.split(Livre);

    // Plans
    QString plan = visite.GetToken(QLatin1Char('P'));
    if (!plan.isEmpty() && ruche) {
        const QString actuel = PlanActuel(*ruche, plan);
        if (actuel != plan && planConverti)
            *planConverti = true;
        plan = actuel;
    }
    in.Plans = ElementsPlan(plan);
    return in;
}
