#!/usr/bin/env bash
# Installs what is missing, builds and starts the program; with no argument it opens the bundled example.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" mnemora
if [ $# -eq 0 ]; then
  set -- "$root/build/examples/sekai.mnr"
fi
exec "$root/build/mnemora" "$@"
