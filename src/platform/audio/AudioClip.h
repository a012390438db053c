#pragma once
// A sound the game can play: a WAV or Ogg file found by resource path
// ("Sounds/Button" finds sounds/Button.ogg or .wav under the assets). Clips
// are shared and immutable; loading the same path again returns the same
// clip, so a button that loads its click on every press reads it once.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Assets.h"

namespace platform {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // The clip at a resource path, or null when no file matches or it is not a
  // sound we can play. A failure logs one line naming the path, once: later
  // loads of the same path return null quietly.
  static AudioClipRef Load(std::string_view resourcePath);
  // A clip from a file outside the resource folders (tools, tests). Not cached.
  static AudioClipRef LoadFile(const std::filesystem::path& file, std::string name = {});
  // Forgets every cached clip and failure (tests, or after the assets folder changed).
  static void ClearCache();

  const std::string& name() const { return name_; }          // resource path, or the file name
  const std::string& fileName() const { return fileName_; }  // where the bytes are, for messages and look-ups
  double length() const { return info_.Length(); }          // seconds
  int frequency() const { return info_.frequency; }
  int channels() const { return info_.channels; }
  int64_t samples() const { return info_.frames; }          // sample frames
  AudioFileFormat format() const { return info_.format; }

  // The sound file's bytes, read again (a device decodes from them); nullopt
  // when it cannot be read now, or the clip has no file.
  std::optional<Bytes> ReadBytes(std::string* error = nullptr) const;

  // A clip of a file outside the assets (empty: a clip with no sound file).
  AudioClip(std::string name, std::filesystem::path file, AudioFileInfo info)
      : name_(std::move(name)), fileName_(file.string()), info_(info) {}

 private:
  struct InAssets {};
  AudioClip(InAssets, std::string name, std::string assetName, AudioFileInfo info)
      : name_(std::move(name)), assetName_(std::move(assetName)), fileName_(Assets::Describe(assetName_)), info_(info) {}
  friend struct AudioClipMaker;

  std::string name_;
  std::string assetName_;  // under the assets folder; empty for an outside file
  std::string fileName_;
  AudioFileInfo info_;
};

}  // namespace platform
