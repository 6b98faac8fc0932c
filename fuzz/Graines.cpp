// Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/) with
// the program's own writers: small valid files of every kind a target
// reads. Run once when a reader changes its format:
//   ./build-fuzz/fuzz/fuzz_graines fuzz/corpus
#include "FuzzCommun.h"

#include "agenda/Agenda.h"
#include "agenda/AgendaGlobal.h"
#include "core/ByteStream.h"
#include "core/Cp1252.h"
#include "exchange/Archive.h"
#include "exchange/MessageVisite.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/VisiStack.h"
#include "phone/CodeTelephone.h"
#include "phone/LienTelephone.h"
#include "queens/Division.h"
#include "reports/Rtf.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "visits/VisitInput.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <memory>

namespace {

// Set from argv[1]; each target's seeds go into a sub-folder of it named after the target.
QString g_sortie;

// Creates the target's folder when needed, writes the file through Ecrit (which aborts on failure)
// and prints "target/name size", so a run lists every seed it wrote.
void Graine(const QString& cible, const QString& nom, const QByteArray& octets)
{
    const QString dossier = g_sortie + QLatin1Char('/') + cible;
    QDir().mkpath(dossier);
    Fuzz::Ecrit(dossier + QLatin1Char('/') + nom, octets);
    std::printf("%s/%s %lld\n", qPrintable(cible), qPrintable(nom), static_cast<long long>(octets.size()));
}

// An unreadable file gives empty bytes, so the seed is written empty instead of the run stopping.
QByteArray Lu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Seeds for targets that read data[0] as their option byte: that byte first, then the text in the
// encoding the target decodes (UTF-8, Latin-1 or Windows-1252).
QByteArray Utf8(quint8 tete, const QString& texte) { return QByteArray(1, char(tete)) + texte.toUtf8(); }
QByteArray Latin1(quint8 tete, const QString& texte) { return QByteArray(1, char(tete)) + texte.toLatin1(); }
QByteArray Cp(quint8 tete, const QString& texte) { return QByteArray(1, char(tete)) + Cp1252::Encode(texte); }

// The apiary of the seeds: four hives, visits from a message, from the
// phone and from the editor's own values.
std::unique_ptr<TOBox> Rucher()
{
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Rucher du bois");
    box->RacineDonnees = RacineDonnees();
    for (const char* nom : {"R1", "AR1", "R12", "T3"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        // Hives are spread 90 apart by index: x is 20, 110, 200, then 290.
        f->Pos = QPoint(20 + 90 * int(box->Ruches.Items.size()), 40);
        box->Ruches.PlaceEnOrdre(f);
    }
    // The visits come from the message reader and the phone decoder, so the apiary holds records
    // in the shapes those readers store.
    TMessageVisite m = LitMessage(
        QStringLiteral("Bonjour {b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`[R12]c2,2e3} merci"), box.get());
    StockeMessage(m);
    const TDecodageTelephone d = DecodeCodeTelephone(QStringLiteral("UR1`D12.7e3UR12`e4}"), *box);
    StockeVisitesTelephone(*box, d, DateVersJour(QDate(2025, 6, 10)));
    // A visit with the tokens the editor writes: plans, wax, frames given,
    // rearing, division, remark.
    VisitInput in;
    in.Date = DateVersJour(QDate(2025, 5, 20));
    in.Population = 3;
    in.CireGaufree = 2;
    in.PositionsCire = QStringLiteral("3,4");
    in.CouvainAjout = 1;
    in.SourcesCouvain = QStringLiteral("R12");
    in.ProvisionEnleve = 1;
    in.CiblesProvision = QStringLiteral("T3");
    in.Session = QStringLiteral("1");
    in.Souche = QStringLiteral("R12");
    in.Greffees = QStringLiteral("20");
    in.Acceptees = QStringLiteral("12");
    in.Destinations = QStringLiteral("AR1\nT3");
    in.Division = {QStringLiteral("R1 -> AR1")};
    in.Remarques = QStringLiteral("Belle colonie, calme");
    in.Miel = QStringLiteral("12,5");
    in.TailleEssaim = 1;
    // Sixteen plan entries: only the first holds a plan, the other fifteen are empty strings.
    for (int i = 0; i < 16; ++i)
        in.Plans << (i == 0 ? QStringLiteral("|ccnnmm|") : QString());
    TVisite v;
    v.Clear(true);
    Encode(in, v, QStringLiteral("R1"));
    v.VisData.dw[0] = in.Date;
    box->Ruches.Items[0]->Visites.PlaceEnOrdre(v);
    return box;
}

// Lays a record out in the order FuzzVisite reads it: the db bytes, the dw words low byte first, a
// count byte, then the text. FuzzVisite reads count × 2 text bytes, so the text is cut to 510
// bytes (the count 255 × 2) and padded to an even size. For example, a 7-byte text is padded to 8
// and gets the count 4.
QByteArray EnregistrementVisite(const TVisData& d)
{
    QByteArray r;
    for (quint8 b : d.db)
        r.append(char(b));
    for (quint16 w : d.dw) {
        r.append(char(w & 0xFF));
        r.append(char(w >> 8));
    }
    QByteArray texte = Cp1252::Encode(d.Texte()).left(510);
    if (texte.size() % 2)
        texte.append(' ');
    r.append(char(texte.size() / 2));
    return r + texte;
}

// A 4×4 yellow PNG built in memory; the RTF seed embeds it, so EcritRtf also writes an image.
QByteArray Png()
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return octets;
}

// One update line: name, target, the body's size and the SHA-256 of the body in hex, ending in
// CRLF. For example, the body "x" gives the size 1.
QByteArray LigneMaj(const QByteArray& nom, const QByteArray& cible, const QByteArray& corps)
{
    return nom + ' ' + cible + ' ' + QByteArray::number(corps.size()) + ' '
        + QCryptographicHash::hash(corps, QCryptographicHash::Sha256).toHex() + "\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the corpus folder; anything else exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_graines DOSSIER\n");
        return 2;
    }
    // Read before Prepare, because the Qt application takes argc and argv and may remove the
    // options it recognises.
    g_sortie = QString::fromLocal8Bit(argv[1]);
    // A GUI application, since the RTF and agenda seeds build text documents and images.
    Fuzz::Prepare(&argc, &argv, true);
    // Any question a reader asks while the seeds are built is answered Non.
    Fuzz::Reponses(false);

    // Apiary files.
    {
        TOBox vide;
        vide.Nom = QStringLiteral("Vide");
        QByteArray image;
        vide.Pack(image);
        Graine(QStringLiteral("fuzz_unpack"), QStringLiteral("rucher-vide"), image);
    }
    std::unique_ptr<TOBox> box = Rucher();
    QByteArray image;
    // This image is reused below: the archive's "Actuel" file takes its first 600 bytes.
    box->Pack(image);
    Graine(QStringLiteral("fuzz_unpack"), QStringLiteral("rucher-4-ruches"), image);

    // ".Rue" files: the version byte, then the hive.
    for (int i = 0; i < 2; ++i) {
        ByteWriter w;
        // Only the first two hives; the leading VersionStructure byte maps to itself under
        // FuzzRue's data[0] % (VersionStructure + 1).
        TOBox::PackRuche(w, *box->Ruches.Items[i]);
        Graine(QStringLiteral("fuzz_rue"), box->Ruches.Items[i]->NomR + QStringLiteral(".Rue"),
               QByteArray(1, char(VersionStructure)) + w.data());
    }

    // Visit records.
    {
        // Header byte 0 for FuzzVisite: answers Non, mode 'e', history 'h', and it returns before
        // the frame exchanges. Its records start at byte 1.
        QByteArray tout(1, char(0));
        for (TFigure* F : box->Ruches.Items)
            for (const TVisData& d : F->Visites.Items)
                tout += EnregistrementVisite(d);
        Graine(QStringLiteral("fuzz_visite"), QStringLiteral("visites"), tout);
        const TVisData& riche = box->Ruches.Items[0]->Visites.Items.last();
        // Header byte 1 answers Oui; the other bits are as for byte 0.
        Graine(QStringLiteral("fuzz_visite"), QStringLiteral("visite-editeur"), QByteArray(1, char(1)) + EnregistrementVisite(riche));
    }

    // The configuration file.
    ConfigParDefaut();
    // Writes the default settings so that the seed is the program's own ini file.
    SauveConfig();
    Graine(QStringLiteral("fuzz_config"), QStringLiteral("Tavorin.ini"), Lu(FichierConfig()));
    // A hand-written ini with a comment, a $ number, a quoted value with spaces and the section
    // repeated in lower case.
    Graine(QStringLiteral("fuzz_config"), QStringLiteral("petit.ini"),
           QByteArray("; commentaire\r\n[Donnees]\r\nGrille=$1F\r\nNomExploitation=\"  Le Rucher \"\r\n"
                      "Haus0=H1 H2\r\nListeRecherche=miel\xa3reine\xa3\r\n[donnees]\r\nGrille=3\r\n"));

    // RTF.
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        gras.setForeground(QColor(200, 0, 0));
        c.insertText(QStringLiteral("Visite de printemps "), gras);
        QTextCharFormat italique;
        italique.setFontItalic(true);
        italique.setBackground(QColor(255, 255, 0));
        italique.setFontPointSize(14);
        c.insertText(QStringLiteral("été, œuf, 5 €\n"), italique);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img")), QImage::fromData(Png()));
        c.insertImage(QStringLiteral("img"));
        Graine(QStringLiteral("fuzz_rtf"), QStringLiteral("ecrit.rtf"), EcritRtf(doc));
        Graine(QStringLiteral("fuzz_rtf"), QStringLiteral("main.rtf"),
               QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                          "{\\*\\generator x;}\\f0\\fs24 Ruche \\b R1\\b0 : \\cf1 \\'e9t\\'e9\\cf0 , "
                          "\\i\\ul soulign\\u233?\\ulnone\\i0\\par\\highlight2 fin\\tab x\\line y}"));
    }

    // Visit messages: answers byte, then the text.
    Graine(QStringLiteral("fuzz_message"), QStringLiteral("exemple"),
           Utf8(0, QStringLiteral("Bonjour {b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`} merci")));
    // For FuzzMessage, bit 1 answers Oui and bit 2 lets the other apiary open. So 1 answers Oui
    // only, and 3 does both, which "autre-rucher" needs for its apiary.
    Graine(QStringLiteral("fuzz_message"), QStringLiteral("groupes"), Utf8(1, QStringLiteral("{b15/03/24[R1T3]s4[R1]s5[R12]c0,2e12 }")));
    Graine(QStringLiteral("fuzz_message"), QStringLiteral("autre-rucher"),
           Utf8(3, QStringLiteral("{b15/03/2024aLes_Prés`[R1Z9]K99s4\r\n}")));

    // Phone replies: options byte, then the line.
    Graine(QStringLiteral("fuzz_telephone"), QStringLiteral("liste"),
           Latin1(0, QStringLiteral("i10/06/2025 Rucher du bois{UR1`D12.7e3}11/06/2025 Rucher du bois{UR1`e2UR12`e4}")));
    // The byte 1|2 = 3 gives choix 2 and options (3 >> 1) & 7 = 1; byte 0 gives choix 1 and
    // options 0.
    Graine(QStringLiteral("fuzz_telephone"), QStringLiteral("plan"),
           Latin1(1 | 2, QStringLiteral("h10/06/2025 Rucher du bois{UT3`J9|cc|`e1UR1`FBelle colonie}")));

    // Archives: a small data folder.
    {
        const QString racine = Fuzz::Brouillon() + QStringLiteral("donnees-archive");
        QDir().mkpath(racine + QStringLiteral("/Ruchers/2025/Rucher du bois"));
        Fuzz::Ecrit(racine + QStringLiteral("/Ruchers/2025/Rucher du bois/Actuel"), image.left(600));
        Fuzz::Ecrit(racine + QStringLiteral("/Tavorin.ini"), "[Donnees]\r\nGrille=1\r\n");
        QDir().mkpath(racine + QStringLiteral("/Camion"));
        // The same name as FuzzArchive's g_archive; a failure of EcritArchive prints the error and
        // exits with 1.
        const QString archive = Fuzz::Brouillon() + QStringLiteral("Tavorin_15062025.hvz");
        QString erreur;
        if (!EcritArchive(racine, archive, erreur)) {
            std::fprintf(stderr, "archive: %s\n", qPrintable(erreur));
            return 1;
        }
        Graine(QStringLiteral("fuzz_archive"), QStringLiteral("Tavorin_15062025.hvz"), Lu(archive));
    }

    // Agendas: file kind byte, then the file.
    {
        TAgenda a;
        a.Actions = QStringLiteral("Mon plan\r\nJ1\r\nVisite\r\nJ3\r\nHausses\r\nJ10\r\nRécolte\r\n");
        // The header byte picks FuzzAgenda's reader: 0 an action list, 1 an agenda, 2 a global
        // source (text or RTF), 3 the plant list.
        Graine(QStringLiteral("fuzz_agenda"), QStringLiteral("actions"), Cp(0, a.Actions));
        // The agenda is traced from these actions, and its text becomes the seed of kind 1.
        a.Trace(u'n');
        Graine(QStringLiteral("fuzz_agenda"), QStringLiteral("agenda"), Cp(1, a.Texte()));
        Graine(QStringLiteral("fuzz_agenda"), QStringLiteral("source.txt"), Utf8(2, ExempleSourceGlobale()));
        QTextDocument doc;
        doc.setPlainText(ExempleSourceGlobale());
        ColoreSource(doc, true, false);
        // The coloured source, written as RTF, reaches kind 2 through LitSource as an RTF file.
        Graine(QStringLiteral("fuzz_agenda"), QStringLiteral("source.rtf"), QByteArray(1, char(2)) + EcritRtf(doc));
        Graine(QStringLiteral("fuzz_agenda"), QStringLiteral("plantes"),
               Cp(3, QStringLiteral("Arbres\r\n Acacia\r\n Tilleul $FF00\r\n* commentaire\r\nFleurs\r\n Colza\r\n")));
    }

    // Update check: the page of news and the list.
    Graine(QStringLiteral("fuzz_majweb"), QStringLiteral("nouvelles.htm"),
           QByteArray("<p><b>Version 24.05</b> du 27/3</p><b>Version 23.01</b>"));
    Graine(QStringLiteral("fuzz_majweb"), QStringLiteral("msjList.txt"),
           LigneMaj("exe.tmp", "pBin", "x") + LigneMaj("libA.dl", "pBin", "x") + LigneMaj("libB.dl", "pBin", "x")
               + LigneMaj("Fleurs.txt", "vMod\xe8les\\", "Arbres\r\n"));

    // Other texts: reader byte, then the file.
    Graine(QStringLiteral("fuzz_textes"), QStringLiteral("divisions"), Cp(0, SourceDivisionExemple()));
    // The byte 33 gives 33 % 3 = 0, the division reader, with only cellules set (33 & 32). It also
    // gives ageCellules 2 + (33 >> 2) % 5 = 2 + 8 % 5 = 5, and answers Non.
    Graine(QStringLiteral("fuzz_textes"), QStringLiteral("divisions-options"),
           Cp(0 + 3 * 11, QStringLiteral("28/4 -R1 T1 +T2 T3\r\nT2 T4\r\n5/5 R2 -\r\n")));
    // The byte 1 gives the calendar reader with 10 + (1 >> 2) % 6 = 10.
    Graine(QStringLiteral("fuzz_textes"), QStringLiteral("calendrier"),
           Cp(1, QStringLiteral("Greffage\r\n* note\r\nJ-1 préparer la ruche éleveuse\r\nJ0 greffer\r\nJ+5 operc.\r\nJ+10 introduire\r\n")));
    // The byte 2 gives the weighing reader, which FuzzTextes feeds through the scratch file
    // "Balance.txt".
    Graine(QStringLiteral("fuzz_textes"), QStringLiteral("balance.txt"),
           Cp(2, QStringLiteral("R1 ? R2\r\n01/06/2025 12,5 0 13\r\n02/06/2025 12,7 0 13,1\r\n")));
    return 0;
}
