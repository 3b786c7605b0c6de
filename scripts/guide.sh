#!/usr/bin/env bash
# Makes the game master's guide for one system: docs/navod.md without the
# blocks meant for the other one, as a single HTML file with its pictures
# inside, readable in any browser.
#
#   scripts/guide.sh linux|windows OUTPUT.html
#
# A block for one system only stands between the lines <!-- linux --> and
# <!-- /linux --> (or windows); everything else is shared.
set -euo pipefail
system=${1:-}
case $system in
  linux) other=windows ;;
  windows) other=linux ;;
  *) system= ;;
esac
if [[ -z $system || -z ${2:-} ]]; then
  echo "usage: $0 linux|windows OUTPUT.html" >&2
  exit 2
fi
out=$(realpath -m "$2")
cd "$(dirname "$0")/../docs"
awk -v keep="$system" -v drop="$other" '
  $0 == "<!-- " drop " -->" { skipping = 1; next }
  $0 == "<!-- /" drop " -->" { skipping = 0; next }
  $0 == "<!-- " keep " -->" || $0 == "<!-- /" keep " -->" { next }
  !skipping
' navod.md |
  pandoc --from markdown --standalone --self-contained \
    --metadata title="ZUZhra – návod pro správce hry" -V lang=cs -o "$out"
