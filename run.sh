#!/usr/bin/env bash
# Runs an application: ./run.sh [options] [class or container] [arguments]
# Sets up and builds what running needs on first use (./test.sh builds the
# rest), then hands everything to the launcher.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" run
exec "$here/${ZUB_BUILD_DIR:-build}/bin/zubrun" "$@"
