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
// were full. Tests run as root here, so file permissions cannot do it.
class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "fd-full-disk";
    vfs_.xOpen = &OpenFile;
    sqlite3_vfs_register(&vfs_, 1);
    refuse = false;
  }
  ~FullDisk() {
    refuse = false;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  static inline bool refuse = false;

 private:
  // SQLite gives database and log files different method tables; each gets a
  // copy whose write can fail, with the real table kept beside it.
  struct Wrapped {
    sqlite3_io_methods methods;  // first, so a file's pMethods leads back here
    const sqlite3_io_methods* real;
  };

  static int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    int rc = real_->xOpen(real_, name, f, flags, outFlags);
    if (rc != SQLITE_OK || !f->pMethods) return rc;
    for (Wrapped& w : wrapped_) {
      if (!w.real) {
        w.real = f->pMethods;
        w.methods = *f->pMethods;
        w.methods.xWrite = &Write;
      }
      if (w.real == f->pMethods) {
        f->pMethods = &w.methods;
        break;
      }
    }
    return rc;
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
