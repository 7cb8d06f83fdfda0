#!/usr/bin/env bash
# Cross-builds the viewer for 64-bit Windows with MinGW-w64 and leaves
# build-windows/handview.exe: one program that runs alone (freeglut and the
# MinGW runtime linked in statically; only Windows' own DLLs are needed),
# with its icon, version information and manifest; beside it the portable
# zip and the 64-bit installer, handview-VERSION-win64.zip and .exe.
#
# freeglut comes from Debian's own source package of the version the Linux
# build uses, fetched with apt-get source through the machine's configured
# Debian archives (apt checks it against their signed indices) and built
# with its own CMake inside build-windows/. Where an archive serves that
# version's upstream tarball but not Debian's packaging of it, the tarball,
# checked the same way, is built as it is. apt runs with a private source
# list, lists and cache in build-windows/apt/, made from the machine's own
# entries: the machine's apt configuration is left as it is.
#
# As root it installs the Debian packages it needs; as any other user it
# names the missing ones and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out=$top/build-windows
. scripts/packages.sh

packages=(
    cmake make g++-mingw-w64-x86-64  # the cross-build
    freeglut3-dev                     # the Linux freeglut, whose version the Windows one matches
    dpkg-dev                          # dpkg-source, which unpacks the source package
    nsis                              # makensis, for the installer
)
need_packages "The Windows build" "${packages[@]}"

# The Linux build's freeglut: its source package and version.
glut_source=$(dpkg-query -W -f='${source:Package}' libglut-dev)
glut_version=$(dpkg-query -W -f='${source:Version}' libglut-dev)
upstream=${glut_version%-*}
upstream=${upstream#*:}
glut_tree=$out/freeglut-source/$glut_source-$upstream
glut_prefix=$out/freeglut

if [ ! -f "$glut_prefix/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake" ]; then
    if [ ! -f "$glut_tree/CMakeLists.txt" ]; then
        # Source entries for each of the machine's binary ones: same archives, suites, components and keys.
        apt_dir=$out/apt
        rm -rf "$apt_dir"
        mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
        source_list='' source_parts=''
        eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
        : >"$apt_dir/sources.list"
        for list in "$source_list" "$source_parts"/*.list; do
            [ -f "$list" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$list" >>"$apt_dir/sources.list"
        done
        for sources in "$source_parts"/*.sources; do
            [ -f "$sources" ] || continue
            # deb822 stanzas: those that list "deb" among their Types, as deb-src only.
            awk 'BEGIN { RS = ""; ORS = "\n\n"; FS = "\n" }
                 {
                     keep = 0; out = ""
                     for (i = 1; i <= NF; i++) {
                         line = $i
                         if (line ~ /^Types:/) {
                             if (line ~ /[: ]deb( |$)/) keep = 1
                             line = "Types: deb-src"
                         }
                         if (line ~ /^Enabled:[[:space:]]*no/) keep = 0
                         out = out line "\n"
                     }
                     if (keep) printf "%s\n", out
                 }' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
        done
        apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
        echo "== fetching Debian's source of $glut_source $glut_version"
        apt-get "${apt_options[@]}" update
        rm -rf "$out/freeglut-source"
        mkdir -p "$out/freeglut-source"
        if ! (cd "$out/freeglut-source" && apt-get "${apt_options[@]}" source "$glut_source=$glut_version"); then
            # Some archives serve the upstream tarball but not Debian's packaging of it.
            # apt has checked what it fetched against the signed source index; the
            # tarball's hash is read off that index once more before it is used.
            orig=$(apt-get "${apt_options[@]}" source --print-uris "$glut_source=$glut_version" |
                awk -v name="${glut_source}_$upstream.orig.tar." 'index($2, name) == 1 { print $2, $4 }')
            read -r orig_file orig_hash <<<"$orig" || true
            case ${orig_hash:-} in
                SHA512:*) sum=sha512sum ;;
                SHA256:*) sum=sha256sum ;;
                *) echo "no upstream tarball of $glut_source $glut_version in the source index" >&2; exit 1 ;;
            esac
            if [ ! -f "$out/freeglut-source/$orig_file" ] ||
                ! echo "${orig_hash#*:}  $out/freeglut-source/$orig_file" | "$sum" --check --quiet; then
                echo "Debian's source of $glut_source $glut_version could not be fetched, nor its upstream tarball" >&2
                exit 1
            fi
            echo "== Debian's packaging of $glut_source $glut_version is not served here: building from its"
            echo "   upstream tarball $orig_file, checked by apt against the signed source index, without Debian's patches"
            mkdir -p "$glut_tree"
            tar -xf "$out/freeglut-source/$orig_file" -C "$glut_tree" --strip-components=1
        fi
    fi
    echo "== building freeglut $upstream for Windows"
    log=$out/freeglut-build.log
    if ! { cmake -S "$glut_tree" -B "$out/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$glut_prefix" \
        -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
        -DFREEGLUT_REPLACE_GLUT=ON &&
        cmake --build "$out/freeglut-build" -j"$(nproc)" &&
        cmake --install "$out/freeglut-build"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "building freeglut failed (the log above is also in $log)" >&2
        exit 1
    fi
fi

echo "== building handview.exe"
# The windows preset: the toolchain file, Release, and the freeglut just built.
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
echo "built $out/handview.exe"
echo "== packaging it: a portable zip and a 64-bit installer"
(cd "$out" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
echo "built $out/handview-$(project_version .)-win64.{zip,exe}"
