// The apiary document as a model: undo and redo, the current hive, the
// visit dates kept consistent with the visits, yearly clean-ups, moving the
// drawing, alerts, the cellar and the hive lists.
#include "model/OBox.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "core/Textes.h"
#include "model/Figure.h"
#include "model/FichiersRue.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

QDate Calendrier(TJourDate d)
{
    // A packed day holds the year after 2000 above bit 9, the month in bits 5 to 8 and the day in
    // bits 0 to 4. Zero gives a null QDate, and a month or day out of range gives an invalid one,
    // which DateReelle rejects.
    return d == 0 ? QDate() : QDate(2000 + (d >> 9), (d >> 5) & 0x0F, d & 0x1F);
}

bool DateReelle(TJourDate d)
{
    return Calendrier(d).isValid();
}

// Calendar days from a to b (negative when b is earlier); false when one
// is not a real date.
bool JoursEntre(TJourDate a, TJourDate b, int& jours)
{
    if (!DateReelle(a) || !DateReelle(b))
        return false;
    jours = int(Calendrier(a).daysTo(Calendrier(b)));
    return true;
}

// The shift s keeping every value of [mini, maxi] within 0..32767, values
// already outside never pushed further out.
int Borne(int s, int mini, int maxi)
{
    // An empty range, with mini above maxi as when nothing was counted, keeps the shift as asked.
    if (mini > maxi)
        return s;
    // Example: for values 10 to 32760, a shift of -20 is bounded to [-10, 7] and becomes -10. A
    // value already below 0 makes the lower bound 0, so it is never pushed further down.
    return qBound(qMin(0, -mini), s, qMax(0, 0x7FFF - maxi));
}

} // namespace

const QStringList& ListeParticularites()
{
    // The position in this list is the bit number TitreRuche tests, so entries must keep their
    // order.
    static const QStringList liste = {
        QStringLiteral("couvre-cadres transparent"), QStringLiteral("corps plastique"),
        QStringLiteral("fond plastique"),            QStringLiteral("fond ventilé"),
        QStringLiteral("isolation renforcée"),       QStringLiteral("sur balance"),
        QStringLiteral("toit chalet"),               QStringLiteral("demie biruche")};
    return liste;
}

