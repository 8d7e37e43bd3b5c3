# Include roots: each layer's headers are reached through a folder of the build tree that links to
# that layer's source folder alone, under the spelling every include line uses ("base/...",
# "engine/...", "core/...", "gameplay/..."). A library sees the roots of what it links and nothing
# else, so an include against the layers (the engine reaching into the game, the core into the
# engine, the game into the app or a backend) fails to compile instead of building quietly.
#
#   base                  base/                   tovrelune_base
#   core                  src/core/               tovrelune_core
#   engine                engine/ but backend/    tovrelune_engine
#   headless, sdl, jni    engine/backend/<name>/  the backends (app, tools and tests only)
#   foundations           src/foundations/        tovrelune_clock, tovrelune_save, tovrelune_update
#   ads                   src/monetization/       tovrelune_ads
#   audio                 src/audio/              tovrelune_audio
#   game                  src/gameplay/           tovrelune_game
#   ui                    src/ui/                 tovrelune_ui
#   app                   app/                    the scene assembly and the entry
#   tests                 tests/                  the benchmarks, which share the tests' helpers
#   loopback              tools/loopback/         tovrelune_loopback (tests and the screenshot tool)
#
# The links are made when CMake configures (also for the Android build, whose host makes symbolic
# links like any Linux or macOS machine). tovrelune_include_root(<target> <PUBLIC|PRIVATE|INTERFACE>
# <root>...) gives a target its roots.
set(TOVRELUNE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# Makes <root>/<link> point at <source> (both relative: to the roots' folder and to the source tree).
function(tovrelune_link_into_root root link source)
  set(path ${TOVRELUNE_INCLUDE_ROOTS}/${root}/${link})
  get_filename_component(parent ${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${source} ${path} SYMBOLIC RESULT failure)
  if(failure)
    message(FATAL_ERROR "Cannot link ${path} to ${PROJECT_SOURCE_DIR}/${source}: ${failure}")
  endif()
endfunction()

# A fresh set each time, so a folder that went away leaves no link behind.
file(REMOVE_RECURSE ${TOVRELUNE_INCLUDE_ROOTS})
tovrelune_link_into_root(base base base)
tovrelune_link_into_root(core core src/core)
tovrelune_link_into_root(foundations foundations src/foundations)
tovrelune_link_into_root(ads monetization src/monetization)
tovrelune_link_into_root(audio audio src/audio)
tovrelune_link_into_root(game gameplay src/gameplay)
tovrelune_link_into_root(ui ui src/ui)
tovrelune_link_into_root(app app app)
tovrelune_link_into_root(tests tests tests)
tovrelune_link_into_root(loopback tools/loopback tools/loopback)
# The engine's root holds each of its areas but the backends; an area joins it by existing (the
# listing is checked again at every build).
file(GLOB engine_areas CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/engine
     ${PROJECT_SOURCE_DIR}/engine/*)
foreach(area ${engine_areas})
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/engine/${area} AND NOT area STREQUAL "backend")
    tovrelune_link_into_root(engine engine/${area} engine/${area})
  endif()
endforeach()
file(MAKE_DIRECTORY ${TOVRELUNE_INCLUDE_ROOTS}/engine/engine)
foreach(backend headless sdl jni)
  tovrelune_link_into_root(${backend} engine/backend/${backend} engine/backend/${backend})
endforeach()

function(tovrelune_include_root target scope)
  foreach(root ${ARGN})
    if(NOT IS_DIRECTORY ${TOVRELUNE_INCLUDE_ROOTS}/${root})
      message(FATAL_ERROR "No include root named ${root}")
    endif()
    target_include_directories(${target} ${scope} ${TOVRELUNE_INCLUDE_ROOTS}/${root})
  endforeach()
endfunction()
