#!/bin/sh
# Validates AppStream metainfo: a warning or an error fails it, except the
# missing home page where the build named none (DENTAKU_HOMEPAGE empty, and
# so no <url type="homepage"> in the file): the project has no web site to
# name, and appstream 1.0 (Debian 13) warns on that where 0.16 (Debian 12)
# only informs. Infos and pedantic notes pass.
# usage: validate-metainfo.sh APPSTREAMCLI FILE
set -u
tool="$1" file="$2"
no_homepage=1
grep -q '<url type="homepage">' "$file" && no_homepage=0
out="$("$tool" validate --no-net --no-color "$file" 2>&1)"
status=$?
printf '%s\n' "$out"
problems="$(printf '%s\n' "$out" | grep -E '^[WE]: ' |
  if [ "$no_homepage" = 1 ]; then grep -v ': url-homepage-missing$'; else cat; fi)"
if [ -n "$problems" ]; then
  echo "validate-metainfo: not clean" >&2
  exit 1
fi
# A failure with no such line (a file it could not read) fails too.
if [ "$status" -ne 0 ] && { [ "$no_homepage" = 0 ] || ! printf '%s\n' "$out" | grep -q ': url-homepage-missing$'; }; then
  exit 1
fi
exit 0
