#!/usr/bin/env bash
# The browser edition's tests in Debian's headless chromium, driven by
# puppeteer-core from the lock file (which downloads no browser):
#   run_browser_tests.sh PAGE BATCH WORK
# PAGE is the one HTML file, BATCH the batch tool whose exports the page's must
# equal, WORK a folder of the build for the tests' modules and files.
set -euo pipefail
page="$1"
batch="$2"
work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
if [ ! -d "$work/node_modules" ] || ! cmp -s "$here/package-lock.json" "$work/package-lock.json"; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
cp "$here"/*.mjs "$work/"
cd "$work"
J6_PAGE="$page" J6_BATCH="$batch" J6_EXAMPLES="$here/../../examples" exec node --test --test-reporter=spec ./*.test.mjs
