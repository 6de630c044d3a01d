#!/usr/bin/env bash
# Builds the game for 64-bit Windows on Debian 12 (as root, or with sudo), and packs it
# into build-windows/tesmar-<version>-windows-x64.zip.
#
# Debian ships no MinGW builds of SFML's dependencies, so SFML 2.5 and FreeType, Ogg,
# Vorbis, FLAC and OpenAL Soft are built here from Debian's own source packages: their
# origin is traceable through Debian's signed indexes, and they carry Debian's patches.
# That takes about ten minutes on two cores, so the result is kept in a cache folder
# whose name is a hash of this script, the toolchain file and the source versions:
# change any of them and the libraries are built afresh.
#
# Everything but OpenAL Soft is linked into tesmar.exe; OpenAL Soft (LGPL) ships as the
# one DLL beside it, so a player can swap it.
#
# Environment:
#   TESMAR_WINDOWS_OUT   build folder (default: build-windows in the repository)
#   TESMAR_WINDOWS_DEPS  where the libraries are built (default: $TESMAR_WINDOWS_OUT/deps-<key>)
#   SOURCE_DATE_EPOCH    timestamp of the zip's entries (default: the last commit's)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${TESMAR_WINDOWS_OUT:-$root/build-windows}
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
jobs=$(nproc)

# Debian 12's source packages, built as Debian ships them (patches applied).
bookworm_sources=(libsfml freetype libogg libvorbis flac)
# The game is written against SFML 2.5; a later series would not build it unchanged.
sfml_series=2.5.
# Bookworm's OpenAL Soft (1.19.1) is in its index, but its tarball is not served here.
# The nearest release that is: the upstream tarball of trixie's source package. It comes
# without Debian's packaging, so its checksum is pinned: a change fails loudly.
openal_package="openal-soft"
openal_version=1:1.24.2-1
openal_tarball="openal-soft_1.24.2.orig.tar.gz"
openal_sha256=7efd383d70508587fbc146e4c508771a2235a5fc8ae05bf6fe721c20a348bd7c

# Messages go to stderr: stdout carries the zip's path alone, for the caller.
log() { printf 'windows-build: %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    # dpkg-dev unpacks source packages; python3-pil makes the icon, and Python packs the
    # zip; git gives the last commit's time for the zip's entries. The game itself needs
    # MinGW's zlib (Debian ships that one) and stb_image's header, which serves any target.
    bash "$root/tools/ensure-packages.sh" g++-mingw-w64-x86-64-posix cmake make dpkg-dev \
        python3 python3-pil git ca-certificates libz-mingw-w64-dev libstb-dev
}

