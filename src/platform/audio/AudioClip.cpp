#include "platform/audio/AudioClip.h"

#include <unordered_map>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {
namespace {

// Keyed by assets folder and resource path, so tests that point the assets
// folder elsewhere never see another folder's clips. Failures are kept too.
std::unordered_map<std::string, AudioClipRef>& Cache() {
  static std::unordered_map<std::string, AudioClipRef> cache;
  return cache;
}

AudioClipRef Open(std::string name, const std::filesystem::path& file, std::string* error) {
  std::optional<AudioFileInfo> info = ReadAudioFileInfo(file, error);
  if (!info) return nullptr;
  auto clip = std::make_shared<const AudioClip>(std::move(name), file, *info);
  // A real device decodes now rather than on the first play, like a loaded asset should.
  if (AudioSystem* system = AudioSystem::Current())
    if (!system->device().Prepare(*clip, error)) return nullptr;
  return clip;
}

}  // namespace

AudioClipRef AudioClip::Load(std::string_view resourcePath) {
  std::string key = Assets::Root().string();
  key += '\n';
  key += resourcePath;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  AudioClipRef clip;
  std::optional<std::filesystem::path> file = Assets::Resolve(resourcePath, {".ogg", ".wav"});
  if (!file) {
    Log::Warningf("audio clip \"{}\" not found", resourcePath);
  } else {
    std::string error;
    clip = Open(std::string(resourcePath), *file, &error);
    if (!clip) Log::Warningf("audio clip \"{}\" ({}) cannot be played: {}", resourcePath, file->string(), error);
  }
  cache.emplace(std::move(key), clip);
  return clip;
}

AudioClipRef AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.filename().string();
  std::string error;
  AudioClipRef clip = Open(name, file, &error);
  if (!clip) Log::Warningf("audio file \"{}\" cannot be played: {}", file.string(), error);
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "audio clips", &AudioClip::ClearCache);
}  // namespace

}  // namespace platform
