// The answers of the program's web site to the update check: the page of
// news (the version it announces) and the update list (names, targets,
// sizes, checksums). No crash; every line of a list accepted gives a
// target inside the program's or the data folder.
#include "FuzzCommun.h"

#include "net/MiseAJour.h"
#include "settings/Dossiers.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = Fuzz::Octets(data, size);
    VersionAnnoncee(QString::fromLatin1(octets));
    VersionAnnoncee(QString::fromUtf8(octets));
    const TListeMaj liste = LitListeMaj(octets);
    const QString donnees = QDir::cleanPath(RacineDonnees());
    const QString programme = QDir::cleanPath(RacineProgramme());
    // Line 0 stands for the running executable, compared by date only.
    for (int i = 1; i < liste.lignes.size(); ++i) {
        const TLigneMaj& l = liste.lignes.at(i);
        QString erreur;
        const QString cible = CibleMaj(l, i, &erreur);
        if (cible.isEmpty())
            continue;
        const QString propre = QDir::cleanPath(cible);
        if (!propre.startsWith(donnees + QLatin1Char('/')) && !propre.startsWith(programme + QLatin1Char('/')))
            std::abort();
    }
    return 0;
}
