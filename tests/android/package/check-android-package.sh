#!/usr/bin/env bash
# Compiles the Android project's manifest and resources with the platform's own packager (aapt)
# against the framework's resources, as the Android build would, and reads back what a device
# sees of the package. Also checks the Gradle settings the package is built with, and that every
# class the game's native code reaches by name is kept by R8.
# usage: check-android-package.sh <repository> <work folder> <aapt> <framework-res.apk>
set -uo pipefail
repo=$1 work=$2 aapt=$3 framework=$4
project=$repo/android
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() {  # <text> <exact line> <what>
  grep -Fxq -- "$2" <<< "$1" || fail "$3: no line \"$2\""
}

[ -x "$aapt" ] || { echo "FAIL: aapt not found (scripts/install-deps.sh installs it)"; exit 1; }
[ -f "$framework" ] || { echo "FAIL: $framework missing (package android-framework-res)"; exit 1; }

# The Gradle settings.
gradle=$project/build.gradle
setting() { sed -n -E "s/^[[:space:]]*$1[[:space:]]+'?([^'[:space:]]+)'?[[:space:]]*$/\1/p" "$gradle" | head -1; }
application=$(setting applicationId)
namespace=$(setting namespace)
min_sdk=$(setting minSdk)
target_sdk=$(setting targetSdk)
compile_sdk=$(setting compileSdk)
version_code=$(setting versionCode)
version_name=$(setting versionName)
[ "$application" = fr.tovrelune.game ] || fail "applicationId is '$application'"
[ "$namespace" = fr.tovrelune.android ] || fail "namespace is '$namespace'"
[ "$min_sdk" = 24 ] || fail "minSdk is '$min_sdk', not 24"
[ -n "$target_sdk" ] && [ "$target_sdk" -ge 33 ] || fail "targetSdk '$target_sdk' is below 33 (POST_NOTIFICATIONS)"
[ "$compile_sdk" = "$target_sdk" ] || fail "compileSdk '$compile_sdk' differs from targetSdk '$target_sdk'"
[ -n "$version_code" ] || fail "no versionCode"
grep -Eq "abiFilters 'arm64-v8a', 'armeabi-v7a', 'x86_64'" "$gradle" || fail "the ABIs are not arm64-v8a, armeabi-v7a, x86_64"
grep -Fq "path '../CMakeLists.txt'" "$gradle" || fail "the native build does not point at the root CMake project"
grep -Fq "readProperties('keystore.properties')" "$gradle" || fail "signing is not read from keystore.properties"
grep -Fxq "keystore.properties" "$project/.gitignore" || fail "keystore.properties is not kept out of the repository"
grep -Fq -- "-DTOVRELUNE_DEVELOPMENT_ADS=OFF" "$gradle" || fail "the release build does not leave the development ad provider out"
[ -f "$project/keystore.properties" ] && git -C "$repo" ls-files --error-unmatch android/keystore.properties > /dev/null 2>&1 &&
  fail "android/keystore.properties is in the repository"

# The manifest as Gradle's merger hands it to the packager: the package named, placeholders filled.
rm -rf "$work" && mkdir -p "$work"
sed -e "s|\${applicationId}|$application|g" \
    -e "s|<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"|& package=\"$application\"|" \
    "$project/src/main/AndroidManifest.xml" > "$work/AndroidManifest.xml"
if ! packed=$("$aapt" package -f -M "$work/AndroidManifest.xml" -S "$project/src/main/res" -I "$framework" \
    --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
    --version-code "$version_code" --version-name "$version_name" -F "$work/resources.apk" 2>&1); then
  echo "$packed"; echo "FAIL: aapt refused the manifest or the resources"; exit 1
fi
if grep -Eiq "error|warning" <<< "$packed"; then echo "$packed"; fail "aapt reported problems"; fi

badging=$("$aapt" dump badging "$work/resources.apk" 2>&1) || { echo "$badging"; echo "FAIL: aapt dump badging"; exit 1; }
echo "$badging"
grep -q "^package: name='$application' versionCode='$version_code' versionName='$version_name'" <<< "$badging" ||
  fail "package line"
expect_line "$badging" "sdkVersion:'$min_sdk'" "minimum SDK"
expect_line "$badging" "targetSdkVersion:'$target_sdk'" "target SDK"
expect_line "$badging" "launchable-activity: name='fr.tovrelune.android.TovreluneActivity'  label='Tovrelune' icon=''" "launcher"
expect_line "$badging" "application-label:'Tovrelune'" "label"
for permission in INTERNET REQUEST_INSTALL_PACKAGES POST_NOTIFICATIONS; do
  expect_line "$badging" "uses-permission: name='android.permission.$permission'" "permission"
