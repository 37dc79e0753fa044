#!/usr/bin/env bash
# Writes the app's network security config (res/xml/network_security_config.xml) to standard output
# for the build's ad-configuration server: no cleartext HTTP anywhere, except to that server's host
# when it is a plain http server. tools/apk.sh and the Gradle build (app/build.gradle.kts) both run it.
#
# bash android/app/network-security-config.sh AD_SERVER    (scheme, host and port, e.g.
#                                                           http://ads.example.net:8080; "" for none)
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: network-security-config.sh AD_SERVER" >&2
    exit 2
fi
server=$1
host=
case "$server" in
"" | https://*) ;;
http://*)
    # A host name or an IPv4 address, an optional port, nothing else: what goes into the XML is checked,
    # not escaped.
    if ! [[ "$server" =~ ^http://([A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)(:[0-9]{1,5})?/?$ ]]; then
        echo "network-security-config.sh: the ad server \"$server\" is not http://HOST[:PORT]" >&2
        exit 2
    fi
    host=${BASH_REMATCH[1]}
    ;;
*)
    echo "network-security-config.sh: the ad server \"$server\" is neither http:// nor https://" >&2
    exit 2
    ;;
esac

echo '<?xml version="1.0" encoding="utf-8"?>'
echo '<network-security-config>'
echo '    <base-config cleartextTrafficPermitted="false" />'
if [ -n "$host" ]; then
    echo '    <domain-config cleartextTrafficPermitted="true">'
    echo "        <domain includeSubdomains=\"false\">$host</domain>"
    echo '    </domain-config>'
fi
echo '</network-security-config>'
