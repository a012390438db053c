#pragma once
// A scratch folder per test, and a way to make the disk refuse writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestEngine.h"

namespace store_test {
namespace fs = std::filesystem;

class StoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string tmpl = (fs::temp_directory_path() / "fd-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    EngineTest::TearDown();
  }

  static std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }

  fs::path dir, file;
};

// Wraps the default SQLite file system so writes can be refused as if the disk
// were full, and opening for writing as if the file or folder were read-only.
// Tests may run as root, where file permissions stop nothing.
class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "fd-full-disk";
    vfs_.xOpen = &OpenFile;
    sqlite3_vfs_register(&vfs_, 1);
    refuse = refuseWritableOpen = refuseIndex = false;
  }
  ~FullDisk() {
    refuse = refuseWritableOpen = refuseIndex = false;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  static inline bool refuse = false;
  // The database file opens for reading only, as a write-protected file does.
  static inline bool refuseWritableOpen = false;
  // The journal's index (the -shm file) cannot be made, as in a read-only
  // folder or on a full disk.
  static inline bool refuseIndex = false;

 private:
  // SQLite gives database and log files different method tables; each gets a
  // copy whose write can fail, with the real table kept beside it.
  struct Wrapped {
    sqlite3_io_methods methods;  // first, so a file's pMethods leads back here
    const sqlite3_io_methods* real;
  };

  static int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    const bool downgrade = refuseWritableOpen && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE);
    if (downgrade) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = real_->xOpen(real_, name, f, flags, outFlags);
    if (rc == SQLITE_OK && downgrade && outFlags) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    if (rc != SQLITE_OK || !f->pMethods) return rc;
    for (Wrapped& w : wrapped_) {
      if (!w.real) {
        w.real = f->pMethods;
        w.methods = *f->pMethods;
        w.methods.xWrite = &Write;
        if (w.methods.iVersion >= 2 && w.methods.xShmMap) w.methods.xShmMap = &ShmMap;
      }
      if (w.real == f->pMethods) {
        f->pMethods = &w.methods;
        break;
      }
    }
    return rc;
  }
  static int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    if (refuseIndex) return SQLITE_IOERR_SHMOPEN;
    return reinterpret_cast<const Wrapped*>(f->pMethods)->real->xShmMap(f, page, pageSize, extend, out);
  }
  static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    if (refuse) return SQLITE_FULL;
    return reinterpret_cast<const Wrapped*>(f->pMethods)->real->xWrite(f, data, n, offset);
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline Wrapped wrapped_[8] = {};
  sqlite3_vfs vfs_{};
};

}  // namespace store_test
