#!/usr/bin/env bash
# Packs the app as a phone would install it, with Debian's aapt2, zipalign and apksigner and the
# platform's framework-res.apk, and checks the result:
#   - the manifest and resources of android/app linked against the platform's resources, with the
#     package, version and SDK levels of android/gradle.properties and the network security config
#     made for the ad server;
#   - the generated asset tree under assets/ and the phone library under lib/x86_64/, all stored (the
#     library reads the assets in place, the audio player opens the sounds with openFd, and the phone
#     loads the library from the APK);
#   - page-aligned (zipalign -p), signed with a debug key made for this run and thrown away after it
#     (never on disk outside the run's scratch folder, never committed);
#   - verified (apksigner verify, zipalign -c), and `aapt dump badging` and the compiled manifest
#     checked for what a phone reads: package, SDK levels, launchable activity, OpenGL ES 2.0,
#     portrait, native code, the INTERNET permission, stored libraries, configChanges.
# Debian has no dex compiler and no android.jar, so the APK has no classes.dex: it checks the
# manifest, the packing, the alignment and the signing, and is NOT an installable app.
#
# bash tools/apk.sh [--assets DIR] [--library FILE] [--ad-server URL] [--out DIR]
#   --assets     the generated asset tree (default: build/release/assets, built first)
#   --library    the x86-64 game library to pack as lib/x86_64/libminigames.so (default: the phone
#                library of build/android-x86_64, which tools/android.sh builds; brought up to date
#                first)
#   --ad-server  the ad-configuration server (default: minigames.adServer of android/gradle.properties)
#   --out        where minigames.apk goes (default build/apk)
set -euo pipefail
cd "$(dirname "$0")/.."

assets=
library=
out=build/apk
ad_server_given=0
ad_server=

