#!/usr/bin/env python3
"""Folds the browser edition into one self-contained HTML file.

The style and the scripts go inline, the WebAssembly as base64 in a data block
that the page decodes itself. The Content-Security-Policy allows exactly these
inline scripts and this style (by their SHA-256 hashes), the compilation of
WebAssembly, and nothing else: no connection, no other script, style, image,
frame, form target or worker.
"""

import argparse
import base64
import hashlib
import os
import sys


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def checked_inline(text, closing, name):
    if closing in text.lower():
        sys.exit(f"fold_page: {name} holds '{closing}', which would end its element early")
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--html", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", action="append", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    with open(args.html, encoding="utf-8") as f:
        page = f.read()
    with open(args.style, encoding="utf-8") as f:
        style = checked_inline(f.read(), "</style", args.style)
    scripts = []
    for path in args.script:
        with open(path, encoding="utf-8") as f:
            scripts.append(checked_inline(f.read(), "</script", path))
    with open(args.wasm, "rb") as f:
        wasm = base64.b64encode(f.read()).decode("ascii")

    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(source_hash(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + source_hash(style),
        "img-src data:",
        "connect-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    parts = {
        "<!-- policy -->": f'<meta http-equiv="Content-Security-Policy" content="{policy}">',
        "<!-- style -->": f"<style>{style}</style>",
        "<!-- core -->": f'<script type="application/wasm-base64" id="kurvex-core">{wasm}</script>',
        "<!-- scripts -->": "\n".join(f"<script>{s}</script>" for s in scripts),
    }
    for marker, content in parts.items():
        if page.count(marker) != 1:
            sys.exit(f"fold_page: {args.html} must hold {marker} once")
        page = page.replace(marker, content)
    with open(args.output + ".part", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(args.output + ".part", args.output)


if __name__ == "__main__":
    main()
