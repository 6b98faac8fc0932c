#!/bin/sh
# Installs a build into a temporary prefix, as "cmake --install" does for a
# user, and checks what the desktop gets: every file in its place, the
# desktop entry and the AppStream metadata valid, the icons of the right
# sizes, the manual page clean and naming every option of --help, the
# installed program answering --version, --help and a wrong option, and
# finding its models in the installation's data folder, its charts module
# in the installation's library folder and not linking the charts library.
#   verifie-installation.sh BUILD BINDIR DATADIR MANDIR SOURCES LIBDIR
set -eu
build=$1 bindir=$2 datadir=$3 mandir=$4 sources=$5 libdir=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
echec() { echo "installation: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; echec "cmake --install a échoué"; }

desktop=$prefix/$datadir/applications/tavorin.desktop
metainfo=$prefix/$datadir/metainfo/fr.tavorin.Tavorin.metainfo.xml
man=$prefix/$mandir/man1/tavorin.1
programme=$prefix/$bindir/tavorin
modeles=$prefix/$datadir/tavorin/Modèles
for f in "$programme" "$desktop" "$metainfo" "$man" "$modeles/Remarques.txt" \
         "$prefix/$datadir/icons/hicolor/scalable/apps/tavorin.svg" \
         "$prefix/$datadir/icons/hicolor/48x48/apps/tavorin.png" \
         "$prefix/$datadir/icons/hicolor/256x256/apps/tavorin.png"; do
    [ -f "$f" ] || echec "${f#$prefix/} n'est pas installé"
done
[ -x "$programme" ] || echec "le programme n'est pas exécutable"
# The charts are a module loaded when first shown: installed in the library
# folder, and the program itself does not need the charts library to start.
module=$prefix/$libdir/tavorin/tavorin-graphiques.so
[ -f "$module" ] || echec "${module#$prefix/} n'est pas installé"
[ ! -e "$prefix/$bindir/tavorin-graphiques.so" ] || echec "le module des graphiques est installé dans $bindir"
if command -v readelf >/dev/null; then
    ! readelf -d "$programme" | grep -q 'NEEDED.*libQt6Charts' || echec "le programme installé lie la bibliothèque des graphiques"
    readelf -d "$module" | grep -q 'NEEDED.*libQt6Charts' || echec "le module des graphiques ne lie pas la bibliothèque des graphiques"
fi
[ ! -e "$prefix/Modèles" ] || echec "des modèles sont installés à la racine du préfixe"

# The desktop entry and the metadata, as the desktop's own tools read them.
sortie=$(desktop-file-validate "$desktop" 2>&1) || echec "desktop-file-validate : $sortie"
[ -z "$sortie" ] || echec "desktop-file-validate : $sortie"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 \
    || { cat "$tmp/appstream.log" >&2; echec "appstreamcli validate a échoué"; }
# The entry starts the installed program with the installed icon, and the
# metadata name the entry.
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/$bindir/$exec" ] || echec "Exec=$exec n'est pas le programme installé"
icone=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/$datadir/icons/hicolor/scalable/apps/$icone.svg" ] || echec "Icon=$icone n'est pas installée"
grep -q '<launchable type="desktop-id">tavorin.desktop</launchable>' "$metainfo" \
    || echec "les métadonnées ne désignent pas tavorin.desktop"
# A PNG gives its width and height, big-endian, at bytes 16 to 23.
for taille in 48 256; do
    png=$prefix/$datadir/icons/hicolor/${taille}x$taille/apps/tavorin.png
    dimensions=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$dimensions" = "${taille}x$taille" ] || echec "l'icône ${taille}x$taille mesure $dimensions"
done

# --version gives the newest release of the metadata, then the update number.
version=$("$programme" --version)
publiee=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
case "$version" in "Tavorin $publiee ("*")") true ;; *) false ;; esac || echec "--version dit \"$version\", les métadonnées \"$publiee\""

# --help, on the standard output with status 0, and the manual page name
# the same options.
"$programme" --help >"$tmp/aide.txt" 2>"$tmp/aide.err" || echec "--help ne rend pas 0"
[ ! -s "$tmp/aide.err" ] || echec "--help écrit sur la sortie d'erreur"
groff -k -man -z -ww -Tutf8 "$man" 2>"$tmp/man.err" || echec "groff refuse la page de manuel"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; echec "la page de manuel donne des avertissements"; }
groff -k -man -Tutf8 -P-cbou "$man" 2>/dev/null >"$tmp/man.txt"
for mot in $(grep -o -e '--[a-z]*' -e '^  [a-z]\{4,\}' "$tmp/aide.txt" | tr -d ' ' | sort -u); do
    grep -q -e "$mot" "$tmp/man.txt" || echec "la page de manuel ne parle pas de $mot"
done

# Every command main.cpp runs is in the help.
verbes=$(sed -n 's/.*args\.value(0) == QLatin1String("\([a-z]*\)").*/\1/p' "$sources/src/main.cpp")
[ -n "$verbes" ] || echec "aucune commande trouvée dans src/main.cpp"
for verbe in $verbes; do
    grep -q "^  $verbe " "$tmp/aide.txt" || echec "--help ne parle pas de la commande $verbe"
done

# A wrong option: the usage on the standard error, status 2.
set +e
"$programme" --inconnue >"$tmp/faux.out" 2>"$tmp/faux.err"
code=$?
set -e
[ "$code" -eq 2 ] || echec "une option inconnue rend $code au lieu de 2"
grep -q "^usage : tavorin" "$tmp/faux.err" || echec "une option inconnue ne donne pas l'usage"
[ ! -s "$tmp/faux.out" ] || echec "une option inconnue écrit sur la sortie standard"

# Started from the installation on a new data folder, the program gives it
# the installed models.
mkdir "$tmp/maison"
HOME=$tmp/maison XDG_DATA_HOME=$tmp/maison/data XDG_CONFIG_HOME=$tmp/maison/config \
    "$programme" --data "$tmp/donnees" --capture "$tmp/capture.png" >"$tmp/lance.log" 2>&1 \
    || { cat "$tmp/lance.log" >&2; echec "le programme installé ne démarre pas"; }
[ -s "$tmp/capture.png" ] || echec "le programme installé n'a rien dessiné"
for f in "$modeles"/*; do
    cmp -s "$f" "$tmp/donnees/Modèles/$(basename "$f")" || echec "le modèle $(basename "$f") n'a pas été copié depuis l'installation"
done
# The archive library is not linked but loaded when an archive is made:
# the installed program still makes one and reads it back.
if readelf -d "$programme" | grep -q 'NEEDED.*libzip'; then
    echec "le programme est lié à la bibliothèque des archives au lieu de la charger à la demande"
fi
mkdir "$tmp/sauvegardes"
"$programme" backup --data "$tmp/donnees" "$tmp/sauvegardes" >"$tmp/backup.json" 2>"$tmp/backup.err" \
    || { cat "$tmp/backup.err" >&2; echec "le programme installé ne fait pas d'archive"; }
archive=$(sed -n 's/.*"archive": "\(.*\)".*/\1/p' "$tmp/backup.json")
[ -s "$archive" ] || echec "l'archive annoncée n'existe pas"
"$programme" check-archive "$archive" >"$tmp/examen.json" 2>"$tmp/examen.err" \
    || { cat "$tmp/examen.err" >&2; echec "le programme installé ne relit pas son archive"; }
grep -q '"refus": null' "$tmp/examen.json" || echec "l'archive relue est refusée"
echo "installation: tout est en place"
