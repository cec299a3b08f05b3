#!/usr/bin/env bash
# Checks that every #include in src/ points down the layers (or stays in its own folder):
#   base  <-  gfx, sound  <-  game  <-  app
# and that only gfx, sound and app name the platform's libraries (SDL, Cairo, Pango, libpng,
# libmpg123, X11). Prints each offending line; exit code 1 if there is one.
#   bash scripts/check-layers.sh
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

# The folders each layer may include from.
declare -A MAY_INCLUDE=(
    [base]="base"
    [gfx]="base gfx"
    [sound]="base sound"
    [game]="base gfx sound game"
    [app]="base gfx sound game app"
)
PLATFORM='<(SDL|SDL2/|cairo|pango|png\.h|mpg123|X11/)'
PLATFORM_FREE="base game"

bad=0
for layer in "${!MAY_INCLUDE[@]}"; do
    [ -d "$ROOT/src/$layer" ] || { echo "no folder src/$layer"; bad=1; continue; }
    while IFS= read -r hit; do
        file="${hit%%:*}"
        target="$(sed -n 's/.*#include "\([a-z_]*\)\/.*/\1/p' <<<"$hit")"
        [ -n "$target" ] || continue
        if ! grep -qw "$target" <<<"${MAY_INCLUDE[$layer]}"; then
            echo "${hit#"$ROOT"/}   <- src/$layer may not include $target/"
            bad=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$ROOT/src/$layer" || true)
    if grep -qw "$layer" <<<"$PLATFORM_FREE"; then
        while IFS= read -r hit; do
            echo "${hit#"$ROOT"/}   <- src/$layer never includes the platform's libraries"
            bad=1
        done < <(grep -rnE --include='*.h' --include='*.cpp' "^#include $PLATFORM" "$ROOT/src/$layer" || true)
    fi
done
for folder in "$ROOT"/src/*/; do
    name="$(basename "$folder")"
    [ -n "${MAY_INCLUDE[$name]:-}" ] || { echo "src/$name is no known layer"; bad=1; }
done
[ "$bad" = 0 ] && echo "layers: every include points down"
exit "$bad"