QString TitreRuche(const TFigure& F)
{
    // The byte holds the set inverted: 255, a byte never set, is none.
    const quint8 bits = quint8(F.PropRuche[PrParticularites] ^ 0xFF);
    // Example: a stored byte of 0xFA gives bits 0x05, which are bits 0 and 2, so the title becomes
    // the name followed by "( couvre-cadres transparent, fond plastique )".
    QStringList noms;
    if (bits != 0)
        for (int i = 0; i < ListeParticularites().size(); ++i)
            if (bits & (1 << i))
                noms << ListeParticularites().at(i);
    if (noms.isEmpty())
        return F.NomR;
    return F.NomR + QStringLiteral(" ( ") + noms.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

// ---- Undo and redo -----------------------------------------------------------

void TOBox::Do()
{
    // With every slot used the step is refused. The state is not saved, and a later
    // AttacheHorsDocument is ignored for it.
    m_etapeRefusee = m_iUndo >= MaxAnnulations;
    if (m_etapeRefusee)
        return;
    // The state before the change goes into slot m_iUndo, and Undo reads it back from there.
    Pack(m_msUndo[m_iUndo]);
    ++m_iUndo;
    // A new step makes m_iUndo the highest step Redo may reach.
    m_nUndo = m_iUndo;
    // What could have been redone is gone.
    for (int i = m_iUndo; i <= MaxAnnulations && !m_msUndo[i].isEmpty(); ++i)
        m_msUndo[i].clear();
    // Any undo and redo actions left from an earlier step with the same number, or with a later
    // one, no longer belong to this history.
    m_horsDocument.remove(m_iUndo - 1);
    for (auto it = m_horsDocument.begin(); it != m_horsDocument.end();)
        it = it.key() >= m_iUndo ? m_horsDocument.erase(it) : std::next(it);
}

void TOBox::AttacheHorsDocument(std::function<void()> defaire, std::function<void()> refaire)
{
    // Actions are tied to the step Do just saved. With no step, or a refused one, there is nothing
    // to tie them to.
    if (m_iUndo == 0 || m_etapeRefusee)
        return;
    // The pair must be attached after Do and before the next Do, which would erase it.
    m_horsDocument.insert(m_iUndo - 1, {std::move(defaire), std::move(refaire)});
}

bool TOBox::Undo()
{
    if (m_iUndo == 0) {
        Ui().Message(MsgInformation, QStringLiteral("Rien à défaire.."));
        return false;
    }
    // Kept so that redo comes back to it.
    Pack(m_msUndo[m_iUndo]);
    --m_iUndo;
    LitEtape(m_iUndo);
    // The document is restored first, and then the step's own undo action runs on that restored
    // state.
    if (const auto it = m_horsDocument.constFind(m_iUndo); it != m_horsDocument.constEnd() && it->first)
        it->first();
    return true;
}

bool TOBox::Redo()
{
    if (m_iUndo >= m_nUndo) {
        Ui().Message(MsgInformation, QStringLiteral("Rien à refaire.."));
        return false;
    }
    // Redo reads slot m_iUndo+1, which Undo filled, and then runs the redo action of the step it
    // replays.
    ++m_iUndo;
    LitEtape(m_iUndo);
    if (const auto it = m_horsDocument.constFind(m_iUndo - 1); it != m_horsDocument.constEnd() && it->second)
        it->second();
    return true;
}

void TOBox::OublieAnnulations()
{
    // Both counters go back to zero, so Undo and Redo each report that there is nothing to do.
    m_horsDocument.clear();
    for (QByteArray& m : m_msUndo)
        m.clear();
    m_iUndo = 0;
    m_nUndo = 0;
}

void TOBox::LitEtape(int i)
{
    // Every hive object is replaced: the current one is found again by its
    // place in the list and its name.
    const int place = FCour ? Ruches.IndexDe(FCour) : -1;
    const QString nom = FCour ? FCour->NomR : QString();
    const bool avaitCourante = FCour != nullptr;
    UnPack(m_msUndo[i]);
    // Restored images are always treated as in the current structure version.
    Version = VersionStructure;
    FCour = nullptr;
    if (avaitCourante) {
        // The place is tried first so that, when two hives share a name, the same one is found
        // again. Otherwise the first found by name is used, and FCour stays null when none has
        // that name.
        if (place >= 0 && place < Ruches.Count() && Ruches.Items.at(place)->NomR == nom)
            FCour = Ruches.Items.at(place);
        else
            FCour = Ruches.GetByName(nom);
    }
    // The modified flag follows the restored state, so undoing back to the saved state clears it.
    Modified = DiffereDeLaSauvegarde(m_msUndo[i]);
    if (Redessiner)
        Redessiner();
}

namespace {

// Two images of the same state: equal but for byte 2, the modified flag,
// whatever it holds.
bool MemeEtat(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // With no flag byte to skip, the images are compared whole.
    if (a.size() <= 2)
        return a == b;
    return std::memcmp(a.constData(), b.constData(), 2) == 0
        && std::memcmp(a.constData() + 3, b.constData() + 3, size_t(a.size() - 3)) == 0;
}

} // namespace

bool TOBox::DiffereDeLaSauvegarde(const QByteArray& image) const
{
    // With no saved image recorded, every state counts as changed.
    if (m_imageSauvee.isEmpty())
        return true;
    if (MemeEtat(image, m_imageSauvee))
        return false;
    if (m_sauveeBrute) {
        // The file as read: the state to compare with is that file as this
        // program writes it, worked out the first time it is needed.
        TOBox lu;
        QByteArray ecrit;
        // If reading or writing fails, the saved image becomes empty, and from then on every state
        // counts as changed.
        m_imageSauvee = lu.UnPack(m_imageSauvee) && lu.Pack(ecrit) ? ecrit : QByteArray();
        m_sauveeBrute = false;
        return m_imageSauvee.isEmpty() || !MemeEtat(image, m_imageSauvee);
    }
    return true;
}

void TOBox::NoteSauvegarde(const QByteArray& image, bool brute)
{
    // Shared with the image kept by the caller, never copied.
    m_imageSauvee = image;
    // The raw mark is kept only for a non-empty image, since an empty one is never converted.
    m_sauveeBrute = brute && !image.isEmpty();
}

// ---- Current hive ------------------------------------------------------------

bool TOBox::SetFCour(TFigure* F)
{
    // Re-selecting the current hive, a null hive, or any hive while selection is forbidden changes
    // nothing and sends no notice.
    if (SelectionInterdite || !F || F == FCour)
        return false;
    TFigure* ancienne = FCour;
    FCour = F;
    // A hive placed beyond x 30 whose name is empty or "?" is reported to the callback as one
    // still to be named.
    const bool aNommer = F->Pos.x() > 30 && (F->NomR.isEmpty() || F->NomR == QLatin1String("?"));
    if (NouvelleCourante)
        NouvelleCourante(ancienne, F, aNommer);
    return true;
}

bool TOBox::FcourOk(bool AutoChoice)
{
    if (FCour)
        return true;
    if (AutoChoice && Ruches.Count() > 0) {
        // The default is the last hive in the list.
        FCour = Ruches.Items.last();
        if (NouvelleCourante)
            NouvelleCourante(nullptr, FCour, false);
        Ui().Status(QStringLiteral("La ruche \"") + FCour->NomR + QStringLiteral("\" est désignée par défaut"));
        return true;
    }
    Ui().Message(MsgInformation, QStringLiteral("Aucune ruche n'est sélectionnée\r\rPointer une ruche et recommencer."));
    return false;
}

bool TOBox::RucheEnPlace()
{
    // A current hive is required but never chosen automatically, and it must stand in an ordinary
    // apiary.
    return FcourOk(false) && rrSorte == RucherOrdinaire;
}

std::unique_ptr<TFigure> TOBox::RetireRuche(TFigure* F)
{
    // FCour is cleared before the hive leaves the list, so it never points to an object the caller
    // may delete. The returned pointer owns the hive.
    if (F && F == FCour)
        FCour = nullptr;
    return Ruches.Delete(F);
}

// ---- Guards --------------------------------------------------------------------

bool TOBox::Vide() const
{
    // Returns false quietly when there is a hive; true means the action must stop, after the user
    // has been told.
    if (Ruches.Count() > 0)
        return false;
    Ui().Message(MsgInformation, QStringLiteral("Cette action ne peut être accomplie car le rucher\r") + QLatin1Char('"')
                                     + Nom + QLatin1Char('"') + QStringLiteral(" est vide.\r\r")
                                     + QStringLiteral("Y mettre au moins une ruche."));
    return true;
}

bool TOBox::NoModif() const
{
    // Only the three special apiary kinds show a message; every other kind goes through silently.
    switch (rrSorte) {
    case AncienneConfiguration:
        Ui().Message(MsgInformation, QStringLiteral("Les anciennes configurations ne sont plus modifiables."));
        break;
    case RucherAtelier:
        Ui().Message(MsgInformation, QStringLiteral("En atelier, les ruches sont inhabitées."));
        break;
    case RucherVirtuel:
        Ui().Message(MsgInformation, QStringLiteral("Ce rucher n'existe pas réellement..."));
        break;
    default:
        break;
    }
    return true;
}

// ---- Visit dates ---------------------------------------------------------------

void TOBox::AddDates(const TFigure& F)
{
    // Field dw[0] of a visit is its date, so each visit's date is placed in the sorted date list.
    for (const TVisData& v : F.Visites.Items)
        DatesVisit.PlaceEnOrdre(v.dw[0]);
}

bool TOBox::DateActive(TJourDate d) const
{
    for (const TFigure* F : Ruches.Items)
        if (F->Visites.idFromDate(d) != AucunIndex)
            return true;
    return false;
}

int TOBox::CleanUpDates(bool msg)
{
    // The list's own clean-up is counted first. Then, walking backwards so that Delete(i) leaves
    // the unvisited indices in place, each date with no visit in any hive is dropped.
    int n = DatesVisit.CleanUp(msg);
    for (int i = DatesVisit.Count() - 1; i >= 0; --i) {
        const TJourDate d = DatesVisit.Items.at(i);
        if (DateActive(d))
            continue;
        DatesVisit.Delete(i);
        ++n;
        if (msg)
            Ui().Message(MsgInformation, QStringLiteral("Aucun évênement le ") + DateTexte(d, 1)
                                             + QStringLiteral(".\r\r") + QStringLiteral("Date supprimée."));
    }
    // Modified is only ever set here, never cleared.
    if (n > 0)
        Modified = true;
    return n;
}

int TOBox::ChangeOrDeleteDate(TFigure* Fig, TJourDate d0, TJourDate d1)
{
    // A visit moved to a date that cannot hold one would be lost.
    if (d1 != 0 && !DateValide(d1, true))
        return 0;
    int resultat = 0;
    // Each hive's result raises resultat: 1 when a visit was only deleted, 2 when one was moved. A
    // single move anywhere makes the whole call return 2.
    const auto traite = [&](TFigure* F) {
        TVisite v;
        const int i = F->Visites.vGet(d0, v);
        if (i == AucunIndex)
            return;
        F->Visites.Delete(i);
        if (d1 == 0) {
            resultat = qMax(resultat, 1);
            return;
        }
        // The visit keeps all its data but the date, and it is re-inserted in date order.
        v.VisData.dw[0] = d1;
        F->Visites.PlaceEnOrdre(v);
        resultat = 2;
    };
    if (Fig) {
        traite(Fig);
    } else {
        for (TFigure* F : Ruches.Items)
            traite(F);
    }
    if (resultat == 2)
        DatesVisit.PlaceEnOrdre(d1);
    // The old date leaves the list only when no hive still has a visit on it.
    if (resultat != 0 && !DateActive(d0))
        DatesVisit.DeleteDate(d0);
    return resultat;
}

void TOBox::RetireDatesAbsentes(const TFigure& FaSupprimer)
{
    for (const TVisData& v : FaSupprimer.Visites.Items) {
        const TJourDate d = v.dw[0];
        bool ailleurs = false;
        for (const TFigure* F : Ruches.Items) {
            // The hive being removed is skipped by address, so this works whether or not it is
            // still in Ruches.
            if (F != &FaSupprimer && F->Visites.idFromDate(d) != AucunIndex) {
                ailleurs = true;
                break;
            }
        }
        if (!ailleurs)
            DatesVisit.DeleteDate(d);
    }
}

void TOBox::Cleanup()
{
    for (TFigure* F : Ruches.Items) {
        // Walking backwards keeps the indices of the visits still to check valid after Delete.
        for (int i = F->Visites.Count() - 1; i >= 0; --i) {
            const TJourDate d = F->Visites.Items.at(i).dw[0];
            // A visit stays only when its date passes DateValide and DateToId does not give
            // 0xFFFF. Any other visit is named to the user and removed.
            if (DateValide(d) && DatesVisit.DateToId(d) != 0xFFFF)
                continue;
            Ui().Message(MsgInformation, F->NomR + QStringLiteral(": Effacer ") + DateTexte(d, 0));
            F->Visites.Delete(i);
        }
    }
}

// ---- New year --------------------------------------------------------------------

bool TOBox::ClearVisits(int An)
{
    // An year of 0 means the current year. Visits of every earlier year are removed, and those of
    // that year and later stay.
    const int an = An == 0 ? AnCourant() : An;
    bool fait = false;
    for (TFigure* F : Ruches.Items) {
        QList<TVisData>& v = F->Visites.Items;
        const qsizetype avant = v.size();
        v.erase(std::remove_if(v.begin(), v.end(), [an](const TVisData& x) { return AnDe(x.dw[0]) < an; }),
                v.end());
        // True as soon as any hive lost a visit.
        fait = fait || v.size() != avant;
    }
    return fait;
}

bool TOBox::DelOldAn()
{
    // When the date list reports nothing old to remove, the changes log and the hives' visits are
    // left untouched.
    if (!DatesVisit.DeleteOld())
        return false;
    Modif.DeleteOld();
    for (TFigure* F : Ruches.Items)
        F->Visites.DeleteOld();
    // LastAnPrec is reset to -1 after the old year has gone.
    LastAnPrec = -1;
    return true;
}

// ---- Drawing -----------------------------------------------------------------------

void TOBox::DeplaceTout(int dx, int dy)
{
    // Bounds of everything that moves.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    const auto compte = [&](int x, int y) {
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
    };
    for (const TFigure* F : Ruches.Items)
        compte(F->Pos.x(), F->Pos.y());
    QList<quint16>& s = Segs.Items;
    // Segment points come in x, y pairs. A point whose first word has bit 15 set is a colour mark,
    // not a position, so it is neither counted nor moved.
    for (int i = 0; i + 1 < s.size(); i += 2)
        if (!(s.at(i) & 0x8000))
            compte(s.at(i), s.at(i + 1));
    QList<quint16>& f = Flood.Items;
    // Flood records are four words long, and the position is in the last two.
    for (int i = 0; i + 3 < f.size(); i += 4)
        compte(f.at(i + 2), f.at(i + 3));
    // Each text's position is packed with x in the high half and y in the low half.
    for (quint32 k : Txt.Items)
        compte(int(k >> 16), int(k & 0xFFFF));

    // The drawing moves by the opposite of (dx, dy), bounded so that nothing counted leaves the 0
    // to 32767 range.
    const int sx = Borne(-dx, minX, maxX);
    const int sy = Borne(-dy, minY, maxY);
    // When both bounded shifts are zero, nothing is changed at all.
    if (sx == 0 && sy == 0)
        return;
    for (TFigure* F : Ruches.Items)
        F->Pos += QPoint(sx, sy);
    for (int i = 0; i + 1 < s.size(); i += 2) {
        if (s.at(i) & 0x8000)
            continue; // a colour mark
        s[i] = quint16(s.at(i) + sx);
        s[i + 1] = quint16(s.at(i + 1) + sy);
    }
    for (int i = 0; i + 3 < f.size(); i += 4) {
        f[i + 2] = quint16(f.at(i + 2) + sx);
        f[i + 3] = quint16(f.at(i + 3) + sy);
    }
    for (quint32& k : Txt.Items)
        k = (quint32(quint16(int(k >> 16) + sx)) << 16) | quint16(int(k & 0xFFFF) + sy);
}

