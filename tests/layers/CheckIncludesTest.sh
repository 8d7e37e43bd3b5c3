#!/usr/bin/env bash
# The include check on a small tree holding one fault per rule beside lines that are allowed:
# it must fail and name exactly the faulty lines.
# usage: CheckIncludesTest.sh <path of check-includes.sh>
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree" || exit 1
mkdir -p base engine/core engine/net engine/backend/sdl engine/backend/headless src/core/stats \
         src/foundations/save src/gameplay src/audio src/ui src/newarea app
line() { printf '%s\n' "$2" >> "$1"; }

line base/Numbers.h          '#include "engine/core/Object.h"'
line engine/core/Object.h    '#include "base/Numbers.h"'
line engine/core/Object.h    '#include "gameplay/Game.h"'
line engine/core/Object.h    '#include "engine/backend/sdl/Window.h"'
line engine/core/Object.h    '#include <SDL.h>'
line engine/net/Web.cpp      '#include <curl/curl.h>'
line engine/backend/sdl/Window.h   '#include "engine/core/Object.h"'
line engine/backend/sdl/Window.h   '#include <GLES3/gl3.h>'
line engine/backend/sdl/Window.cpp '#include <SDL.h>'
line engine/backend/sdl/Window.cpp '#include "engine/backend/headless/Fake.h"'
line engine/backend/headless/Fake.h '#include "engine/core/Object.h"'
line src/core/stats/Gauge.h  '#include "base/Numbers.h"'
line src/core/stats/Gauge.h  '#include "engine/core/Object.h"'
line src/core/stats/Gauge.h  '#include "foundations/save/Save.h"'
line src/core/stats/Gauge.cpp '#include "Gauge.h"'
line src/foundations/save/Save.h '#include "core/stats/Gauge.h"'
line src/foundations/save/Save.h '#include "engine/core/Object.h"'
line src/foundations/save/Save.h '#include "gameplay/Game.h"'
line src/gameplay/Game.h     '#include "audio/Sound.h"'
line src/gameplay/Game.h     '#include "ui/Panel.h"'
line src/gameplay/Game.h     '#include "engine/backend/headless/Fake.h"'
line src/gameplay/Game.h     '#include <AL/al.h>'
line src/gameplay/Game.h     '#include "Missing.h"'
line src/audio/Sound.h       '#include "gameplay/Game.h"'
line src/ui/Panel.h          '#include "gameplay/Game.h"'
line src/ui/Panel.h          '#include "app/Scene.h"'
line src/newarea/New.h       '#include "engine/core/Object.h"'
line app/Scene.h             '#include "ui/Panel.h"'
line app/Scene.cpp           '#include "engine/backend/sdl/Window.h"'
line app/Scene.cpp           '#include <SDL.h>'

expected='base/Numbers.h:1: "engine/core/Object.h" goes against the layers
engine/backend/sdl/Window.cpp:2: "engine/backend/headless/Fake.h" goes against the layers
engine/backend/sdl/Window.h:2: #include <GLES3/gl3.h>: a platform header
engine/core/Object.h:2: "gameplay/Game.h" goes against the layers
engine/core/Object.h:3: "engine/backend/sdl/Window.h" goes against the layers
engine/core/Object.h:4: #include <SDL.h>: a platform header
src/core/stats/Gauge.h:2: "engine/core/Object.h" goes against the layers
src/core/stats/Gauge.h:3: "foundations/save/Save.h" goes against the layers
src/foundations/save/Save.h:3: "gameplay/Game.h" goes against the layers
src/gameplay/Game.h:2: "ui/Panel.h" goes against the layers
src/gameplay/Game.h:3: "engine/backend/headless/Fake.h" goes against the layers
src/gameplay/Game.h:4: #include <AL/al.h>: a platform header
src/gameplay/Game.h:5: "Missing.h" names no layer
src/newarea/New.h:1: src/newarea has no place in the layers
src/ui/Panel.h:2: "app/Scene.h" goes against the layers
check-includes: 15 include(s) against the layers'

output=$("$check" "$tree")
status=$?
# Each report line up to its explanation, which may change wording.
got=$(sed -E 's/( goes against the layers| names no layer|: a platform header| has no place in the layers).*/\1/' <<<"$output")
if [ "$status" -ne 1 ] || [ "$got" != "$expected" ]; then
  echo "exit status $status (expected 1); the check said:"
  echo "$output"
  echo "--- differences from what was expected:"
  diff <(echo "$expected") <(echo "$got")
  exit 1
fi
echo "the check named the 15 faults and nothing else"
