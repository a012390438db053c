// Opens a preferences file holding any bytes, as the game does at start-up:
// the bytes are the file, and (when the first byte says so) a write-ahead
// journal beside it. The store must never crash; a file it cannot use as a
// store is set aside whole under a dated name, never lost, and the store
// starts empty; a file it takes must stay a good store once written to.
//
// Everything happens in a folder of its own made for each input (under
// FUZZ_STORE_DIR, /dev/shm or the system's temporary folder) and removed
// after it, also when a promise is broken; only a crash inside the sanitizer
// leaves one behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// The folder of the input under way: made for it, removed after it.
fs::path gFolder;

// A broken promise: said, the folder removed, then the fuzzer's crash.
[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "store file: %s\n", why);
  std::error_code ec;
  fs::remove_all(gFolder, ec);
  std::abort();
}

fs::path MakeFolder() {
  std::error_code ec;
  fs::path base;
  if (const char* dir = std::getenv("FUZZ_STORE_DIR"); dir && *dir)
    base = dir;
  else if (fs::is_directory("/dev/shm", ec))
    base = "/dev/shm";
  else
    base = fs::temp_directory_path(ec);
  std::string pattern = (base / "fuzz-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("the test file could not be written");
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The one file set aside, or empty.
fs::path SetAside(const fs::path& folder) {
  fs::path found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      if (!found.empty()) Fail("two copies set aside for one file");
      found = entry.path();
    }
  }
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // FUZZ_VERBOSE=1 shows the store's log, to see why a kept input fails.
  static const bool quiet = (platform::Log::SetConsole(std::getenv("FUZZ_VERBOSE") != nullptr), true);
  (void)quiet;
  if (size == 0) return 0;
  gFolder = MakeFolder();
  const fs::path folder = gFolder;
  const fs::path file = folder / platform::PrefsStore::kFileName;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view main = rest, journal;
  if (data[0] & 1) {  // the rest is split: the file, then its journal
    const size_t cut = rest.size() * (data[0] >> 1) / 128;
    main = rest.substr(0, cut);
    journal = rest.substr(cut);
    Write(folder / (std::string(platform::PrefsStore::kFileName) + "-wal"), journal);
  }
  Write(file, main);

  {
    platform::PrefsStore store;
    if (!store.Open(file)) Fail("the store did not open in a writable folder");
    const fs::path aside = SetAside(folder);
    if (!aside.empty()) {
      if (Read(aside) != main) Fail("the file set aside is not the file as it was");
      if (store.HasKey("fuzz")) Fail("a store set aside did not start empty");
    }
    // What was read is readable through every getter.
    (void)store.GetInt("HoltCoins", -1);
    (void)store.GetFloat("MusicVolume", -1);
    (void)store.GetString("BrawnsTime", "none");
    store.SetInt("fuzz", 7);
    store.SetString("fuzz text", "七");
    if (!store.CommitPending()) Fail("a write to the store taken was refused");
  }
  // A file the store took and wrote to opens again as it is, with the write in it.
  const fs::path asideBefore = SetAside(folder);
  platform::PrefsStore again;
  if (!again.Open(file)) Fail("the store written did not open again");
  if (SetAside(folder) != asideBefore) Fail("the store taken and written was damaged when opened again");
  if (again.GetInt("fuzz", 0) != 7 || again.GetString("fuzz text") != "七") Fail("the write is not in the store opened again");
  again.Close();
  std::error_code ec;
  fs::remove_all(folder, ec);
  platform::Log::ClearLines();
  return 0;
}
