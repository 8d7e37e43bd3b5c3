#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, and only those that are missing.
set -euo pipefail

packages=(
  # build and tests
  cmake g++ make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the house layout of the C++ sources (scripts/check-format.sh)
  clang-format
  # libraries of the engine and the game
  libglm-dev nlohmann-json3-dev libhowardhinnant-date-dev libssl-dev libcurl4-openssl-dev
  libsdl2-dev libgles-dev libegl-dev libopenal-dev libstb-dev fonts-dejavu-core zlib1g-dev
  # the certificate authorities the build ships in the game's assets
  ca-certificates
  # the music's Ogg Vorbis encoder, used by the build's sound generator
  libvorbis-dev
  # the Java bridge, tested against a host JVM (jni.h, libjvm, javac)
  openjdk-17-jdk-headless
  # the Android project's manifest and resources, checked by the platform's packager
  aapt android-framework-res
  # loopback HTTP server in the network tests
  libcpp-httplib-dev
  # drawing and sound without a screen or a sound card
  xvfb xauth libgl1-mesa-dri sox
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
