#!/usr/bin/env bash
# Checks that every include of the shipped code follows the layers:
#   app -> src -> engine -> base, and core -> base only;
#   inside src: foundations -> core; monetization, audio and gameplay above them; ui on top;
#   the backends (engine/backend/*) are included by app, tools and tests only, and by their own files;
#   no header of the engine nor anything of the game includes SDL, GL, EGL, OpenAL, curl or JNI.
# The build enforces the folders through each layer's include root (a wrong include does not
# compile); this check names every such line at once, before a build, and adds the platform headers,
# which come from the system's include path where no root can hide them.
# usage: scripts/check-includes.sh [repository root]     exit status 1 when a line breaks a rule
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

files=$(find base engine src app -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | LC_ALL=C sort)
if [ -z "$files" ]; then
  echo "check-includes: no source under base/, engine/, src/ or app/ in $root"
  exit 2
fi
# One pass over every file: the folders an include may reach, by the includer's folder, then each
# quoted include's folder against them, and the platform headers.
# shellcheck disable=SC2086
awk '
function allowed(file) {
    if (file ~ /^base\//) return "base"
    if (file ~ /^engine\/backend\/headless\//) return "base engine headless"
    if (file ~ /^engine\/backend\/sdl\//) return "base engine sdl"
    if (file ~ /^engine\/backend\/jni\//) return "base engine jni"
    if (file ~ /^engine\//) return "base engine"
    if (file ~ /^src\/core\//) return "base core"
    if (file ~ /^src\/foundations\//) return "base core engine foundations"
    if (file ~ /^src\/monetization\//) return "base core engine foundations monetization"
    # The sound bank loader reads the game asset fields; the game plays through the audio service.
    if (file ~ /^src\/(audio|gameplay)\//) return "base core engine foundations monetization audio gameplay"
    if (file ~ /^src\/ui\//) return "base core engine foundations monetization audio gameplay ui"
    if (file ~ /^app\//) return "base core engine foundations monetization audio gameplay ui headless sdl jni app"
    return ""
}
function reached(path) {
    if (path ~ /^engine\/backend\/headless\//) return "headless"
    if (path ~ /^engine\/backend\/sdl\//) return "sdl"
    if (path ~ /^engine\/backend\/jni\//) return "jni"
    if (path ~ /^engine\/backend\//) return "backend"
    if (path ~ /^(engine|base|core|foundations|monetization|audio|gameplay|ui|app)\//) { sub(/\/.*/, "", path); return path }
    return ""
}
function report(text) { print FILENAME ":" FNR ": " text; failures++ }
FNR == 1 {
    may = allowed(FILENAME)
    folder = FILENAME; sub(/\/[^\/]*$/, "", folder)
    platformFree = FILENAME !~ /^engine\/.*\.cpp$/ && FILENAME !~ /^app\//
    # A folder the layers do not know yet: said once, not for each of its lines.
    if (may == "") report(folder " has no place in the layers (add it here and to cmake/IncludeRoots.cmake)")
}
may != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
    path = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", path); sub(/".*/, "", path)
    layer = reached(path)
    if (layer == "") {
        beside = folder "/" path
        if ((getline ignored < beside) < 0)
            report("\"" path "\" names no layer (write it from its layer root, e.g. \"engine/...\")")
        close(beside)
    } else if (index(" " may " ", " " layer " ") == 0) {
        report("\"" path "\" goes against the layers (" folder " may include: " may ")")
    }
}
platformFree && /^[ \t]*#[ \t]*include[ \t]*<(SDL|GL\/|GLES|EGL\/|AL\/|curl\/|jni\.h)/ {
    line = $0; sub(/^[ \t]*/, "", line)
    report(line ": a platform header outside the engine sources")
}
END {
    if (failures > 0) { print "check-includes: " failures " include(s) against the layers"; exit 1 }
    print "check-includes: every include follows the layers"
}
' $files
