#!/usr/bin/env bash
# Checks the phone library built against the stand-in sysroot: every library it needs is one that
# Android guarantees to an app (in the stand-in's names, mapped below; docs/ANDROID.md), and it
# exports exactly JNI_OnLoad and the natives that the host's Java classes declare.
#     bash tests/android/check-library.sh LIBRARY JAVA_SOURCE_DIR
set -euo pipefail
library=$1
java_sources=$2

# The stand-in's name of each library, and the Android library it stands for.
declare -A android_name=(
    [libc.so.6]=libc.so [libm.so.6]=libm.so [libdl.so.2]=libdl.so [libz.so.1]=libz.so
    [liblog.so.0]=liblog.so [libEGL.so.1]=libEGL.so [libGLESv2.so.2]=libGLESv2.so
    [libandroid.so]=libandroid.so [libOpenSLES.so]=libOpenSLES.so [libaaudio.so]=libaaudio.so
    [libstdc++.so.6]=libc++_shared.so
)

status=0
needed=$(readelf -d -W "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
    echo "no NEEDED entry read from $library" >&2
    exit 1
fi
for name in $needed; do
    if [ -z "${android_name[$name]:-}" ]; then
        echo "NEEDED $name: not a library Android guarantees to an app" >&2
        status=1
    else
        echo "NEEDED $name (on the phone: ${android_name[$name]})"
    fi
done

# Every defined symbol of the dynamic table that is not local.
exported=$(readelf --dyn-syms -W "$library" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" { sub(/@.*/, "", $8); print $8 }' | sort)
# JNI_OnLoad and, for each native method of the Java classes, its JNI name (no overloads, no
# underscores in the names: the short form).
expected=$( (
    echo JNI_OnLoad
    grep -rl --include='*.java' 'static native ' "$java_sources" | while read -r source; do
        class=${source#"$java_sources"/}
        class=${class%.java}
        sed -n 's/^ *\(public \|protected \|private \)\{0,1\}static native [^(]* \([A-Za-z0-9]*\)(.*/\2/p' "$source" |
            while read -r method; do
            echo "Java_${class//\//_}_$method"
        done
    done
) | sort)
if [ "$exported" != "$expected" ]; then
    echo "exports differ from JNI_OnLoad and the natives (< exported, > expected):" >&2
    diff <(echo "$exported") <(echo "$expected") >&2 || true
    status=1
else
    echo "exports: $(echo "$expected" | wc -l) symbols, JNI_OnLoad and the natives"
fi
exit "$status"