# The machine's own Debian mirror, as its bookworm entries name it, for source packages
# too. Only the Debian entries are copied: other repositories have no sources to give.
add_source_lines() {
    if [ -n "$(apt-cache showsrc libsfml 2>/dev/null)" ]; then
        return
    fi
    log "adding deb-src entries for bookworm"
    local list=/etc/apt/sources.list.d/tesmar-deb-src.sources
    {
        local file
        for file in /etc/apt/sources.list.d/*.sources; do
            if [ ! -e "$file" ] || [ "$file" = "$list" ]; then
                continue
            fi
            awk 'BEGIN { RS = ""; ORS = "\n" }
                 /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)Suites:[^\n]*bookworm/ &&
                 /(^|\n)Signed-By:[^\n]*debian-archive-keyring/ {
                     n = split($0, lines, "\n")
                     for (i = 1; i <= n; i++) {
                         if (lines[i] ~ /^#/) continue
                         if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
                         print lines[i]
                     }
                     print ""
                 }' "$file"
        done
    } | as_root tee "$list.new" >/dev/null
    # The classic one-line format, for machines set up that way.
    local lines
    lines=$(sed -n 's/^deb\([[:space:]].*debian.*bookworm.*\)$/deb-src\1/p' /etc/apt/sources.list 2>/dev/null || true)
    if [ -n "$lines" ]; then
        echo "$lines" | as_root tee "${list%.sources}.list" >/dev/null
    fi
    as_root mv "$list.new" "$list"
    as_root apt-get update -qq
    if [ -z "$(apt-cache showsrc libsfml 2>/dev/null)" ]; then
        log "no Debian source entries could be added (see $list)"
        exit 1
    fi
}

# The version apt would fetch of each bookworm source package, from the name of its .dsc.
resolve_versions() {
    versions=()
    local package dsc
    for package in "${bookworm_sources[@]}"; do
        dsc=$(apt-get source --print-uris -qq "$package" | awk '$2 ~ /\.dsc$/ { print $2 }')
        [ -n "$dsc" ] || { log "apt knows no source package $package"; exit 1; }
        versions+=("$package=$(basename "${dsc#"${package}"_}" .dsc)")
    done
    case "${versions[0]}" in
    libsfml="$sfml_series"*) ;;
    *) log "expected SFML $sfml_series*, apt offers ${versions[0]}"; exit 1 ;;
    esac
    versions+=("$openal_package=$openal_version")
}

# The cache folder's name: the hash of what decides the libraries' bytes.
dependency_key() {
    {
        cat "$root/tools/windows-build.sh" "$toolchain"
        printf '%s\n' "${versions[@]}"
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c1-16
}

# apt with an index of trixie's sources of its own, under the build folder, so the
# machine's apt setup stays bookworm's alone.
apt_trixie() {
    local state=$out/apt-trixie
    apt-get -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" \
        -o APT::Sandbox::User=root "$@"
}

fetch_openal_source() {
    local tarball=$out/downloads/$openal_tarball
    if [ -f "$tarball" ] && echo "$openal_sha256  $tarball" | sha256sum -c --quiet 2>/dev/null; then
        return
    fi
    local state=$out/apt-trixie archive uri
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$out/downloads"
    # Bookworm's own entries name the mirror; the archive root is what precedes pool/.
    archive=$(apt-get source --print-uris -qq libsfml | grep -o "'[^']*/pool/" | head -n 1)
    archive=${archive#\'}
    archive=${archive%/pool/}
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive trixie main" \
        >"$state/sources.list"
    apt_trixie update -qq >&2
    uri=$(apt_trixie source --print-uris -qq "$openal_package=$openal_version" |
        grep -o "'[^']*/$openal_tarball'" | tr -d "'")
    [ -n "$uri" ] || { log "trixie's index names no $openal_tarball"; exit 1; }
    # apt's own downloader, which refuses a file whose checksum is not the pinned one.
    /usr/lib/apt/apt-helper -o APT::Sandbox::User=root \
        download-file "$uri" "$tarball" "SHA256:$openal_sha256" >&2
}

fetch_sources() {
    log "fetching Debian source packages: ${versions[*]}"
    mkdir -p "$work"
    local entry
    for entry in "${versions[@]:0:${#bookworm_sources[@]}}"; do
        # apt checks every file against the signed index; dpkg-source applies the patches.
        (cd "$work" && apt-get -o APT::Sandbox::User=root source -qq "$entry" >&2) || true
        [ -d "$(source_dir "${entry%%=*}")" ] || { log "could not unpack $entry"; exit 1; }
    done
    fetch_openal_source
    rm -rf "$work/openal-soft-src"
    mkdir -p "$work/openal-soft-src"
    tar -xzf "$out/downloads/$openal_tarball" -C "$work/openal-soft-src" --strip-components=1
}

# Unpacked source folder of a package; apt names it <package>-<upstream version>.
source_dir() {
    if [ "$1" = "$openal_package" ]; then
        echo "$work/openal-soft-src"
        return
    fi
    local dir
    for dir in "$work/$1"-*/; do
        [ -d "$dir" ] && echo "${dir%/}" && return
    done
    echo "$work/$1-missing"
}

# Configures, builds and installs one library into the cache prefix, in Release mode,
# quietly unless it fails.
cmake_build() {
    local package=$1
    shift
    local build=$work/build-$package
    log "building $package"
    if ! nice cmake -S "$(source_dir "$package")" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTESMAR_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release "$@" >"$build.log" 2>&1 ||
        ! nice cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 ||
        ! cmake --install "$build" >>"$build.log" 2>&1; then
        tail -n 40 "$build.log" >&2
        log "building $package failed; the whole log is $build.log"
        exit 1
    fi
}

build_ogg() {
    cmake_build libogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
    cmake_build libvorbis -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
}

build_flac() {
    # MinGW's fortify and stack-protector code lives in libssp, which would then have to
    # be linked into the game as well; SFML reads FLAC files only, no Ogg-FLAC.
    cmake_build flac -DBUILD_SHARED_LIBS=OFF -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF \
        -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
        -DWITH_OGG=OFF -DWITH_FORTIFY_SOURCE=OFF -DWITH_STACK_PROTECTOR=OFF
}

build_freetype() {
    # SFML hands FreeType plain TTF files: no compressed fonts, PNG glyphs or shaping.
    cmake_build freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_openal() {
    # One self-contained DLL: the GCC runtime and winpthread are linked into it. It is
    # stripped as it is linked: strip would stamp the time of day into it afterwards.
    cmake_build "$openal_package" -DLIBTYPE=SHARED -DCMAKE_SHARED_LINKER_FLAGS_RELEASE=-s -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
        -DALSOFT_TESTS=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
        -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
        -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF \
        -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON
}

build_sfml() {
    local sfml
    sfml=$(source_dir libsfml)
    # The package config that a static SFML installs asks for "OpenGL32", where MinGW
    # ships libopengl32.a, and looks for OpenAL under names that miss MinGW's
    # libOpenAL32.dll.a: on a case-sensitive file system neither is found.
    sed -i -e 's/"OpenGL32"/"opengl32"/' \
        -e 's/SEARCH_NAMES "OpenAL" "openal" "openal32"/& "OpenAL32"/' \
        "$sfml/cmake/SFMLConfigDependencies.cmake.in"
    if ! grep -q '"opengl32"' "$sfml/cmake/SFMLConfigDependencies.cmake.in" ||
        ! grep -q '"openal32" "OpenAL32"' "$sfml/cmake/SFMLConfigDependencies.cmake.in"; then
        log "SFML's SFMLConfigDependencies.cmake.in changed; revisit its fix"
        exit 1
    fi
    # Debian's source leaves out SFML's bundled Windows libraries: use the ones above.
    cmake_build libsfml -DBUILD_SHARED_LIBS=OFF -DSFML_USE_SYSTEM_DEPS=ON \
        -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF \
        -DOPENAL_LIBRARY="$prefix/lib/libOpenAL32.dll.a" -DOPENAL_INCLUDE_DIR="$prefix/include/AL"
}

# The licence of each library that ends up in the zip, and where its source is.
collect_licences() {
    local licences=$prefix/licenses
    mkdir -p "$licences"
    cp "$(source_dir libsfml)/license.md" "$licences/SFML.txt"
    cp "$(source_dir freetype)/docs/FTL.TXT" "$licences/FreeType-FTL.txt"
    cp "$(source_dir libogg)/COPYING" "$licences/Ogg.txt"
    cp "$(source_dir libvorbis)/COPYING" "$licences/Vorbis.txt"
    cp "$(source_dir flac)/COPYING.Xiph" "$licences/FLAC.txt"
    local openal
    openal=$(source_dir "$openal_package")
    cp "$openal/COPYING" "$licences/OpenAL-Soft-LGPL.txt"
    cp "$openal/BSD-3Clause" "$licences/OpenAL-Soft-BSD-3Clause.txt"
    cp "$openal/LICENSE-pffft" "$licences/OpenAL-Soft-pffft.txt"
    cp "$openal"/fmt-*/LICENSE "$licences/OpenAL-Soft-fmt.txt"
    # winpthread (and MinGW-w64's start-up code) is linked into the game and the DLL.
    cp /usr/share/doc/mingw-w64-common/copyright "$licences/MinGW-w64-runtime.txt"
    {
        echo "Where the libraries in this game come from"
        echo "=========================================="
        echo
        echo "Each was built from a Debian source package, for 64-bit Windows with"
        echo "Debian's MinGW-w64 GCC ($(x86_64-w64-mingw32-g++-posix --version | head -n 1))."
        echo
        local entry
        for entry in "${versions[@]:0:${#bookworm_sources[@]}}"; do
            echo "  ${entry%%=*} ${entry#*=} (Debian 12), linked into tesmar.exe"
        done
        echo
        echo "OpenAL32.dll is OpenAL Soft, licensed under the GNU LGPL version 2 or later"
        echo "(OpenAL-Soft-LGPL.txt). It was built without changes from the upstream"
        echo "tarball $openal_tarball of Debian's source package"
        echo "$openal_package $openal_version (Debian 13), sha256"
        echo "$openal_sha256."
        echo "That source package is its corresponding source; \"apt-get source"
        echo "$openal_package=$openal_version\" on Debian fetches it. The game loads the"
        echo "DLL at start-up, so a build of your own with the same interface can take"
        echo "its place."
    } >"$licences/SOURCES.txt"
}

build_dependencies() {
    if [ -f "$prefix/.complete" ]; then
        log "libraries already built: $prefix"
        return
    fi
    work=$out/deps-work-$key
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix"
    fetch_sources
    build_ogg
    build_vorbis
    build_flac
    build_freetype
    build_openal
    build_sfml
    collect_licences
    printf '%s\n' "${versions[@]}" >"$prefix/.complete"
    rm -rf "$work"
    log "libraries built: $prefix"
}

build_game() {
    game_build=$out/game
    stage=$out/stage
    log "building the game"
    cmake -S "$root" -B "$game_build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTESMAR_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DTESMAR_WERROR=ON >/dev/null
    nice cmake --build "$game_build" -j"$jobs" >&2
    rm -rf "$stage"
    cmake --install "$game_build" --prefix "$stage" >/dev/null
}

# A zip whose bytes depend only on its contents: sorted entries, one timestamp.
make_zip() {
    local version epoch folder
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game_build/CMakeCache.txt")
    folder=tesmar-$version-windows-x64
    zip_path=$out/$folder.zip
    epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
    python3 - "$stage" "$zip_path" "$folder" "$epoch" <<'PYTHON'
import os, sys, time, zipfile

stage, path, folder, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
# Zip times are local calendar times from 1980 on, with even seconds.
stamp = time.gmtime(max(epoch, 315532800))[:6]
files = sorted(os.path.relpath(os.path.join(d, f), stage)
               for d, _, names in os.walk(stage) for f in names)
with zipfile.ZipFile(path + ".new", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in files:
        info = zipfile.ZipInfo(folder + "/" + name.replace(os.sep, "/"), stamp)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(stage, name), "rb") as data:
            archive.writestr(info, data.read())
os.replace(path + ".new", path)
PYTHON
    log "packed $zip_path ($(du -k "$zip_path" | cut -f1) KiB)"
}

main() {
    install_packages
    add_source_lines
    resolve_versions
    key=$(dependency_key)
    prefix=${TESMAR_WINDOWS_DEPS:-$out/deps-$key}
    mkdir -p "$out"
    build_dependencies
    build_game
    make_zip
    echo "$zip_path"
}

main "$@"
