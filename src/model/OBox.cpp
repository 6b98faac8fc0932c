#include "model/OBox.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "settings/ErreurEcriture.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "core/Textes.h"
#include "model/Figure.h"
#include "model/LectureAnticipee.h"
#include "platform/EcritureSure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

// A count of drawing items above this ends the reading: the file is corrupt.
constexpr int MaxElementsDessin = 65525;
// No apiary file comes near this; a larger one is not read at all.
constexpr qint64 TailleFichierMax = TailleRucherMax;

bool g_archiveFaite = false;

// Versions 16 and below stored six words per surface; words 3 and 4 of
// each group are gone.
void ConvertitSurfaces(TWordStack& flood)
{
    QList<quint16> nouvelles;
    const int groupes = flood.Count() / 6;
    nouvelles.reserve(groupes * 4);
    for (int g = 0; g < groupes; ++g) {
        const int i = g * 6;
        nouvelles << flood.Items.at(i) << flood.Items.at(i + 1) << flood.Items.at(i + 4)
                  << flood.Items.at(i + 5);
    }
    flood.Items = nouvelles;
}

QString CheminBak(const QString& pnf)
{
    const QFileInfo fi(pnf);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".bak"));
}

// Writes data to pnf through a temporary file that replaces pnf only once
// whole. With bak, the file as it was first becomes its ".bak" (replacing
// an older one); a ".bak" that cannot be made stops the save. At every
// instant pnf holds either its former bytes or the new ones. The new bytes
// are complete on the disk before the ".bak" is touched: only a refused
// final rename leaves the ".bak" holding the same as pnf.
bool EcritFichier(const QString& pnf, const QByteArray& data, bool bak)
{
    TEcritureSure sortie(pnf);
    if (!sortie.Ouvre() || !sortie.Ecrit(data) || !sortie.Acheve()) {
        DemandeAideEcriture(pnf);
        return false;
    }
    if (bak && QFileInfo::exists(pnf)) {
        const QString nomBak = CheminBak(pnf);
        QFile ancien(pnf);
        bool fait = ancien.open(QIODevice::ReadOnly);
        if (fait) {
            const QByteArray avant = ancien.readAll();
            fait = ancien.error() == QFileDevice::NoError && TEcritureSure::EcritTout(nomBak, avant);
        }
        if (!fait) {
            sortie.Abandonne();
            DemandeAideEcriture(nomBak);
            return false;
        }
    }
    if (!sortie.Valide()) {
        DemandeAideEcriture(pnf);
        return false;
    }
    return true;
}