done
expect_line "$badging" "  uses-gl-es: '0x30000'" "OpenGL ES 3"
grep -q "^application-icon-.*:'res/mipmap-anydpi-v26/ic_launcher.xml'" <<< "$badging" || fail "adaptive launcher icon"

# The components the game relies on, element by element.
tree=$("$aapt" dump xmltree "$work/resources.apk" AndroidManifest.xml) || { echo "FAIL: aapt dump xmltree"; exit 1; }
element() {  # <element name> <name attribute>: that element's own attribute lines
  awk -v kind="$1" -v name="$2" '
    /^ *E: / { if (inside && matched) print block; inside = ($2 == kind); block = ""; matched = 0; next }
    inside && /^ *A: / { block = block $0 "\n"; if (index($0, "android:name(") && index($0, "\"" name "\"")) matched = 1 }
    END { if (inside && matched) print block }' <<< "$tree"
}
activity=$(element activity fr.tovrelune.android.TovreluneActivity)
grep -q 'android:exported(0x01010010)=(type 0x12)0xffffffff' <<< "$activity" || fail "the launcher activity is not exported"
provider=$(element provider androidx.core.content.FileProvider)
grep -Fq "android:authorities(0x01010018)=\"$application.fileprovider\"" <<< "$provider" || fail "file provider authority"
grep -q 'android:exported(0x01010010)=(type 0x12)0x0$' <<< "$provider" || fail "the file provider is exported"
grep -q 'android:grantUriPermissions(0x0101001b)=(type 0x12)0xffffffff' <<< "$provider" || fail "the file provider grants no URI permission"
grep -q 'android.support.FILE_PROVIDER_PATHS' <<< "$tree" || fail "the file provider has no paths"
receiver=$(element receiver fr.tovrelune.android.CareReminderReceiver)
grep -q 'android:exported(0x01010010)=(type 0x12)0x0$' <<< "$receiver" || fail "the reminder receiver is missing or exported"
paths=$("$aapt" dump xmltree "$work/resources.apk" res/xml/file_paths.xml)
grep -q "E: cache-path" <<< "$paths" && grep -q 'A: path="."' <<< "$paths" || fail "file_paths.xml does not share the cache folder"
resources=$("$aapt" dump resources "$work/resources.apk")
for resource in drawable/ic_notification mipmap/ic_launcher string/reminder_channel string/app_name; do
  grep -Eq " resource 0x[0-9a-f]+ ($namespace|$application):$resource:" <<< "$resources" ||
    fail "resource $resource missing"
done

# The classes the manifest names are ours (or the library's that provides them).
for class in $(sed -n -E 's/.*android:name="(fr\.tovrelune\.android\.[A-Za-z]+)".*/\1/p' "$project/src/main/AndroidManifest.xml"); do
  [ -f "$project/src/main/java/${class//.//}.java" ] || fail "the manifest names $class, which has no source"
done

# Every class the native code reaches by name that R8 would otherwise shrink: ours and the
# libraries' (the framework's own classes are not shrunk).
rules=$project/proguard-rules.pro
reached=$(grep -rhoE '"(fr\.tovrelune\.android|androidx)\.[A-Za-z0-9_.$]+"' "$repo/src" "$repo/app" "$repo/engine" \
            --include=*.cpp --include=*.h | tr -d '"' | sort -u)
for class in $reached; do
  case $class in
    fr.tovrelune.android.*)
      grep -Fq -- "-keep class fr.tovrelune.android.** { *; }" "$rules" || fail "R8 may strip $class"
      [ -f "$project/src/main/java/${class//.//}.java" ] || fail "native code reaches $class, which has no source";;
    *) grep -Fq -- "-keep class $class" "$rules" || fail "R8 may strip $class, which native code reaches";;
  esac
done
grep -q "getUriForFile(android.content.Context, java.lang.String, java.io.File)" "$rules" ||
  fail "R8 may strip FileProvider.getUriForFile, which only native code calls"
grep -Fq -- "-keep class org.libsdl.app.** { *; }" "$rules" || fail "SDL's glue is not kept"

if [ "$failures" -ne 0 ]; then echo "$failures problem(s)"; exit 1; fi
echo "the Android package checks out"
