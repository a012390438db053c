#!/usr/bin/env bash
# Holds the phone code to the SDL the phone build uses (2.26.5), read from
# Debian's source package of that same release (libsdl2 2.26.5+dfsg).
#
#   tools/check-sdl-android.sh [CACHE_DIR]
#
# Debian's package leaves SDL's Java classes out of its source (its copyright
# file lists android-project under Files-Excluded), so the activity cannot be
# compiled against the real SDLActivity here: that happens only in the Gradle
# build, which fetches SDL's own release (docs/android.md). What this checks is
# the native half the game's code leans on:
#   - SDL_HINT_ANDROID_BLOCK_ON_PAUSE is read when the video device is made, so
#     the input system's setting (made before the window opens) holds;
#   - the event pump sends the will/did enter background and did enter
#     foreground events, the activity's low-memory and terminating calls send
#     their events, and touches made from the mouse carry SDL_MOUSE_TOUCHID.
# And it says so loudly should Debian's source ever carry the Java classes,
# so the activity is then compiled against them here.
#
# Needs only Debian's archive: the sources index and the package are fetched
# with a private apt state in CACHE_DIR (build/sdl-source by default), which
# changes nothing of the machine's apt. The mirror is the one the machine's
# apt sources name. Without the archive the check is skipped with one line
# (ctest reports it as skipped, never as passed): a mirror that is down for a
# moment must not stop everyone's work from landing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${1:-$root/build/sdl-source}"
version=2.26.5
tree="$cache/SDL2-$version"

unreachable() {
  echo "SKIPPED: $1; SDL's Android source was not checked"
  exit 0
}

if [[ ! -f "$tree/.complete" ]]; then
  mirror="$(grep -rhoE '^(URIs:|deb(-src)?)\s+(\[[^]]*\]\s+)?https?://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
      /etc/apt/sources.list.d/*.list 2>/dev/null | grep -oE 'https?://[^ ]+/debian/?$' | head -n1 || true)"
  [[ -n "$mirror" ]] || unreachable "no Debian mirror in /etc/apt/sources.list*"
  rm -rf "$cache"
  mkdir -p "$cache/lists/partial" "$cache/archives/partial" "$cache/download"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} bookworm main" >"$cache/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$cache/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
            -o "Dir::State::Lists=$cache/lists" -o "Dir::Cache=$cache" -o "Debug::NoLocking=1" -qq)
  apt-get "${apt_opts[@]}" update >"$cache/apt.log" 2>&1 || unreachable "Debian's archive cannot be reached ($mirror)"
  (cd "$cache/download" && apt-get "${apt_opts[@]}" source --download-only libsdl2) >>"$cache/apt.log" 2>&1 ||
    unreachable "libsdl2's source cannot be fetched (see $cache/apt.log)"
  orig="$cache/download/libsdl2_$version+dfsg.orig.tar.gz"
  if [[ ! -f "$orig" ]]; then
    echo "check-sdl-android: FAILED: Debian's libsdl2 is no longer $version ($(ls "$cache/download")); the phone build's SDL and this check must move together" >&2
    exit 1
  fi
  tar -xzf "$orig" -C "$cache"
  touch "$tree/.complete"
fi

failures=0
expect() {  # file, text, what it means
  if ! grep -qF -- "$2" "$tree/$1"; then
    echo "check-sdl-android: SDL $version's $1 lacks \"$2\": $3" >&2
    failures=$((failures + 1))
  fi
}
expect src/video/android/SDL_androidvideo.c 'SDL_GetHintBoolean(SDL_HINT_ANDROID_BLOCK_ON_PAUSE' \
  "the input system turns the blocking pause off through this hint"
for event in SDL_APP_WILLENTERBACKGROUND SDL_APP_DIDENTERBACKGROUND SDL_APP_DIDENTERFOREGROUND; do
  expect src/video/android/SDL_androidevents.c "SDL_SendAppEvent($event)" "the engine leaves and resumes its frames on it"
done
expect src/core/android/SDL_android.c 'SDL_SendAppEvent(SDL_APP_LOWMEMORY)' "the renderer frees its caches on it"
expect src/core/android/SDL_android.c 'SDL_SendAppEvent(SDL_APP_TERMINATING)' "the game quits and closes its saves on it"
expect src/events/SDL_mouse.c 'SDL_SendTouch(SDL_MOUSE_TOUCHID' "the input system drops the touches SDL makes from the mouse"

java="$(find "$tree" -path '*org/libsdl/app/SDLActivity.java' | head -n1)"
if [[ -n "$java" ]]; then
  echo "check-sdl-android: Debian's source now carries SDL's Java ($java): compile GameActivity against it here" >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  echo "check-sdl-android: FAILED: $failures" >&2
  exit 1
fi
echo "check-sdl-android: SDL $version's Android source (Debian's libsdl2 $version+dfsg) agrees; its Java classes are not in Debian's source"
