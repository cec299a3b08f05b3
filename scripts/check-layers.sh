#!/usr/bin/env bash
# Checks the layers on what the compiler read: every header in the dependency files the
# compiler wrote for each object (-MD, which CMake asks for), against the table in layers.txt.
# However an include is spelt (a macro, a line continuation, a digraph, a header of another
# name), the header it reaches is in the dependency file. An object belongs to the part whose
# row names its target (CMake writes it under CMakeFiles/TARGET.dir/), wherever its source is:
# outside the project or generated in the build folder, it is checked all the same. A layer
# named in a row is that part of the house (base is src/base, never a tools/base/ beside it),
# and a header with hard links elsewhere in the project must be readable under every name it
# has. Prints each header a part may not read, with the file that read it; exit code 1 if
# there is one.
#   bash scripts/check-layers.sh [BUILD_DIR [ROOT]]   (default: build/ of the project)
set -euo pipefail
HERE="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$HERE/build}" && pwd)"
ROOT="$(cd "${2:-$HERE}" && pwd)"
exec python3 - "$ROOT" "$BUILD" <<'PY'
import glob, os, re, subprocess, sys

root, build = sys.argv[1], sys.argv[2]

# part -> (reads, platform), and target -> part, from the table.
table, owner = {}, {}
for line in open(os.path.join(root, "layers.txt"), encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    part, targets, reads, platform = (column.split() for column in line.split("|"))
    table[part[0]] = ({r for r in reads if r != "-"}, {p for p in platform if p != "-"})
    for target in targets:
        owner[target.split("@")[0]] = part[0]
# The layer a row's reads name, as the part it is: src/ first, so base is src/base; a test part
# by its whole path.
LAYER_PART = {}
for part in sorted(table, key=lambda p: (not p.startswith("src/"), p)):
    LAYER_PART.setdefault(part if part.startswith("tests/") else part.split("/")[-1], part)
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

def may_read_path(part, header):
    reads, _ = table[part]
    other = part_of(header)
    if other == part:
        return True
    relative = os.path.relpath(header, os.path.join(root, other))
    for token in reads:
        if token in interfaces:
            if header in interfaces[token]:
                return True
            continue
        layer, _, one = token.partition("/") if not token.startswith("tests/") else (token, "", "")
        if LAYER_PART.get(layer) == other and (not one or one == relative):
            return True
    return False

# Every name a header has in the project (its hard links), found once.
names_of = {}
def project_names(header):
    info = os.stat(header)
    if info.st_nlink < 2:
        return [header]
    if not names_of:
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d != ".git" and not os.path.join(folder, d).startswith(build)
                       and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))]
            for name in files:
                path = os.path.join(folder, name)
                if os.path.islink(path):
                    continue
                found = os.stat(path)
                names_of.setdefault((found.st_dev, found.st_ino), []).append(path)
    return names_of.get((info.st_dev, info.st_ino), [header])

def may_read(part, header):
    return all(may_read_path(part, name) for name in project_names(header))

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
    if not os.path.exists(source):
        continue  # left behind by a source file since removed
    shown = os.path.relpath(source, root)
    target = re.search(r"/CMakeFiles/([^/]+)\.dir/", depfile)
    inside = source.startswith(root + os.sep) and not source.startswith(build + os.sep)
    if target:
        part = owner.get(target.group(1))
        if part is None:
            print(f"{shown}: its target {target.group(1)} is in no row of layers.txt")
            bad = 1
            continue
    elif inside:
        part = part_of(source)
    else:
        print(f"{shown}: outside the project, and of no target: no part of the house")
        bad = 1
        continue
    files += 1
    if part not in table:
        print(f"{shown}: {part} is no part of the house (layers.txt)")
        bad = 1
        continue
    for read in paths[1:]:
        header = os.path.realpath(read)
        if header.startswith(root + os.sep) and not header.startswith(build + os.sep):
            if not may_read(part, header):
                names = ", ".join(os.path.relpath(n, root) for n in project_names(header))
                print(f"{shown}: reads {names}   <- {part} may not read it")
                bad = 1
            continue
        if is_system(header):
            continue
        family = platform_family(header)
        if family is not None and family in table[part][1]:
            continue
        print(f"{shown}: reads {header}   <- {part} never reads "
              f"{family or 'headers from outside the system folders'}")
        bad = 1
if files == 0:
    print(f"layers: no dependency files under {build}: build first")
    sys.exit(1)
if not bad:
    print(f"layers: {files} compiled files read only what their layers may")
sys.exit(bad)
PY
