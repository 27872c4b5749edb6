#!/usr/bin/env bash
# The browser edition's tests in Debian's headless chromium, driven by
# puppeteer-core from the lock file (which downloads no browser):
#   run_browser_tests.sh PAGE BATCH
# PAGE is the one HTML file, BATCH the batch tool whose exports the page's must
# equal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Installed beside the tests (and ignored by git) once per lock file.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.j6-installed-lock"; then
    (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$here/node_modules/.j6-installed-lock"
fi
export J6_PAGE="$1" J6_BATCH="$2" J6_EXAMPLES="$here/../../examples"
exec node --test --test-reporter=spec "$here"/*.test.mjs