void TOBox::ChangeCoulFond()
{
    // The background cycles through eight colours, from 7 back to 0.
    idFond = quint8((idFond + 1) % 8);
    CouleurFond = CouleurFondDe(idFond);
    Modified = true;
    if (Redessiner)
        Redessiner();
}

// ---- Reports -------------------------------------------------------------------------

bool TOBox::Alerter(bool Toutes)
{
    const quint8 c = TS().Conditions;
    // With none of the three low condition bits set, no alert is given, even when Toutes is true.
    if ((c & 7) == 0)
        return false;
    const TJourDate aujourdhui = Aujourdhui();
    QString texte;
    for (const TFigure* F : Ruches.Items) {
        const quint16 etat = F->EtatReine();
        if ((Toutes || (c & 4)) && etat == 6)
            texte += F->NomR + QStringLiteral(" est orpheline\r");
        if ((Toutes || (c & 2)) && etat == 7)
            texte += F->NomR + QStringLiteral(" est bourdonneuse\r");
        // A rearing under way alerts too: the breeder keeping its queen
        // stays in its own queen state.
        int jours = -1;
        // A rearing counts as under way from its start day up to 16 days after. TacheElevage gets
        // the day number counted from 1, so the start day is 1.
        const bool enCours = JoursEntre(F->BlocReine[RnElevage], aujourdhui, jours) && jours >= 0 && jours <= 16;
        if ((Toutes || (c & 1)) && (etat == 8 || enCours)) {
            texte += QStringLiteral("Elevage de reines dans ") + F->NomR;
            if (enCours)
                texte += Fenetre::TacheElevage(jours + 1);
            texte += QLatin1Char('\r');
        }
    }
    if (texte.isEmpty())
        return false;
    Ui().Message(MsgAvertissement, texte, QStringLiteral("Alertes"));
    return true;
}

