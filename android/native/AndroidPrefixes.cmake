# Read by the root CMake project before its project() (CMAKE_PROJECT_INCLUDE_BEFORE, set by
# build.gradle): the libraries built for Android (SDL2, OpenAL Soft, libcurl, OpenSSL) live in one
# install prefix per ABI, <TOVRELUNE_ANDROID_PREFIX>/<ABI>, which the NDK build searches next to its
# own sysroot.
if(TOVRELUNE_ANDROID_PREFIX AND ANDROID_ABI)
  set(tovrelune_abi_prefix "${TOVRELUNE_ANDROID_PREFIX}/${ANDROID_ABI}")
  if(NOT IS_DIRECTORY "${tovrelune_abi_prefix}")
    message(FATAL_ERROR "No libraries built for ${ANDROID_ABI} in ${tovrelune_abi_prefix} (see docs/ANDROID.md)")
  endif()
  if(NOT tovrelune_abi_prefix IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${tovrelune_abi_prefix}")
    list(APPEND CMAKE_PREFIX_PATH "${tovrelune_abi_prefix}")
  endif()
endif()
