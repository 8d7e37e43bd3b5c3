# Writes a C++ source holding the text of every JSON file under ASSET_ROOT, so that the game
# always has the shipped content to fall back on. Run as: cmake -DASSET_ROOT=... -DOUTPUT=... -P EmbedAssets.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${ASSET_ROOT} ${ASSET_ROOT}/*.json)
list(SORT files)
list(LENGTH files count)

set(delimiter "tovrelune")
set(entries "")
foreach(file ${files})
  file(READ ${ASSET_ROOT}/${file} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the text )${delimiter}\" and cannot be embedded")
  endif()
  string(APPEND entries "    BuiltInAsset{\"${file}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()

set(source "// Generated from assets/ at build time; do not edit.
#include \"gameplay/assets/BuiltInAssets.h\"

#include <algorithm>
#include <array>

namespace Tovrelune::Gameplay {

namespace {
const std::array<BuiltInAsset, ${count}> Embedded{{
${entries}}};
}  // namespace

std::span<const BuiltInAsset> BuiltInAssets::All() { return Embedded; }

const std::string_view* BuiltInAssets::Find(std::string_view file) {
    const auto found = std::lower_bound(Embedded.begin(), Embedded.end(), file,
                                        [](const BuiltInAsset& asset, std::string_view key) { return asset.file < key; });
    return found != Embedded.end() && found->file == file ? &found->text : nullptr;
}

}  // namespace Tovrelune::Gameplay
")
file(WRITE ${OUTPUT}.new "${source}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