QString TOBox::InfoCave(int mode)
{
    // The cellar hives are read apart: this document, its undo steps and
    // its state stay as they are.
    TOBox cave;
    // Mode 0 builds a listing of the cellar. Any other mode checks feeding only, and returns "n"
    // when at least one alert was shown.
    QString resultat = mode == 0 ? QStringLiteral("Contenu de la cave:\r") : QString();
    for (const QString& chemin : FichiersRue(CheminCave(), 20)) {
        std::unique_ptr<TFigure> F = LitRue(chemin, cave);
        if (!F)
            continue;
        if (mode == 0) {
            resultat += NomRue(chemin).toUpper() + QStringLiteral(" : ");
            const quint16 etat = F->EtatReine();
            // The low 15 bits of Reine() hold the queen's birth or hatching day.
            const TJourDate naissance = TJourDate(F->Reine() & 0x7FFF);
            const bool dateReelle = DateReelle(naissance);
            if (etat <= 4 && dateReelle) {
                const QString age = DureeTexte(false, JourVersDate(naissance));
                if (age.isEmpty()) {
                    resultat += QStringLiteral("La reine vient de naitre");
                } else {
                    resultat += QStringLiteral("Reine de ") + age;
                    const quint16 marque = F->BlocReine[RnMarquage];
                    if (marque != 0 && marque != 0xFFFF)
                        resultat += QStringLiteral(", marquée le ") + DateTexte(marque, 0);
                }
            } else if (etat == 5) {
                resultat += QStringLiteral("Eclosion cellule royale");
                // Without a hatching date nothing tells that the queen is born.
                if (dateReelle) {
                    const QString quand = DureeTexte(true, JourVersDate(naissance));
                    resultat += quand;
                    // Once the hatching day is reached or past, the queen is taken as born. Her
                    // state is set from the current year modulo 5, and the hive file is rewritten.
                    if (quand.contains(QLatin1String("depuis")) || quand.contains(QLatin1String("aujourd"))) {
                        resultat += QStringLiteral(" : Reine née.");
                        F->BlocReine[RnEtat] = quint16(AnCourantComplet() % 5);
                        ReecritRue(chemin, *F);
                    }
                }
            } else if (etat == 6) {
                resultat += QStringLiteral(" Orpheline");
            } else if (etat == 7) {
                resultat += QStringLiteral(" Bourdonneuse");
            }
            resultat += QLatin1Char('\r');
            continue;
        }
        const QString titre = QStringLiteral("Alerte nourissement");
        const QString alerte = F->NomR + QStringLiteral(", placée en cave, n'a pas été nourrie");
        // A hive for which vide() is true gets the alert at once.
        if (F->vide()) {
            Ui().Message(MsgAvertissement, alerte, titre);
            resultat = QStringLiteral("n");
            continue;
        }
        // Visits are read from the latest, and those whose dw[9] is 0 are passed over. The first
        // one with dw[9] set decides: under 8 days ago gives no alert, otherwise an alert with its
        // age. When no visit has dw[9] set, no alert is shown.
        for (int i = F->Visites.Count() - 1; i >= 0; --i) {
            const TVisData& v = F->Visites.Items.at(i);
            if (v.dw[9] == 0)
                continue;
            int jours = 0;
            // Fed within the week: nothing to say.
            if (JoursEntre(v.dw[0], Aujourdhui(), jours) && jours < 8)
                break;
            Ui().Message(MsgAvertissement,
                         alerte + QStringLiteral(" depuis ") + DureeTexte(false, JourVersDate(v.dw[0])), titre);
            resultat = QStringLiteral("n");
            break;
        }
    }
    return resultat;
}