usage() {
    sed -n '/^# bash tools\/apk.sh/,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
    --assets) [ $# -ge 2 ] || usage; assets=$2; shift 2 ;;
    --library) [ $# -ge 2 ] || usage; library=$2; shift 2 ;;
    --ad-server) [ $# -ge 2 ] || usage; ad_server=$2; ad_server_given=1; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    *) usage ;;
    esac
done

fail() {
    echo "apk.sh: $*" >&2
    exit 1
}

bash tools/install-deps.sh aapt zipalign apksigner android-framework-res unzip
framework=/usr/share/android-framework-res/framework-res.apk

if [ -z "$assets" ]; then
    # The release build's tree, made (or brought up to date) first.
    cmake --preset release >/dev/null
    cmake --build --preset release --target assets >/dev/null
    assets=build/release/assets
fi
[ -d "$assets" ] || fail "no asset tree at $assets"
if [ -z "$library" ]; then
    if [ -f build/android-x86_64/build.ninja ]; then
        cmake --build build/android-x86_64 --target minigames_android >/dev/null
    else
        bash tools/android.sh --library-only
    fi
    library=build/android-x86_64/android/libminigames.so
fi
[ -f "$library" ] || fail "no library at $library"
# The phone loads the library from the APK for this ABI only: it has to be an x86-64 ELF library.
head -c 20 "$library" | od -An -tx1 | tr -d ' \n' | grep -q '^7f454c46020101.\{22\}3e00' ||
    fail "$library is not an x86-64 ELF file"

# android/gradle.properties: the values the Gradle build uses too.
setting() {
    local value
    value=$(sed -n "s/^minigames\.$1=//p" android/gradle.properties)
    [ -n "$value" ] || [ "$1" = adServer ] || fail "android/gradle.properties has no minigames.$1"
    printf '%s' "$value"
}
package=$(setting applicationId)
min_sdk=$(setting minSdk)
target_sdk=$(setting targetSdk)
version_code=$(setting versionCode)
version_name=$(setting versionName)
if [ "$ad_server_given" -eq 0 ]; then
    ad_server=$(setting adServer)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
apk="$out/minigames.apk"
rm -f "$apk"

# The manifest as the Gradle plugin's merger hands it to aapt2: with the package name added.
sed "s|^<manifest |<manifest package=\"$package\" |" android/app/src/main/AndroidManifest.xml >"$work/AndroidManifest.xml"
grep -q "package=\"$package\"" "$work/AndroidManifest.xml" || fail "the manifest has no <manifest line to name the package on"
cp -r android/app/src/main/res "$work/res"
mkdir -p "$work/res/xml"
bash android/app/network-security-config.sh "$ad_server" >"$work/res/xml/network_security_config.xml"

aapt2 compile --dir "$work/res" -o "$work/resources.zip"
# Everything stored: the library reads its assets from the APK in place, and the phone loads the
# library from it.
aapt2 link -o "$work/linked.apk" --manifest "$work/AndroidManifest.xml" -I "$framework" \
    --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
    --version-code "$version_code" --version-name "$version_name" \
    -A "$assets" --no-compress "$work/resources.zip"
mkdir -p "$work/lib/x86_64"
cp "$library" "$work/lib/x86_64/libminigames.so"
(cd "$work" && aapt add -0 "" linked.apk lib/x86_64/libminigames.so >/dev/null)
zipalign -p -f 4 "$work/linked.apk" "$work/aligned.apk"

# A debug key for this run only; its password is random and travels through the environment, never
# on a command line.
APK_KEY_PASSWORD=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
export APK_KEY_PASSWORD
keytool -genkeypair -keystore "$work/debug.p12" -storetype PKCS12 -storepass:env APK_KEY_PASSWORD \
    -alias debug -keyalg RSA -keysize 2048 -validity 365 -dname "CN=minigames debug" >/dev/null 2>&1
# Version 2 and 3 signatures: every phone from API level 24 checks them, so the JAR signature of
# older ones would only add files.
apksigner sign --ks "$work/debug.p12" --ks-pass env:APK_KEY_PASSWORD --ks-key-alias debug \
    --v1-signing-enabled false --v2-signing-enabled true --v3-signing-enabled true \
    --out "$apk" "$work/aligned.apk"
unset APK_KEY_PASSWORD
rm -f "$apk.idsig"

# The checks.
verified=$(apksigner verify --verbose --min-sdk-version "$min_sdk" "$apk") || fail "the signature does not verify"
grep -qx 'Verified using v2 scheme (APK Signature Scheme v2): true' <<<"$verified" ||
    fail "no verified v2 signature: $verified"
zipalign -c -p 4 "$apk" || fail "$apk is not aligned"
badging=$(aapt dump badging "$apk")
# A line of the badging exactly, or one that starts so when the expected text ends in a space.
expect_badging() {
    local line
    while IFS= read -r line; do
        if [ "$line" = "$1" ] || { [ "${1% }" != "$1" ] && [ "${line#"$1"}" != "$line" ]; }; then
            return 0
        fi
    done <<<"$badging"
    fail "badging lacks: $1"$'\n'"$badging"
}
expect_badging "package: name='$package' versionCode='$version_code' versionName='$version_name' "
expect_badging "sdkVersion:'$min_sdk'"
expect_badging "targetSdkVersion:'$target_sdk'"
expect_badging "uses-permission: name='android.permission.INTERNET'"
expect_badging "launchable-activity: name='org.minigames.host.HostActivity'  label='' icon=''"
expect_badging "  uses-gl-es: '0x20000'"
expect_badging "  uses-feature: name='android.hardware.screen.portrait'"
expect_badging "native-code: 'x86_64'"
manifest=$(aapt dump xmltree "$apk" AndroidManifest.xml)
expect_manifest() {
    grep -qE -- "$1" <<<"$manifest" || fail "the compiled manifest lacks $1"$'\n'"$manifest"
}
expect_manifest 'A: android:extractNativeLibs\(0x010104ea\)=\(type 0x12\)0x0$'
expect_manifest 'A: android:screenOrientation\(0x0101001e\)=\(type 0x10\)0x1$'
# orientation 0x80, keyboard 0x10, keyboardHidden 0x20, navigation 0x40, uiMode 0x200, screenSize
# 0x400, smallestScreenSize 0x800, screenLayout 0x100.
expect_manifest 'A: android:configChanges\(0x0101001f\)=\(type 0x11\)0xff0$'
expect_manifest 'A: android:networkSecurityConfig\(0x01010527\)=@0x'
# The assets and the library stored (zipalign -c -p checked their offsets); only the compiled XML and
# the signature files may be deflated.
deflated=$(unzip -Z "$apk" | awk '$6 != "stor" && ($9 ~ /^assets\// || $9 ~ /^lib\//) { print $9 }')
[ -z "$deflated" ] || fail "entries not stored in $apk: $deflated"
unzip -Z1 "$apk" | grep -qx 'classes.dex' && fail "a classes.dex in $apk, which this script cannot make"

entries=$(unzip -Z1 "$apk" | grep -c '^assets/')
# aapt2 leaves out hidden files (the tree's build stamp).
files=$(find "$assets" -type f -not -name '.*' | wc -l)
[ "$entries" -eq "$files" ] || fail "$entries assets in the APK for $files files in $assets"
echo "apk.sh: $apk: signed, verified, page-aligned, $entries assets and lib/x86_64/libminigames.so stored"
echo "apk.sh: it has no classes.dex (Debian has no dex compiler): it is NOT an installable app"
