/*
 * Converts between the editor's plain values in VisitInput and a stored visit, which is made of
 * numbered slots in VisData written with EcritChamp plus text tokens keyed by one letter. Encode
 * clears the visit, then writes each section in turn: queen, hive, frames, feeding and treatment,
 * varroa, rearing, remarks, weather, division and plans. Typed numbers pass through Entier and
 * Decimal, which report bad text and clear the result's ok flag without stopping the rest. Fill
 * reads the slots back through range checks (Index, Compte) and takes apart tokens N, E and D.
 * PhraseEssaim, JetonElevage and Fill's parsers share one text layout, so a change to one must be
 * matched in the others.
 */
#include "visits/VisitInput.h"

#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/Nombres.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/PlansCadres.h"

namespace {

// Encode joins multi-line texts with this character (destinations in token E, division lines in
// token D) and Fill splits on it, so both sides must use the same character; a "£" typed by the
// user comes back as a line break.
const QChar Livre(0x00A3); // "£": line break inside a token

// The "encagée" mark of the treatment queen list, beside the queen flags.
constexpr int ReineEncagee = 1 << 8;

// A list field: its entry index, nothing for none (-1) or one the slot
// cannot hold.
void Liste(TVisData& d, ChampVisite c, int index)
{
    // Indexes 0-254 are stored as they are. -1 and anything above 254 become AucuneValeur, so an
    // index of 300 reads back through Index as "nothing" (siRien).
    EcritChamp(d, c, index < 0 || index > 254 ? AucuneValeur : index);
}

// A typed whole number within [bas, haut]; -1 when empty. A text that is no
// number or out of range is reported and clears ok.
int Entier(const QString& texte, int bas, int haut, bool& ok)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return -1;
    // The text must fit a quint16 through LitNombre before the [bas, haut] check. An empty text
    // returns -1 with ok untouched, so callers can only skip the slot; they test n > 0 or n >= 0
    // depending on whether 0 is worth storing.
    quint16 n = 0;
    if (!LitNombre(t, n)) {
        ok = false;
        return -1;
    }
    // For example, "0" for the queen number (bas 1) shows the bounds message, clears ok and leaves
    // the slot empty.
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
    // An empty value removes the token rather than storing an empty one, so Fill's GetToken
    // returns empty and skips the parse.
    if (valeur.isEmpty())
        v.ClearToken(cle);
    else
        v.SetToken(cle, valeur);
}

QString SansTilde(QString noms)
{
    // Drops every "~" from the comma-separated hive names. It is applied both when tokens A, C, M
    // and B are written and when they are read back.
    return noms.remove(QLatin1Char('~'));
}

// A list field read back: its entry when the list has it, else -1 (siRien
// for nothing entered).
int Index(const TVisData& d, ChampVisite c, const QStringList& liste, int siRien = -1)
{
    // Nothing stored gives siRien. A stored index past the end of the list gives -1 even when
    // siRien is something else, as for the honey kind, whose siRien is 0.
    const int x = LitChamp(d, c);
    if (x == AucuneValeur)
        return siRien;
    return x < liste.size() ? x : -1;
}

int Index(const TVisData& d, ChampVisite c)
{
    // Checks against the field's own entry list from Champ(c).
    return Index(d, c, Champ(c).liste());
}

// A frame count read back: 0-12, else -1.
int Compte(const TVisData& d, ChampVisite c)
{
    // Any stored value outside 0-12 reads back as -1, as if no count was chosen.
    const int x = LitChamp(d, c);
    return x >= 0 && x <= 12 ? x : -1;
}

QString DecimalChamp(const TVisData& d, ChampVisite c)
{
    // An empty slot reads as 0 through the default, so the field shows the text for zero, not a
    // blank.
    return DecimalTexte(TDecimal16(LitChamp(d, c, 0)));
}

} // namespace