// The workshop's supers in stock: the second words of the lines indented
// under the line "Hausses" of its material list.
int HaussesEnStock(const QString& dossier)
{
    QFile f(CheminFixe(dossier, QStringLiteral("Materiel.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    const QStringList lignes = Cp1252::Decode(f.read(TailleFichierMax)).split(saut);
    int total = 0;
    bool dedans = false;
    for (const QString& l : lignes) {
        if (!dedans) {
            dedans = l.trimmed() == QLatin1String("Hausses");
            continue;
        }
        if (!l.startsWith(QLatin1Char(' ')))
            break;
        total += Mot(2, l).toInt();
    }
    return total;
}

bool Annee4(const QString& s)
{
    if (s.size() != 4)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

TEmplacement Composantes(const QStringList& p)
{
    // Ruchers/<yyyy>/<apiary>/<file>
    if (p.size() == 4 && p.at(0).compare(QLatin1String("Ruchers"), Qt::CaseInsensitive) == 0
        && Annee4(p.at(1)))
        return {p.at(1), p.at(2)};
    return {};
}

} // namespace

bool LitFichierRucher(const QString& chemin, QByteArray& data, std::unique_ptr<TOBox>* decode)
{
    bool lu = false;
    if (TLectureAnticipee* a = LectureAnticipee(); a && a->Prend(chemin, data, lu, decode))
        return lu;
    return LitFichierBorne(chemin, data, TailleFichierMax);
}

quint32 CouleurFondDe(int idFond)
{
    return idFond >= 0 && idFond < int(CouleursFond.size()) ? CouleursFond[idFond] : CouleursFond[7];
}

bool ArchiveFaite()
{
    return g_archiveFaite;
}

void PoseArchiveFaite(bool fait)
{
    g_archiveFaite = fait;
}

QString FichierRue(const QString& dossier, const QString& nomRuche)
{
    if (!NomValide(nomRuche)) {
        Ui().Message(MsgErreur, QStringLiteral("Le nom de ruche \"") + nomRuche
                                    + QStringLiteral("\" ne peut pas servir de nom de fichier :\r")
                                    + QStringLiteral("il ne doit être ni vide, ni \".\" ni \"..\",\r")
                                    + QStringLiteral("ne doit contenir ni \"/\" ni \"\\\" ni caractère de contrôle,\r")
                                    + QStringLiteral("et ne doit pas être trop long.\r\r")
                                    + QStringLiteral("Renommer d'abord cette ruche."));
        return {};
    }
    QString d = CheminLocal(dossier);
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d + nomRuche + QStringLiteral(".Rue");
}

TEmplacement EmplacementRucher(const QString& chemin, const QString& racine)
{
    const QString c = QDir::cleanPath(CheminLocal(chemin));
    if (!racine.isEmpty()) {
        QString r = QDir::cleanPath(CheminLocal(racine));
        if (!r.endsWith(QLatin1Char('/')))
            r += QLatin1Char('/');
        if (c.startsWith(r))
            return Composantes(c.mid(r.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    }
    const QStringList p = c.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (p.size() < 4)
        return {};
    return Composantes(p.mid(p.size() - 4));
}

std::unique_ptr<TOBox> LitBrouillon(const QString& chemin, const QString& racine)
{
    auto doc = std::make_unique<TOBox>();
    doc->RacineDonnees = racine;
    doc->SelectionInterdite = true;
    if (doc->LoadFromFile(chemin) != 1)
        return {};
    return doc;
}

// ---- Document --------------------------------------------------------------

TOBox::TOBox()
{
    const int an = AnCourantComplet();
    Annee = QString::number(an);
    ColYear = CouleurAnnee(an);
}

TOBox::TOBox(Lecture)
{
}

TOBox::~TOBox()
{
    FCour = nullptr;
    Ruches.Clear(true);
}

void TOBox::Clear()
{
    FCour = nullptr;
    Ruches.Clear(true);
    Modif.Clear();
    DatesVisit.Clear();
    Segs.Clear();
    Flood.Clear();
    Txt._clear();
}

bool TOBox::PlaceLibre() const
{
    if (!Ruches.Plein())
        return true;
    Ui().Message(MsgAvertissement, QStringLiteral("Le rucher \"") + Nom
                                       + QStringLiteral("\" compte déjà %1 ruches.\r\r").arg(MaxRuches)
                                       + QStringLiteral("Impossible d'en ajouter une de plus."));
    return false;
}

bool TOBox::Pack(QByteArray& ms) const
{
    ByteWriter w;
    w.u8(VersionStructure);
    w.u8(idFond);
    w.u8(Modified ? 1 : 0);
    w.u16(DCreation);
    w.u16(DepuisLe);
    w.chaineCourte(ImgFond, 128);
    w.chaineCourte(Nom, 128);
    w.single(Lat);
    w.single(Long);
    w.u16(ImgH);
    w.u16(ImgW);
    Modif.SaveToStream(w);
    DatesVisit.SaveToStream(w);
    Segs.SaveToStream(w);
    Flood.SaveToStream(w);
    Txt._SaveToStream(w);
    const int n = qMin(Ruches.Count(), MaxRuches);
    w.u8(quint8(n));
    for (int i = 0; i < n; ++i)
        PackRuche(w, *Ruches.Items.at(i));
    ms = w.take();
    return Ruches.Count() <= MaxRuches && Segs.Count() <= MaxElementsDessin
        && Flood.Count() <= MaxElementsDessin && Txt.Count() <= MaxElementsDessin;
}

void TOBox::PackRuche(ByteWriter& ms, const TFigure& F)
{
    F.SaveToStream(ms);
}

bool TOBox::UnPack(const QByteArray& ms)
{
    ByteReader r(ms);
    TOBox lu{Lecture{}};
    // Older versions do not store these: they stay as they were.
    lu.DCreation = DCreation;
    lu.ImgH = ImgH;
    lu.ImgW = ImgW;
    lu.NbRemplissages = NbRemplissages;
    lu.NbContours = NbContours;
    const bool ok = lu.LitImage(r);
    Version = lu.Version;
    if (!ok)
        return false;
    Reprend(lu);
    return true;
}

std::unique_ptr<TOBox> TOBox::DecodeAvance(const QByteArray& ms)
{
    // Older formats are converted with what the program knows at the
    // moment (the working year): they are read where they are opened.
    if (ms.isEmpty() || quint8(ms.at(0)) != VersionStructure)
        return nullptr;
    // Read as UnPack reads into a fresh document: in this format the file
    // holds everything UnPack would carry over from the document.
    std::unique_ptr<TOBox> lu(new TOBox(Lecture{}));
    ByteReader r(ms);
    if (!lu->LitImage(r))
        return nullptr;
    return lu;
}

void TOBox::ReprendAvance(TOBox& lu)
{
    // The limits LitRuche applies while reading, applied here.
    for (TFigure* F : lu.Ruches.Items) {
        if (NbRemplissages >= 0 && F->idRempliss > NbRemplissages)
            F->idRempliss = 0;
        if (NbContours >= 0 && F->idContour > NbContours)
            F->idContour = 0;
    }
    Version = lu.Version;
    Reprend(lu);
}

bool TOBox::LitImage(ByteReader& ms)
{
    const int v = ms.u8();
    Version = v;
    if (!ms.ok() || v < 1 || v > VersionStructure)
        return false;
    idFond = ms.u8();
    CouleurFond = CouleurFondDe(idFond);
    Modified = ms.u8() != 0;
    if (v >= 8)
        DCreation = ms.u16();
    DepuisLe = ms.u16();
    ImgFond = ms.chaineCourte(128);
    Nom = ms.chaineCourte(128);
    Lat = ms.single();
    Long = ms.single();
    if (v >= 10) {
        ImgH = ms.u16();
        ImgW = ms.u16();
    }
    if (v >= 2)
        Modif.LoadFromStream(ms);
    else
        ms.skip(10);
    DatesVisit.LoadFromStream(ms);
    Segs.LoadFromStream(ms);
    if (!ms.ok() || Segs.Count() > MaxElementsDessin)
        return false;
    Flood.LoadFromStream(ms);
    if (!ms.ok() || Flood.Count() > MaxElementsDessin)
        return false;
    if (v <= 16)
        ConvertitSurfaces(Flood);
    Txt._LoadFromStream(ms);
    if (!ms.ok() || Txt.Count() > MaxElementsDessin)
        return false;
    const int n = ms.u8();
    if (!ms.ok())
        return false;
    std::vector<std::unique_ptr<TFigure>> lues;
    lues.reserve(n);
    for (int i = 0; i < n; ++i) {
        lues.emplace_back(LitRuche(ms, DuRucher, v, v));
        if (!lues.back())
            return false;
    }
    // Placed in order, a name too short for the order kept all the same.
    QList<TFigure*> liste;
    liste.reserve(n);
    for (std::unique_ptr<TFigure>& F : lues)
        liste.append(F.release());
    Ruches.PlaceLues(liste);
    return true;
}

void TOBox::Reprend(TOBox& lu)
{
    FCour = nullptr;
    Ruches.Clear(true);
    Ruches.Echange(lu.Ruches);
    for (TFigure* F : Ruches.Items)
        F->Owner = this;
    idFond = lu.idFond;
    CouleurFond = lu.CouleurFond;
    Modified = lu.Modified;
    DCreation = lu.DCreation;
    DepuisLe = lu.DepuisLe;
    ImgFond = lu.ImgFond;
    Nom = lu.Nom;
    Lat = lu.Lat;
    Long = lu.Long;
    ImgH = lu.ImgH;
    ImgW = lu.ImgW;
    Modif = lu.Modif;
    DatesVisit = lu.DatesVisit;
    Segs = lu.Segs;
    Flood = lu.Flood;
    Txt = lu.Txt;
}

TFigure* TOBox::LitRuche(ByteReader& ms, int DeCamionCave, int version, int versionVisites)
{
    if (version < 1 || version > VersionStructure)
        return nullptr;
    auto F = std::make_unique<TFigure>(this);
    if (!F->LoadFromStream(ms, version, versionVisites))
        return nullptr;
    if (NbRemplissages >= 0 && F->idRempliss > NbRemplissages)
        F->idRempliss = 0;
    if (NbContours >= 0 && F->idContour > NbContours)
        F->idContour = 0;
    if (DeCamionCave == DuCamion || DeCamionCave == DeLaCave) {
        // Bottom right of the visible map, each further hive 70 pixels left.
        int x = Visible.width() - 100;
        if (xPlace != 0 && xPlace - 70 > 100)
            x = xPlace - 70;
        else if (xPlace != 0)
            x = xPlace;
        xPlace = quint16(qMax(0, x));
        F->Pos = QPoint(x, Visible.height() - 105) + Defilement;
    }
    return F.release();
}

TFigure* TOBox::UnPackRuche(ByteReader& ms, int DeCamionCave, int VRuche)
{
    if (DeCamionCave != PourInspection && !PlaceLibre())
        return nullptr;
    // A single-hive file holds its visits in its own version, not in that of
    // the last apiary read.
    const int v = VRuche != 0 ? VRuche : Version;
    TFigure* F = LitRuche(ms, DeCamionCave, v, v);
    if (!F)
        return nullptr;
    if (DeCamionCave == PourInspection)
        return F;
    if (Ruches.PlaceEnOrdre(F) < 0)
        Ruches.Ajoute(F);
    if (DeCamionCave != DuRucher)
        FCour = F;
    return F;
}

int TOBox::LoadFromFile(const QString& pnf, int md, int vers)
{
    VersionPosterieure = false;
    AideVersion = false;
    QByteArray data;
    std::unique_ptr<TOBox> decode;
    if (!LitFichierRucher(pnf, data, md == 0 ? &decode : nullptr)) {
        // A missing file is no failed read: it can be written.
        if (QFileInfo::exists(pnf))
            m_echecLecture = QFileInfo(pnf).absoluteFilePath();
        return 0;
    }
    if (md != 0) {
        // A hive brought into this document: the document's own file stays.
        ByteReader ms(data);
        return UnPackRuche(ms, md, vers) ? 1 : 0;
    }
    if (decode) {
        ReprendAvance(*decode);
        decode.reset();
    } else if (!UnPack(data)) {
        m_echecLecture = QFileInfo(pnf).absoluteFilePath();
        if (Version > VersionStructure) {
            VersionPosterieure = true;
            AideVersion = Ui().Message(MsgQuestion,
                                       QStringLiteral("Vous tentez de charger le rucher\r\r") + QLatin1Char('"')
                                           + QDir::toNativeSeparators(pnf) + QStringLiteral("\"\r\r")
                                           + QStringLiteral("issu d'une version postérieure de Melisor, ce qui n'est pas possible.\r\r")
                                           + QStringLiteral("L'application doit se terminer..\r\r")
                                           + QStringLiteral("Consulter l'aide ?"))
                == RepOui;
        }
        return 0;
    }
    m_echecLecture.clear();
    Charge = true;
    msFich = data;
    m_original = Version < VersionStructure ? data : QByteArray();
    m_cheminOriginal = QFileInfo(pnf).absoluteFilePath();
    m_versionOriginal = Version;
    // A document read anew has nothing to undo.
    OublieAnnulations();
    // The state compared with after undo: the file as this program writes
    // it; an older format always differs, the file being rewritten.
    if (Version == VersionStructure)
        NoteLecture(data);
    else
        NoteSauvegarde({});
    NomFichier = pnf;
    const TEmplacement e = EmplacementRucher(pnf, RacineDonnees);
    Dossier = e.Dossier;
    Annee = e.Annee.isEmpty() ? QString::number(AnCourantComplet()) : e.Annee;
    ColYear = CouleurAnnee(Annee.toInt());
    // An older format is rewritten in the current one at the next save.
    Modified = Version < VersionStructure;
    if (QFileInfo(pnf).fileName() == QLatin1String("Contenu")) {
        Nom = QStringLiteral("-Atelier-");
        nbHausses = HaussesEnStock(QFileInfo(pnf).path());
        return 1;
    }
    if (!Dossier.isEmpty() && Nom != Dossier) {
        const QString ancien = Nom;
        Nom = Dossier.left(128);
        Ui().Status(QStringLiteral("Non concordance du Dossier (") + Dossier + QStringLiteral(") et du nom du rucher (")
                    + ancien + QStringLiteral(") corrigée"));
        SaveToFile(pnf);
    }
    LastAnPrec = DatesVisit.GetLastAnPrec();
    return 1;
}

bool TOBox::SaveToFile(const QString& pnf, const TFigure* F)
{
    QByteArray image;
    if (F) {
        if (!NomValide(F->NomR)) {
            FichierRue({}, F->NomR); // tells why
            return false;
        }
        ByteWriter w;
        PackRuche(w, *F);
        image = w.take();
    } else {
        if (!m_echecLecture.isEmpty() && QFileInfo(pnf).absoluteFilePath() == m_echecLecture) {
            Ui().Message(MsgErreur, QStringLiteral("Le fichier\r\"") + QDir::toNativeSeparators(pnf)
                                        + QStringLiteral("\"\rn'a pas pu être lu.\r\r")
                                        + QStringLiteral("Il n'est pas remplacé, pour ne pas perdre son contenu."));
            return false;
        }
        if (!Pack(image)) {
            Ui().Message(MsgErreur, QStringLiteral("Impossible d'enregistrer le rucher \"") + Nom
                                        + QStringLiteral("\" :\run rucher compte au plus %1 ruches").arg(MaxRuches)
                                        + QStringLiteral(" et %1 éléments de dessin de chaque sorte.").arg(MaxElementsDessin));
            return false;
        }
    }
    if (!F && !GardeOriginal(pnf))
        return false;
    const bool bak = QFileInfo(pnf).completeBaseName() != QLatin1String("Mortes");
    if (!EcritFichier(pnf, image, bak))
        return false;
    if (!F) {
        if (QFileInfo(pnf).absoluteFilePath() == m_cheminOriginal)
            m_original.clear();
        msFich = image;
        Modified = false;
        NoteSauvegarde(image);
        LibereRuesApportees();
    }
    return true;
}

bool TOBox::GardeOriginal(const QString& pnf)
{
    if (m_original.isEmpty() || QFileInfo(pnf).absoluteFilePath() != m_cheminOriginal)
        return true;
    // A conversion fault can always be undone from the original bytes: they
    // are kept once, before the first rewrite, and never replaced.
    const QString copie = pnf + QStringLiteral(".v%1").arg(m_versionOriginal);
    if (QFileInfo::exists(copie))
        return true;
    if (TEcritureSure::EcritTout(copie, m_original))
        return true;
    DemandeAideEcriture(copie);
    return false;
}

void TOBox::LibereRuesApportees()
{
    // A hive undone away since it was brought keeps its file.
    for (const TRueApportee& r : std::as_const(RuesApportees))
        if (Ruches.GetByName(r.nom))
            QFile::remove(r.chemin);
    RuesApportees.clear();
}

bool TOBox::SaveOldConfig()
{
    if ((rrSorte != RucherOrdinaire && rrSorte != AncienneConfiguration) || !NewStruct)
        return false;
    const QString dossier = QFileInfo(NomFichier).path();
    const QString actuel = CheminFixe(dossier, QStringLiteral("Actuel"));
    // Nothing to archive without a former file; a tiny one holds no hive.
    if (NomFichier.isEmpty() || !QFileInfo::exists(actuel) || PetitFichier(actuel))
        return false;
    bool archiver = false;
    switch (TS().AncienneComposition) {
    case 0:
        archiver = true;
        break;
    case 1:
        archiver = Ui().Message(MsgQuestion, QStringLiteral("La composition du rucher \"") + Nom
                                                 + QStringLiteral("\" a changé.\r\r")
                                                 + QStringLiteral("Archiver l'ancienne composition est\r")
                                                 + QStringLiteral("nécessaire pour le bilan des récoltes.\r\r")
                                                 + QStringLiteral("Archiver ?"))
            == RepOui;
        break;
    default:
        break;
    }
    if (!archiver) {
        PoseArchiveFaite(true);
        return false;
    }
    const TJourDate aujourdhui = Aujourdhui();
    const QString cible = QDir(dossier).filePath(NomArchive(DepuisLe, aujourdhui));
    if (!QFile::rename(actuel, cible)) {
        Ui().Message(MsgAvertissement, QStringLiteral("Opération impossible actuellement"));
        return false;
    }
    NewStruct = false;
    Ui().Status(QStringLiteral("Ancien rucher archivé sous \"") + QDir::toNativeSeparators(cible) + QLatin1Char('"'));
    DepuisLe = aujourdhui;
    PoseArchiveFaite(true);
    return true;
}
