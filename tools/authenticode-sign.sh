#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (osslsigncode):
#   tools/authenticode-sign.sh CERT.pem KEY.pem SIGNING_TIME URL FILE
# CERT.pem holds the certificate (and its chain), KEY.pem the private key
# (unencrypted). SIGNING_TIME (seconds since 1970) is written as the signing
# time, so that one commit always gives the same signed bytes; URL is the
# publisher's web site shown with the signature.
set -euo pipefail
if [ $# -ne 5 ]; then
  echo "usage: $(basename "$0") CERT.pem KEY.pem SIGNING_TIME URL FILE" >&2
  exit 2
fi
cert=$1 key=$2 time=$3 url=$4 file=$5
signed="$file.signed"
rm -f "$signed"
osslsigncode sign -certs "$cert" -key "$key" -h sha256 -n Tarrowind -i "$url" -time "$time" \
  -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