TLm TOBox::ListeModules(bool Quoi, const TFigure* FSauf) const
{
    TLm lm;
    // Names are listed from the last hive to the first. When Quoi is set, only hives for which
    // vide() is true are listed.
    for (int i = Ruches.Count() - 1; i >= 0; --i) {
        const TFigure* F = Ruches.Items.at(i);
        if (F == FSauf || (Quoi && !F->vide()))
            continue;
        lm.Liste += F->NomR + QLatin1Char('\r');
    }
    // idCour is the index of the current hive in Ruches, not its place in the reversed text, or -1
    // when there is none.
    lm.idCour = FCour ? Ruches.IndexDe(FCour) : -1;
    return lm;
}

QString TOBox::ModulesStr() const
{
    QStringList noms;
    // Names run from last to first, separated by spaces.
    for (int i = Ruches.Count() - 1; i >= 0; --i)
        noms << Ruches.Items.at(i)->NomR;
    return noms.join(QLatin1Char(' '));
}

QString TOBox::ListeRuches() const
{
    static const char* const singuliers[] = {"ruche", "ruchette", "bi-ruche", "nucleus"};
    static const char* const pluriels[] = {"ruches", "ruchettes", "bi-ruches", "nuclei"};
    QString s;
    const auto ligne = [&s](int n, const QString& mot) {
        s += QStringLiteral("   - ") + QString::number(n) + QLatin1Char(' ') + mot + QLatin1Char('\r');
    };
    for (int k = 1; k <= 4; ++k) {
        // Types 1 to 4 take the matching word, singular for one and plural from two. A type with
        // no hive gets no line.
        const int n = Ruches.CountByType(TypeRuche(k).unicode());
        if (n > 0)
            ligne(n, QLatin1String(n >= 2 ? pluriels[k - 1] : singuliers[k - 1]));
    }
    const int hausses = Ruches.CountByType(u'H');
    if (hausses > 0)
        ligne(hausses, hausses >= 2 ? QStringLiteral("hausses") : QStringLiteral("hausse"));
    // The text always ends with an empty line, even when no line was written.
    return s + QLatin1Char('\r');
}

