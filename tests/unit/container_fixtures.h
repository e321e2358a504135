// Helpers for tests that need containers on disk: a temporary folder removed
// afterwards, container bytes packed by zubpack's writer, and UTF-16 paths.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tools/zubpack/container_writer.h"

// A fresh folder under /tmp, deleted with everything in it at the end.
struct TempFolder {
  std::string path;
  TempFolder() {
    char tmpl[] = "/tmp/zub_test.XXXXXX";
    const char* p = mkdtemp(tmpl);
    path = p ? p : "";
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

inline std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Container bytes holding the given entries (fails the test if the writer refuses).
inline std::vector<uint8_t> packEntries(std::vector<PackEntry> entries) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(packBuildContainer(std::move(entries), &out, &error)) << error;
  return out;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline WString W(const std::string& s) { return platFromUtf8(s); }
