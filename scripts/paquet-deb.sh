#!/usr/bin/env bash
# Makes the Debian package from a build, installs it with apt-get, starts
# the installed program ("tavorin --version"), then removes the package and
# checks that nothing of it is left. Needs root (or sudo) for apt-get.
#   scripts/paquet-deb.sh [BUILD]      (BUILD: ./build by default)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# dpkg-shlibdeps (dpkg-dev) computes the dependencies, file finds the
# programs to look at.
for outil in dpkg-shlibdeps file; do
    command -v "$outil" >/dev/null || { echo "paquet-deb: $outil manque (apt-get install dpkg-dev file)" >&2; exit 1; }
done
if dpkg-query -W -f='${Status}' tavorin 2>/dev/null | grep -q 'install ok installed'; then
    echo "paquet-deb: un paquet tavorin est déjà installé ; le retirer d'abord (apt-get remove tavorin)" >&2
    exit 1
fi

cmake --build "$build" --target tavorin
rm -f "$build"/tavorin_*.deb
(cd "$build" && cpack -G DEB)
paquet=$(ls "$build"/tavorin_*.deb)
echo "paquet-deb: $paquet"
dpkg-deb --field "$paquet" Package Version Architecture Depends

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "$paquet"
retire() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -q tavorin >/dev/null || true; }
trap retire EXIT

version=$(tavorin --version)
echo "paquet-deb: tavorin --version -> $version"
attendu="Tavorin $(dpkg-deb --field "$paquet" Version)"
[ "$version" = "$attendu" ] || { echo "paquet-deb: attendu \"$attendu\"" >&2; exit 1; }
[ "$(command -v tavorin)" = /usr/bin/tavorin ] || { echo "paquet-deb: tavorin n'est pas dans /usr/bin" >&2; exit 1; }
# The charts module, in the library folder the build was configured with.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
module=/usr/${libdir:-lib}/tavorin/tavorin-graphiques.so
for f in /usr/share/applications/tavorin.desktop /usr/share/icons/hicolor/scalable/apps/tavorin.svg \
         /usr/share/metainfo/fr.tavorin.Tavorin.metainfo.xml /usr/share/man/man1/tavorin.1 \
         /usr/share/tavorin/Modèles/Remarques.txt "$module"; do
    [ -f "$f" ] || { echo "paquet-deb: $f n'est pas installé" >&2; exit 1; }
done

trap - EXIT
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -q tavorin
if dpkg-query -W -f='${Status}' tavorin 2>/dev/null | grep -q 'install ok installed'; then
    echo "paquet-deb: le paquet est resté installé" >&2
    exit 1
fi
for f in /usr/bin/tavorin /usr/share/tavorin /usr/share/applications/tavorin.desktop "$module"; do
    [ ! -e "$f" ] || { echo "paquet-deb: $f est resté après le retrait" >&2; exit 1; }
done
echo "paquet-deb: installé, lancé et retiré proprement"
