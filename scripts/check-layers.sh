#!/usr/bin/env bash
# Checks the layers on what the compiler read: every header in the dependency files the
# compiler wrote for each object (-MD, which CMake asks for), against the table in layers.txt.
# However an include is spelt (a macro, a line continuation, a digraph, a header of another
# name), the header it reaches is in the dependency file. Prints each header a part may not
# read, with the file that read it; exit code 1 if there is one.
#   bash scripts/check-layers.sh [BUILD_DIR [ROOT]]   (default: build/ of the project)
set -euo pipefail
HERE="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$HERE/build}" && pwd)"
ROOT="$(cd "${2:-$HERE}" && pwd)"
exec python3 - "$ROOT" "$BUILD" <<'PY'
import glob, os, re, subprocess, sys

root, build = sys.argv[1], sys.argv[2]

# part -> (reads, platform), from the table.
table = {}
for line in open(os.path.join(root, "layers.txt"), encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    part, _targets, reads, platform = (column.split() for column in line.split("|"))
    table[part[0]] = ({r for r in reads if r != "-"}, {p for p in platform if p != "-"})
PLATFORM_ROOTS = ("/usr/include/x86_64-linux-gnu/", "/usr/include/", "/usr/lib/x86_64-linux-gnu/",
                  "/usr/local/include/")
# Every part may read the C library's headers (the files its Debian packages install), the C++
# library's and the compiler's own; any other header is a platform library's, read only by the
# parts whose row names it.
listed = subprocess.run(["dpkg-query", "-L", "libc6-dev", "linux-libc-dev"],
                        capture_output=True, text=True)
C_LIBRARY = {os.path.realpath(line) for line in listed.stdout.split("\n") if line.startswith("/usr/include/")}
if not C_LIBRARY:
    print("layers: cannot list the C library's headers (dpkg-query -L libc6-dev)")
    sys.exit(1)
COMPILER = re.compile(r"^/usr/(include(/x86_64-linux-gnu)?/c\+\+/|lib/gcc/)")

def is_system(path):
    return path in C_LIBRARY or COMPILER.match(path) is not None

# The interface headers each interface library exposes, read from the build's include roots.
interfaces = {}
for token, folder in (("gfx:interface", "gryvel_surface"), ("sound:interface", "gryvel_sound_names")):
    layer = token.split(":")[0]
    roots = os.path.join(build, "include", folder, layer)
    interfaces[token] = {os.path.realpath(os.path.join(roots, name))
                         for name in (os.listdir(roots) if os.path.isdir(roots) else [])}

def part_of(path):
    pieces = os.path.relpath(path, root).split(os.sep)
    if pieces[0] in ("src", "tools", "tests") and len(pieces) > 2:
        return pieces[0] + "/" + pieces[1]
    return pieces[0]

def layer_of(part):
    return part if part.startswith("tests/") else part.split("/")[-1]

def may_read(part, header):
    reads, _ = table[part]
    other = part_of(header)
    if other == part:
        return True
    layer = layer_of(other)
    if layer in reads:
        return True
    relative = os.path.relpath(header, os.path.join(root, other))
    if f"{layer}/{relative}" in reads:
        return True
    return any(header in interfaces.get(token, ()) for token in reads if token.startswith(layer + ":"))

def platform_family(path):
    for prefix in PLATFORM_ROOTS:
        if path.startswith(prefix):
            return path[len(prefix):].split("/")[0]
    return None

bad, files = 0, 0
for depfile in sorted(glob.glob(os.path.join(build, "**", "*.o.d"), recursive=True)):
    text = open(depfile, encoding="utf-8", errors="replace").read().replace("\\\n", " ")
    paths = text.split(":", 1)[1].split() if ":" in text else []
    if not paths:
        continue
    source = os.path.realpath(paths[0])
    if not source.startswith(root + os.sep) or source.startswith(build + os.sep):
        continue  # generated or outside the project
    if not os.path.exists(source):
        continue  # left behind by a source file since removed
    part = part_of(source)
    files += 1
    if part not in table:
        print(f"{os.path.relpath(source, root)}: {part} is no part of the house (layers.txt)")
        bad = 1
        continue
    for read in paths[1:]:
        header = os.path.realpath(read)
        if header.startswith(root + os.sep) and not header.startswith(build + os.sep):
            if not may_read(part, header):
                print(f"{os.path.relpath(source, root)}: reads {os.path.relpath(header, root)}"
                      f"   <- {part} may not read {part_of(header)}/")
                bad = 1
            continue
        if is_system(header):
            continue
        family = platform_family(header)
        if family is not None and family in table[part][1]:
            continue
        print(f"{os.path.relpath(source, root)}: reads {header}   <- {part} never reads "
              f"{family or 'headers from outside the system folders'}")
        bad = 1
if files == 0:
    print(f"layers: no dependency files under {build}: build first")
    sys.exit(1)
if not bad:
    print(f"layers: {files} compiled files read only what their layers may")
sys.exit(bad)
PY
