#!/usr/bin/env bash
# Installs the built plug-ins where DAWs look for them, or removes them again.
#   ./scripts/install.sh                  VST3, LV2 and Standalone into ~/.vst3, ~/.lv2 and ~/.local/bin
#                                         (as root: /usr/local/lib/vst3, /usr/local/lib/lv2, /usr/local/bin)
#   ./scripts/install.sh --prefix DIR     into DIR/lib/vst3, DIR/lib/lv2 and DIR/bin
#   ./scripts/install.sh --uninstall      removes them again (with --prefix DIR: from under DIR)
#   --build-dir DIR                       the Release build to install (default: build, which run.sh and
#                                         test.sh make)
set -euo pipefail

usage() { sed -n '2,8p' "$0" | cut -c3-; }
fail() {
    echo "install: $*" >&2
    exit 1
}

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$source_dir/build
prefix=
uninstall=0

while (($#)); do
    case "$1" in
        --prefix | --build-dir)
            if [ $# -lt 2 ] || [ -z "$2" ]; then fail "$1 needs a folder"; fi
            # Relative to where the command was given.
            folder=$(realpath -m -- "$2")
            if [ "$1" = --prefix ]; then prefix=$folder; else build_dir=$folder; fi
            shift 2
            ;;
        --uninstall)
            uninstall=1
            shift
            ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            usage >&2
            fail "unknown argument '$1'"
            ;;
    esac
done

if [ -n "$prefix" ]; then
    vst3_dir=$prefix/lib/vst3 lv2_dir=$prefix/lib/lv2 bin_dir=$prefix/bin
elif [ "$(id -u)" -eq 0 ]; then
    vst3_dir=/usr/local/lib/vst3 lv2_dir=/usr/local/lib/lv2 bin_dir=/usr/local/bin
else
    [ -n "${HOME:-}" ] || fail "HOME is not set; give --prefix"
    vst3_dir=$HOME/.vst3 lv2_dir=$HOME/.lv2 bin_dir=$HOME/.local/bin
fi

vst3=$vst3_dir/SubravaBassBooster.vst3
lv2=$lv2_dir/SubravaBassBooster.lv2
app=$bin_dir/subrava-bass-booster

if ((uninstall)); then
    for item in "$vst3" "$lv2" "$app"; do
        if [ -e "$item" ]; then
            rm -rf -- "$item"
            echo "removed $item"
        fi
    done
    exit 0
fi

built=$build_dir/SubravaBassBooster_artefacts/Release
for item in "$built/VST3/SubravaBassBooster.vst3" "$built/LV2/SubravaBassBooster.lv2" "$built/Standalone/SubravaBassBooster"; do
    [ -e "$item" ] || fail "$item is missing: build first (./scripts/run.sh)"
done

# Each item is copied beside its place and then moved in, so a failed copy leaves the old one whole.
put() {
    local from=$1 to=$2
    mkdir -p -- "$(dirname "$to")"
    rm -rf -- "$to.installing"
    cp -R -- "$from" "$to.installing"
    rm -rf -- "$to"
    mv -- "$to.installing" "$to"
    echo "installed $to"
}

put "$built/VST3/SubravaBassBooster.vst3" "$vst3"
put "$built/LV2/SubravaBassBooster.lv2" "$lv2"
put "$built/Standalone/SubravaBassBooster" "$app"

case ":${PATH:-}:" in
    *":$bin_dir:"*) ;;
    *) echo "note: $bin_dir is not on your PATH; start the Standalone as $app" ;;
esac
