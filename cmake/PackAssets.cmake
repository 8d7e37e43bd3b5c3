# Packs the build's assets folder the way an APK holds them: writes the folder's index (an APK's
# assets cannot be listed through SDL, so the game reads this list instead), then a zip archive
# whose files sit under "assets/", for the tests that run the game from its packed form.
# Run as: cmake -DASSETS=<build>/assets -DOUTPUT=<build>/assets.zip -P PackAssets.cmake
cmake_minimum_required(VERSION 3.25)
set(index_name AssetIndex.txt)
file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*)
list(REMOVE_ITEM files ${index_name})
list(SORT files)
list(JOIN files "\n" index)
set(index_file ${ASSETS}/${index_name})
set(old_index "")
if(EXISTS ${index_file})
  file(READ ${index_file} old_index)
endif()
if(NOT old_index STREQUAL "${index}\n")
  file(WRITE ${index_file} "${index}\n")
endif()
get_filename_component(parent ${ASSETS} DIRECTORY)
get_filename_component(folder ${ASSETS} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT}.part --format=zip ${folder}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "Packing ${ASSETS} into ${OUTPUT} failed")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
