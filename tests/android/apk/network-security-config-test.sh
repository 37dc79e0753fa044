#!/usr/bin/env bash
# The app's network security config for each kind of ad-server setting: cleartext only to the host of
# a plain http server, none otherwise, and a setting that is no http(s) server refused.
set -uo pipefail
script=$1
failures=0
cases=0

expect() {
    local server=$1 want=$2 output status
    cases=$((cases + 1))
    output=$(bash "$script" "$server" 2>&1)
    status=$?
    case "$want" in
    refused)
        [ "$status" -ne 0 ] || { echo "FAIL: \"$server\" was not refused"; failures=$((failures + 1)); }
        return
        ;;
    none) local domains=0 ;;
    *) local domains=1 ;;
    esac
    if [ "$status" -ne 0 ] || ! grep -qx '    <base-config cleartextTrafficPermitted="false" />' <<<"$output" ||
        [ "$(grep -c '<domain ' <<<"$output")" -ne "$domains" ] ||
        { [ "$domains" -eq 1 ] && ! grep -qxF "        <domain includeSubdomains=\"false\">$want</domain>" <<<"$output"; }; then
        echo "FAIL: \"$server\" should allow cleartext to ${want}:"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

expect "" none
expect "https://ads.example.net" none
expect "https://ads.example.net:8443" none
expect "http://ads.example.net" ads.example.net
expect "http://ads.example.net:8080" ads.example.net
expect "http://127.0.0.1:8080/" 127.0.0.1
expect 'http://ads.example.net"><domain>evil' refused
expect "http://ads.example.net/ads/req.php" refused
expect "http://user@ads.example.net" refused
expect "http://[::1]:8080" refused
expect "http://" refused
expect "ftp://ads.example.net" refused
expect "ads.example.net" refused

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
