# Checks that the desktop launcher starts through the game library's entry: the library defines
# SDL_main with C linkage (the name SDL's Android glue looks up in libmain.so), and the launcher's
# own code defines main alone and calls SDL_main.
# Run as: cmake -DNM=<nm> -DLIBRARY=<libtovrelune_app.a> -DLAUNCHER=<main.cpp.o> -P EntryCheck.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --defined-only ${LIBRARY} OUTPUT_VARIABLE library_symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
if(NOT library_symbols MATCHES "\n[0-9a-f]+ T SDL_main\n")
  message(FATAL_ERROR "${LIBRARY} does not define the entry SDL_main with C linkage")
endif()
execute_process(COMMAND ${NM} ${LAUNCHER} OUTPUT_VARIABLE launcher_symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${LAUNCHER}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TtDdBbRr] [^\n]+" defined "${launcher_symbols}")
# A sanitizer build adds its own module constructor and destructor to every object: not launcher code.
list(FILTER defined EXCLUDE REGEX " t _sub_[ID]_[0-9]+_[0-9]+$")
if(NOT defined MATCHES "^[0-9a-f]+ T main$")
  message(FATAL_ERROR "the launcher defines more than main: ${defined}")
endif()
if(NOT launcher_symbols MATCHES "U SDL_main\n")
  message(FATAL_ERROR "the launcher does not call SDL_main")
endif()
message(STATUS "the launcher starts through the library's SDL_main")