QString PhraseEssaim(int taille, int sorte, int provenance, const QString& source)
{
    // Without size text the sentence is empty, and Jeton then clears token N.
    const QString t = Entree(ListeTailleEssaim(), taille);
    if (t.isEmpty())
        return {};
    // The layout is "<size> essaim <kind> enruché". Fill takes the size from the first word, or
    // the first two words when the sentence starts with "T", and the kind from the first word
    // containing "aire".
    QString s = t + QStringLiteral(" essaim ") + Entree(ListeSorteEssaim(), sorte) + QStringLiteral(" enruché");
    // The provenance part is added only when a source hive is typed; the provenance word inside it
    // is optional. Fill finds ", en provenance", then an optional list entry followed by a space,
    // then "de " and the hive.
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
    // A session alone does not create the token; only strain, cups, accepted cells or destinations
    // do.
    QString dest = in.Destinations.trimmed();
    if (in.Souche.trimmed().isEmpty() && in.Greffees.trimmed().isEmpty() && in.Acceptees.trimmed().isEmpty()
        && dest.isEmpty())
        return {};
    // Blank fields become "_" so the fields, separated by spaces, keep their positions; Fill turns
    // "_" back into empty text.
    auto champ = [](const QString& s) {
        const QString t = s.trimmed();
        return t.isEmpty() ? QStringLiteral("_") : t;
    };
    // CR is removed and LF becomes Livre, so the destinations hold no line break. Spaces can
    // remain, which is why Fill joins every field from index 7 onward.
    dest.remove(QLatin1Char('\r'));
    dest.replace(QLatin1Char('\n'), Livre);
    // A grafting date of 0 falls back to the visit date.
    const TJourDate greffe = in.DateGreffe ? in.DateGreffe : dateVisite;
    // Field order: "0", session (cut to 3 characters), grafting day number, strain, grafted,
    // accepted, incubator "X" or "_", destinations. Fill ignores field 0.
    return QStringList{QStringLiteral("0"), champ(in.Session).left(3), QString::number(greffe),
                       champ(in.Souche), champ(in.Greffees), champ(in.Acceptees),
                       in.Couveuse ? QStringLiteral("X") : QStringLiteral("_"), champ(dest)}
        .join(QLatin1Char(' '));
}

