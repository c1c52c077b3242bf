#!/usr/bin/env bash
# Checks the built plug-ins as another Linux machine would meet them.
#   bundle-check.sh libraries FILE...   every FILE loads with nothing but the C/C++ runtime, the image and
#                                       font libraries and (the Standalone) ALSA: Rubber Band and FFTW are
#                                       inside the plug-in, and no library is missing.
#   bundle-check.sh turtle DIR          the LV2 description in DIR has no empty address (<>), which hosts
#                                       would show as the path of the file itself.
#   bundle-check.sh symbols FILE NAME...  FILE's dynamic symbol table defines exactly the NAMEs (its
#                                       format's entry points) and no GNU unique symbol, which would keep
#                                       a host from unloading it.
set -euo pipefail

allowed='^(linux-vdso\.so|/?.*ld-linux[-a-z0-9_]*\.so|lib(c|m|dl|rt|pthread|stdc\+\+|gcc_s)\.so|lib(png16|jpeg|freetype|z|bz2|brotlidec|brotlicommon)\.so|libasound\.so)'
status=0

case "${1:-}" in
    libraries)
        shift
        for file in "$@"; do
            listing=$(ldd "$file") || { echo "FAIL $file: ldd cannot read it" >&2; status=1; continue; }
            failed=0

            while read -r name rest; do
                [ -n "$name" ] || continue
                if [[ "$rest" == *"not found"* ]]; then
                    echo "FAIL $file: $name is missing" >&2
                    failed=1
                elif ! [[ "$name" =~ $allowed ]]; then
                    echo "FAIL $file: needs $name" >&2
                    failed=1
                fi
            done <<< "$listing"

            if [ $failed -eq 0 ]; then
                echo "ok   $file: $(awk '{print $1}' <<< "$listing" | tr '\n' ' ')"
            else
                status=1
            fi
        done
        ;;
    turtle)
        for file in "$2"/*.ttl; do
            if [ ! -f "$file" ]; then
                echo "FAIL $2: no .ttl files" >&2
                status=1
            elif grep -n '<>' "$file" >&2; then
                echo "FAIL $file: empty address" >&2
                status=1
            else
                echo "ok   $file"
            fi
        done
        ;;
    symbols)
        file=$2
        shift 2
        # Defined symbols that are not local: GLOBAL, WEAK or UNIQUE (which older readelf shows as
        # "<OS specific>: 10").
        defined=$(readelf --dyn-syms -W "$file" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" {
            bind = $5; if (bind == "<OS") { bind = "UNIQUE"; name = $10 } else { name = $8 }
            print bind, name }')
        expected=$(printf '%s\n' "$@" | sort)
        exported=$(awk '{ print $2 }' <<< "$defined" | sort)

        if grep -q '^UNIQUE ' <<< "$defined"; then
            echo "FAIL $file: GNU unique symbols:" >&2
            grep '^UNIQUE ' <<< "$defined" >&2
            status=1
        fi

        if [ "$exported" != "$expected" ]; then
            echo "FAIL $file exports:" >&2
            diff <(echo "$expected") <(echo "$exported") | c++filt >&2 || true
            status=1
        fi

        [ $status -eq 0 ] && echo "ok   $file: $(echo $exported)"
        ;;
    *)
        echo "usage: $0 libraries FILE... | turtle DIR | symbols FILE NAME..." >&2
        exit 2
        ;;
esac

exit $status
