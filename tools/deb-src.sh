#!/usr/bin/env bash
# Makes Debian's source packages reachable to `apt-get source`, which the libraries built from
# Debian's sources need (tools/third-party.sh). When apt finds no source package, this writes a
# deb-src entry for each of the machine's own deb entries of the archives its C library comes from:
# every archive of the same origin, the security and update suites included, so the sources carry
# the fixes the machine's binaries have (their URIs, suites, components and keyring, as
# /etc/apt/sources.list and /etc/apt/sources.list.d/ give them), and updates the package lists.
# Does nothing when source packages are found through entries of the machine's own; an entry file
# this script wrote before is written again when the machine's entries give another.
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

if [ "$print_only" -eq 0 ] && [ ! -f "$source_list" ] &&
    apt-get source --print-uris "$probe_source" >/dev/null 2>&1; then
    exit 0
fi

# Every archive of the package lists as "URI<tab>origin", one a line.
archive_origins() {
    apt-cache policy | awk '
        $NF == "Packages" && $1 ~ /^[0-9]+$/ { uri = $2; sub(/\/$/, "", uri); next }
        uri != "" && $1 == "release" {
            origin = ""
            n = split($2, fields, ",")
            for (k = 1; k <= n; k++) { if (fields[k] ~ /^o=/) { origin = substr(fields[k], 3) } }
            if (origin != "") { printf "%s\t%s\n", uri, origin }
            uri = ""
        }' | sort -u
}

# The archives of the origin the machine takes its C library from, one URI a line: a suite that
# holds no newer C library (security, updates) is one of them as much as the release itself.
serving_uris() {
    local libc_uris origins
    libc_uris=$(apt-cache policy "$probe_binary" |
        awk '$NF == "Packages" && $1 ~ /^[0-9]+$/ { sub(/\/$/, "", $2); print $2 }' | sort -u)
    origins=$(archive_origins | awk -F '\t' 'NR == FNR { libc[$1] = 1; next } ($1 in libc) { print $2 }' \
        <(printf '%s\n' "$libc_uris") - | sort -u)
    archive_origins | awk -F '\t' 'NR == FNR { wanted[$1] = 1; next } ($2 in wanted) { print $1 }' \
        <(printf '%s\n' "$origins") - | sort -u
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
if [ -f "$source_list" ] && [ "$(cat "$source_list")" = "$entries" ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Writing $source_list for the source packages of the machine's own archives" >&2
printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
