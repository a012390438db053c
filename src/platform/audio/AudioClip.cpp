#include "platform/audio/AudioClip.h"

#include <unordered_map>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace platform {

struct AudioClipMaker {
  static AudioClipRef FromAssets(std::string name, std::string assetName, AudioFileInfo info) {
    return std::shared_ptr<const AudioClip>(
        new AudioClip(AudioClip::InAssets{}, std::move(name), std::move(assetName), info));
  }
};

namespace {

// Keyed by assets folder and resource path, so tests that point the assets
// folder elsewhere never see another folder's clips. Failures are kept too.
std::unordered_map<std::string, AudioClipRef>& Cache() {
  static std::unordered_map<std::string, AudioClipRef> cache;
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
  std::string key = Assets::Root().string();
  key += '\n';
  key += resourcePath;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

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
  cache.emplace(std::move(key), clip);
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

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace platform
