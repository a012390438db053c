#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {

struct AudioClipMaker {
  static AudioClipRef FromAssets(std::string name, std::string assetName, AudioFileInfo info) {
    return std::shared_ptr<const AudioClip>(
        new AudioClip(AudioClip::InAssets{}, std::move(name), std::move(assetName), info));
  }
};

namespace {

// Looked up by a resource path's view, so finding a clip already loaded
// builds no string.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ClipMap = std::unordered_map<std::string, AudioClipRef, PathHash, std::equal_to<>>;

// The clips of each assets folder, so tests that point the assets folder
// elsewhere never see another folder's clips. Failures are kept too.
//
// Every enemy built loads its clips, so the folder is not asked for each time
// (Root() reads the environment, looks at the disk and makes a path): while
// FD_ASSETS reads the same and SetRoot has not been called, the folder is the
// one last worked out.
struct ClipCache {
  std::unordered_map<std::string, ClipMap> byRoot;
  ClipMap* current = nullptr;  // the clips of the folder last worked out
  std::string env;             // FD_ASSETS then ("" when unset)
  uint64_t rootChanges = 0;    // Assets::RootChanges() then

  ClipMap& Clips() {
    const char* value = std::getenv("FD_ASSETS");
    const std::string_view now = value ? value : "";
    if (!current || now != env || Assets::RootChanges() != rootChanges) {
      env.assign(now);
      rootChanges = Assets::RootChanges();
      current = &byRoot[Assets::Root().string()];
    }
    return *current;
  }

  void Clear() {
    byRoot.clear();
    current = nullptr;
  }
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

// A real device decodes now rather than on the first play, like a loaded asset should.
bool Prepare(const AudioClip& clip, const Bytes& bytes, std::string* error) {
  AudioSystem* system = AudioSystem::Current();
  return !system || system->device().Prepare(clip, bytes, error);
}

}  // namespace

std::optional<Bytes> AudioClip::ReadBytes(std::string* error) const {
  if (!assetName_.empty()) {
    auto bytes = Assets::ReadBytes(assetName_);
    if (!bytes && error) *error = "cannot be read";
    return bytes;
  }
  return ReadFileBytes(fileName_, error);
}

AudioClipRef AudioClip::Load(std::string_view resourcePath) {
  ClipMap& clips = Cache().Clips();
  if (auto it = clips.find(resourcePath); it != clips.end()) return it->second;

  AudioClipRef clip;
  std::optional<Assets::File> file = Assets::Load(resourcePath, {".ogg", ".wav"});
  if (!file) {
    Log::Warningf("audio clip \"{}\" not found", resourcePath);
  } else {
    std::string error;
    if (auto info = ReadAudioFileInfo(file->bytes, &error)) {
      clip = AudioClipMaker::FromAssets(std::string(resourcePath), file->name, *info);
      if (!Prepare(*clip, file->bytes, &error)) clip = nullptr;
    }
    if (!clip)
      Log::Warningf("audio clip \"{}\" ({}) cannot be played: {}", resourcePath, Assets::Describe(file->name), error);
  }
  clips.emplace(std::string(resourcePath), clip);
  return clip;
}

AudioClipRef AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.filename().string();
  std::string error;
  AudioClipRef clip;
  if (auto bytes = ReadFileBytes(file.string(), &error)) {
    if (auto info = ReadAudioFileInfo(*bytes, &error)) {
      clip = std::make_shared<const AudioClip>(std::move(name), file, *info);
      if (!Prepare(*clip, *bytes, &error)) clip = nullptr;
    }
  } else {
    error = "cannot be read";
  }
  if (!clip) Log::Warningf("audio file \"{}\" cannot be played: {}", file.string(), error);
  return clip;
}

void AudioClip::ClearCache() { Cache().Clear(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "audio clips", &AudioClip::ClearCache);
}  // namespace

}  // namespace platform