TResultatEncodage Encode(const VisitInput& in, TVisite& v, const QString& ruche)
{
    // r.ok starts true. Each failed Entier or Decimal clears it, and encoding goes on with that
    // slot left empty.
    TResultatEncodage r;
    TVisData& d = v.VisData;
    v.Clear(false);
    EcritChamp(d, CvDate, in.Date);

    // Queen
    if (in.Reine != 0 || in.ReineTraitement == 1) {
        // The queen flags are ORed with the encagée bit when ReineTraitement is 1; Fill sets
        // ReineTraitement back to 1 from that bit. The queen number is stored only inside this
        // branch.
        EcritChamp(d, CvReine, in.Reine | (in.ReineTraitement == 1 ? ReineEncagee : 0));
        // A blank number gives -1 and nothing is written. "0" gives the bounds message.
        const int n = Entier(in.NumeroReine, 1, 65534, r.ok);
        if (n > 0)
            EcritChamp(d, CvNumeroReine, n);
    }
    // Written even when nothing is ticked.
    EcritChamp(d, CvCouvain, in.Couvain);
    EcritChamp(d, CvAbeillesMortes, in.Mortes);
    Liste(d, CvPopulation, in.Population);
    Liste(d, CvComportement, in.Comportement);
    // Token N is rebuilt each time; an empty size clears it.
    Jeton(v, QLatin1Char('N'), PhraseEssaim(in.TailleEssaim, in.SorteEssaim, in.ProvenanceEssaim, in.RucheEssaim));

    // Hive
    EcritChamp(d, CvPoids, Decimal(in.Poids, r.ok));
    Liste(d, CvMouvement, in.Mouvement);
    // -1 means nothing chosen, so the slot stays as Clear left it.
    if (in.Corps >= 0)
        EcritChamp(d, CvCorps, in.Corps);
    // Haussette is stored only together with a supers count.
    if (in.Hausses >= 0) {
        EcritChamp(d, CvHausses, in.Hausses);
        EcritChamp(d, CvHaussette, in.Haussette);
    }
    Liste(d, CvGrilles, in.Grilles);
    EcritChamp(d, CvMielRecolte, Decimal(in.Miel, r.ok));
    // The honey kind and the honey-log line exist only when ChampSaisi reports the harvest slot as
    // entered after Decimal.
    if (ChampSaisi(d, CvMielRecolte)) {
        // Kind 0 is not stored; Fill reads a missing kind as 0 through siRien, so it comes back as
        // the same choice.
        if (in.SorteMiel > 0)
            Liste(d, CvSorteMiel, in.SorteMiel);
        // The log line reads the stored value back, so it shows what was kept: date text, hive,
        // then for example "12,5 kg " and the kind text (empty for -1).
        const QString sorte = in.SorteMiel >= 0 ? Entree(ListeMiels(), in.SorteMiel) : QString();
        r.RetraitMiel = DateTexte(in.Date, 0) + QLatin1Char(' ') + ruche + QStringLiteral(": ")
                        + DecimalTexte(TDecimal16(LitChamp(d, CvMielRecolte, 0))) + QStringLiteral(" kg ") + sorte;
    }
    // 0 passes Entier but is not written for pollen or propolis. Royal jelly below is written for
    // 0 (gelee >= 0) and is capped at 254.
    const int pollen = Entier(in.Pollen, 0, 65534, r.ok);
    if (pollen > 0)
        EcritChamp(d, CvPollen, pollen);
    const int propolis = Entier(in.Propolis, 0, 65534, r.ok);
    if (propolis > 0)
        EcritChamp(d, CvPropolis, propolis);
    const int gelee = Entier(in.GeleeRoyale, 0, 254, r.ok);
    if (gelee >= 0)
        EcritChamp(d, CvGeleeRoyale, gelee);
    // The three wintering values are written first, then cleared together when ChampSaisi reports
    // the entrance slot as not entered. Insulation or cause of death without an entrance entry are
    // therefore dropped.
    EcritChamp(d, CvGrilleEntree, in.GrilleEntree);
    EcritChamp(d, CvIsolation, in.Isolation);
    EcritChamp(d, CvCauseMort, in.CauseMort);
    // The three blank entries: the wintering slot says nothing.
    if (!ChampSaisi(d, CvGrilleEntree))
        VideChamps(d, {CvGrilleEntree, CvIsolation, CvCauseMort});

    // Frames
    Liste(d, CvCadresOccupes, in.CadresOccupes);
    Liste(d, CvPartitionGauche, in.PartitionGauche);
    Liste(d, CvPartitionDroite, in.PartitionDroite);
    // The foundation count gates the two related flags; Fill reads them back only when the
    // foundation slot is entered.
    if (in.CireGaufree >= 0) {
        EcritChamp(d, CvCireGaufree, in.CireGaufree);
        EcritChamp(d, CvAmorce, in.Amorce);
        EcritChamp(d, CvJambage, in.Jambage);
    }
    Liste(d, CvCadresBatis, in.Construits);
    // Whitespace-only positions clear token G.
    Jeton(v, QLatin1Char('G'), in.PositionsCire.trimmed());
    Liste(d, CvCouvainVu, in.CouvainVu);
    Liste(d, CvCouvainImporte, in.CouvainAjout);
    // Bees removed is stored only with a removed-brood count. Fill keeps it only when that stored
    // count is below 15.
    if (in.CouvainEnleve >= 0) {
        EcritChamp(d, CvCouvainExporte, in.CouvainEnleve);
        EcritChamp(d, CvAbeillesRetirees, in.AbeillesRetirees);
    }
    Liste(d, CvProvisionVue, in.ProvisionVue);
    Liste(d, CvProvisionImportee, in.ProvisionAjout);
    Liste(d, CvProvisionExportee, in.ProvisionEnleve);
    // Hive names are stored without "~".
    Jeton(v, QLatin1Char('A'), SansTilde(in.SourcesCouvain));
    Jeton(v, QLatin1Char('C'), SansTilde(in.CiblesCouvain));
    Jeton(v, QLatin1Char('M'), SansTilde(in.SourcesProvision));
    Jeton(v, QLatin1Char('B'), SansTilde(in.CiblesProvision));

    // Feeding, treatment, varroa
    EcritChamp(d, CvQuantiteNourriture, Decimal(in.Nourriture, r.ok));
    Liste(d, CvNourriture, in.SorteNourriture);
    // CvArretTraitement stores whether Action is 1 ("Arret du traitement"), and only when a
    // disease is chosen.
    if (in.Maladie >= 0) {
        EcritChamp(d, CvMaladie, in.Maladie);
        EcritChamp(d, CvArretTraitement, in.Action == 1);
    }
    EcritChamp(d, CvDose, Decimal(in.Dose, r.ok));
    Liste(d, CvMedicament, in.Medicament);
    Liste(d, CvReineTraitement, in.ReineTraitement);
    // Mite count 0-5000. The follow-up flag and the day count (1-99) are written only when a count
    // was typed.
    const int varroas = Entier(in.Varroas, 0, 5000, r.ok);
    if (varroas >= 0) {
        EcritChamp(d, CvVarroas, varroas);
        EcritChamp(d, CvSuiteTraitement, in.SuiteTraitement);
        const int jours = Entier(in.JoursVarroa, 1, 99, r.ok);
        if (jours > 0)
            EcritChamp(d, CvJoursVarroa, jours);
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
        // A leading "-" is taken off and at most the next two characters are kept: "-12" gives
        // "12", stored as -12. "-123" also gives "12". The range is -50 to 50.
        if (negatif)
            temp = temp.mid(1, 2);
        const int t = Entier(temp, 0, 50, r.ok);
        if (t >= 0)
            EcritChamp(d, CvTemperature, negatif ? -t : t);
    }
    Liste(d, CvCiel, in.Ciel);
    Liste(d, CvVent, in.Vent);
    Liste(d, CvSol, in.Sol);
    Liste(d, CvDirectionVent, in.DirectionVent);

    // Division
    QStringList div;
    // Blank lines are dropped before joining, so Fill's split returns only the lines that had
    // text.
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
    // Reset first, so the flag is false unless a plan is converted below.
    if (planConverti)
        *planConverti = false;
    VisitInput in;
    const TVisData& d = visite.VisData;
    in.Date = JourDeVisite(d);

    const int reine = LitChamp(d, CvReine, 0);
    // Keeps the low 13 bits of the queen slot.
    in.Reine = reine & 0x1FFF;
    if (const int n = LitChamp(d, CvNumeroReine); n != AucuneValeur)
        in.NumeroReine = QString::number(n);
    if (reine & ReineEncagee)
        in.ReineTraitement = 1;
    in.Couvain = LitChamp(d, CvCouvain, 0);
    // Keeps only the three low flag bits.
    in.Mortes = LitChamp(d, CvAbeillesMortes, 0) & 7;
    in.Population = Index(d, CvPopulation);
    in.Comportement = Index(d, CvComportement);

    // Swarm sentence: size (two words when it starts with "T"), " essaim ",
    // kind, " enruché", then the provenance.
    const QString n = visite.GetToken(QLatin1Char('N'));
    // Parses token N in the layout that PhraseEssaim writes.
    if (!n.isEmpty()) {
        const QStringList mots = n.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString taille = n.startsWith(QLatin1Char('T')) ? mots.mid(0, 2).join(QLatin1Char(' ')) : mots.value(0);
        in.TailleEssaim = ListeTailleEssaim().indexOf(taille);
        // The first word containing "aire" is the kind; section drops anything from a comma on.
        for (const QString& m : mots)
            if (m.contains(QStringLiteral("aire"))) {
                in.SorteEssaim = ListeSorteEssaim().indexOf(m.section(QLatin1Char(','), 0, 0));
                break;
            }
        const qsizetype p = n.indexOf(QStringLiteral(", en provenance"));
        if (p >= 0) {
            // 15 is the length of ", en provenance".
            QString reste = n.mid(p + 15).trimmed();
            // A provenance entry counts only when followed by a space. It is then cut off, and the
            // rest must start with "de " to give the hive.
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
    in.Poids = DecimalChamp(d, CvPoids);
    in.Mouvement = Index(d, CvMouvement);
    in.Corps = Index(d, CvCorps);
    in.Hausses = Index(d, CvHausses);
    // Read raw, with no range check.
    in.Haussette = LitChamp(d, CvHaussette);
    in.Grilles = Index(d, CvGrilles);
    in.Miel = DecimalChamp(d, CvMielRecolte);
    if (ChampSaisi(d, CvMielRecolte))
        in.SorteMiel = Index(d, CvSorteMiel, ListeMiels(), 0);
    const int pollen = LitChamp(d, CvPollen);
    // AucuneValeur shows as an empty field, not a number.
    in.Pollen = pollen != AucuneValeur ? QString::number(pollen) : QString();
    const int propolis = LitChamp(d, CvPropolis);
    in.Propolis = propolis != AucuneValeur ? QString::number(propolis) : QString();
    const int gelee = LitChamp(d, CvGeleeRoyale);
    in.GeleeRoyale = gelee == AucuneValeur ? QString() : QString::number(gelee);
    in.GrilleEntree = LitChamp(d, CvGrilleEntree, 0);
    in.Isolation = LitChamp(d, CvIsolation, 0);
    in.CauseMort = LitChamp(d, CvCauseMort, 0);

    // Frames
    in.CadresOccupes = Compte(d, CvCadresOccupes);
    in.PartitionGauche = Index(d, CvPartitionGauche);
    in.PartitionDroite = Index(d, CvPartitionDroite);
    // Foundation, starter and jamb are read only when the foundation slot is entered, as Encode
    // writes them.
    if (ChampSaisi(d, CvCireGaufree)) {
        in.CireGaufree = Compte(d, CvCireGaufree);
        in.Amorce = LitChamp(d, CvAmorce);
        in.Jambage = LitChamp(d, CvJambage);
    }
    in.Construits = Compte(d, CvCadresBatis);
    in.PositionsCire = visite.GetToken(QLatin1Char('G'));
    in.CouvainVu = Index(d, CvCouvainVu);
    in.CouvainAjout = Compte(d, CvCouvainImporte);
    if (ChampSaisi(d, CvCouvainExporte)) {
        in.CouvainEnleve = Compte(d, CvCouvainExporte);
        // True only when the removed count is below 15 and the slot is nonzero.
        in.AbeillesRetirees = LitChamp(d, CvCouvainExporte) < 15 && LitChamp(d, CvAbeillesRetirees);
    }
    in.ProvisionVue = Index(d, CvProvisionVue);
    in.ProvisionAjout = Compte(d, CvProvisionImportee);
    in.ProvisionEnleve = Compte(d, CvProvisionExportee);
    in.SourcesCouvain = SansTilde(visite.GetToken(QLatin1Char('A')));
    in.CiblesCouvain = SansTilde(visite.GetToken(QLatin1Char('C')));
    in.SourcesProvision = SansTilde(visite.GetToken(QLatin1Char('M')));
    in.CiblesProvision = SansTilde(visite.GetToken(QLatin1Char('B')));

    // Feeding, treatment, varroa
    in.Nourriture = DecimalChamp(d, CvQuantiteNourriture);
    in.SorteNourriture = Index(d, CvNourriture);
    if (ChampSaisi(d, CvMaladie)) {
        in.Maladie = Index(d, CvMaladie);
        in.Action = LitChamp(d, CvArretTraitement);
    }
    in.Dose = DecimalChamp(d, CvDose);
    in.Medicament = Index(d, CvMedicament);
    in.ReineTraitement = Index(d, CvReineTraitement);
    // Count and days both read raw; the count defaults to 0 when absent.
    const int varroas = LitChamp(d, CvVarroas, 0);
    const int jours = LitChamp(d, CvJoursVarroa);
    // With a day count stored, count, days and follow-up are shown only if days < 127 and count <=
    // 5000. Without days, the count needs its slot entered and must be <= 5000.
    if (jours != AucuneValeur) {
        if (jours < 127 && varroas <= 5000) {
            in.Varroas = QString::number(varroas);
            in.JoursVarroa = QString::number(jours);
            in.SuiteTraitement = LitChamp(d, CvSuiteTraitement);
        }
    } else if (ChampSaisi(d, CvVarroas) && varroas <= 5000) {
        in.Varroas = QString::number(varroas);
        in.SuiteTraitement = LitChamp(d, CvSuiteTraitement);
    }

    // Rearing: "0 session date strain cups accepted X dest"
    const QString e = visite.GetToken(QLatin1Char('E'));
    if (!e.isEmpty()) {
        // Split on single spaces without skipping empties, so positions match JetonElevage; a date
        // that is not a number becomes 0.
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
        // Destinations may hold spaces, so every field from index 7 on is joined again and Livre
        // turned back into "\n".
        if (!champ(7).isEmpty())
            in.Destinations = f.mid(7).join(QLatin1Char(' ')).replace(Livre, QLatin1Char('\n'));
    }

    // Remarks are read whatever AvecRemarques holds.
    in.Remarques = visite.GetRem();

    // Weather
    if (const int t = LitChamp(d, CvTemperature); t != AucuneValeur)
        in.Temperature = QString::number(t);
    in.Ciel = Index(d, CvCiel);
    in.Vent = Index(d, CvVent);
    in.Sol = Index(d, CvSol);
    in.DirectionVent = Index(d, CvDirectionVent);

    const QString division = visite.GetToken(QLatin1Char('D'));
    // Division lines come back one per Livre-separated piece.
    if (!division.isEmpty())
        in.Division = division.split(Livre);

    // Plans
    QString plan = visite.GetToken(QLatin1Char('P'));
    // The plan is converted only when a hive figure is given. If PlanActuel changes the text, the
    // caller is told through planConverti so it can store the new form.
    if (!plan.isEmpty() && ruche) {
        const QString actuel = PlanActuel(*ruche, plan);
        if (actuel != plan && planConverti)
            *planConverti = true;
        plan = actuel;
    }
    // Without a token P, the elements come from an empty plan.
    in.Plans = ElementsPlan(plan);
    return in;
}
