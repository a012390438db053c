#pragma once
// A sound the game can play: a WAV or Ogg file found by resource path
// ("Sounds/Button" finds assets/sounds/Button.ogg or .wav). Clips are shared
// and immutable; loading the same path again returns the same clip, so a
// button that loads its click on every press touches the disk once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioFileInfo.h"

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

  const std::string& name() const { return name_; }      // resource path, or the file name
  const std::filesystem::path& file() const { return file_; }
  const std::string& fileName() const { return fileName_; }  // file() as text, kept for lookups
  double length() const { return info_.Length(); }      // seconds
  int frequency() const { return info_.frequency; }
  int channels() const { return info_.channels; }
  int64_t samples() const { return info_.frames; }      // sample frames
  AudioFileFormat format() const { return info_.format; }

  AudioClip(std::string name, std::filesystem::path file, AudioFileInfo info)
      : name_(std::move(name)), file_(std::move(file)), fileName_(file_.string()), info_(info) {}

 private:
  std::string name_;
  std::filesystem::path file_;
  std::string fileName_;
  AudioFileInfo info_;
};

}  // namespace platform