int TOBox::getNumElev(TJourDate d) const
{
    int n = 0;
    for (const TFigure* F : Ruches.Items) {
        const QList<TVisData>& v = F->Visites.Items;
        if (v.isEmpty())
            continue;
        // Sessions up to that day only, and only real tokens E: a remark
        // such as "REMARQUE: ..." holds "E:" too.
        for (const TVisData& visite : v) {
            // A hive may add several visits to the count, each one of the current year and no
            // later than d.
            if (AnDe(visite.dw[0]) != AnCourant() || visite.dw[0] > d)
                continue;
            TVisite lue;
            lue.LitTexte(visite.Texte());
            if (PositionToken(lue.Pool, QLatin1Char('E')) >= 0)
                ++n;
        }
    }
    return n;
}

// ---- Other ------------------------------------------------------------------------------

void TOBox::Permuter(TFigure* F, TFigure* F1)
{
    if (!F || !F1 || F == F1)
        return;
    // Do comes first, so the swap can be undone.
    Do();
    std::swap(F->NomR, F1->NomR);
    // The names set the order.
    Ruches.Delete(F).release();
    Ruches.Delete(F1).release();
    for (TFigure* G : {F, F1})
        if (Ruches.PlaceEnOrdre(G) < 0)
            Ruches.Ajoute(G);
    Modified = true;
    if (Redessiner)
        Redessiner();
}

quint32 TOBox::FindColor(const QString& Tit) const
{
    const TFigure* F = Ruches.GetByName(Tit);
    // A name that matches no hive gives a fixed default colour.
    return F ? F->ColRuche : 0xC0C0C0;
}
