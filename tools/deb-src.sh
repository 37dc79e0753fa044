#!/usr/bin/env bash
# Makes Debian's source packages reachable to `apt-get source`, which the libraries built from
# Debian's sources need (tools/third-party.sh). When apt finds no source package, this writes a
# deb-src entry for each of the machine's own deb entries that serves its C library (their URIs,
# suites, components and keyring, as /etc/apt/sources.list and /etc/apt/sources.list.d/ give them)
# and updates the package lists. Does nothing when source packages are found already.
#     bash tools/deb-src.sh [--print]   --print: only print the entries it would write
set -euo pipefail

source_list=/etc/apt/sources.list.d/minigames-deb-src.sources
probe_source=zlib       # a source package every Debian archive has
probe_binary=libc6      # a binary package every Debian machine has

print_only=0
if [ "${1:-}" = "--print" ]; then
    print_only=1
elif [ $# -gt 0 ]; then
    echo "usage: bash tools/deb-src.sh [--print]" >&2
    exit 2
fi

if [ "$print_only" -eq 0 ] && apt-get source --print-uris "$probe_source" >/dev/null 2>&1; then
    exit 0
fi

# The archives the machine takes its binary packages from, one URI a line.
serving_uris() {
    apt-cache policy "$probe_binary" | awk '$NF == "Packages" && $1 ~ /^[0-9]+$/ { sub(/\/$/, "", $2); print $2 }' |
        sort -u
}

# Every deb entry of the machine's configuration as one tab-separated line:
# URIs, suites, components, keyring (the Signed-By value, continuation lines joined by \n).
deb_entries() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '
            /^[ \t]*deb[ \t]/ {
                keyring = ""; i = 2
                if ($2 ~ /^\[/) {
                    for (; i <= NF; i++) {
                        option = $i; gsub(/[][]/, "", option)
                        if (option ~ /^signed-by=/) { keyring = substr(option, 11) }
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                uri = $i; suite = $(i + 1); components = ""
                for (j = i + 2; j <= NF && $j !~ /^#/; j++) { components = components (components ? " " : "") $j }
                printf "%s\t%s\t%s\t%s\n", uri, suite, components, keyring
            }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                    n = split(uris, list, " ")
                    for (k = 1; k <= n; k++) { printf "%s\t%s\t%s\t%s\n", list[k], suites, components, keyring }
                }
                types = uris = suites = components = keyring = enabled = field = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^[ \t]/ {
                if (field == "signed-by") { line = $0; sub(/^[ \t]/, "", line); keyring = keyring "\\n" line }
                next
            }
            {
                field = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1); sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
                if (field == "types") types = value
                else if (field == "uris") uris = value
                else if (field == "suites") suites = value
                else if (field == "components") components = value
                else if (field == "signed-by") keyring = value
                else if (field == "enabled") enabled = tolower(value)
            }
            END { flush() }' "$file"
    done
}

entries=$(
    serving=$(serving_uris)
    deb_entries | while IFS=$'\t' read -r uris suites components keyring; do
        if grep -qxF "${uris%/}" <<<"$serving"; then
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\n' "$uris" "$suites"
            [ -z "$components" ] || printf 'Components: %s\n' "$components"
            [ -z "$keyring" ] || printf 'Signed-By: %b\n' "$keyring"
            printf '\n'
        fi
    done
)
if [ -z "$entries" ]; then
    echo "deb-src: no apt entry of this machine serves $probe_binary; add a deb-src entry by hand" >&2
    exit 1
fi
if [ "$print_only" -eq 1 ]; then
    printf '%s\n' "$entries"
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Adding $source_list for the source packages of the machine's own archives" >&2
printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
