// zubpack: packs class files, directories and resource files into a "Yrv1"
// container.
//   zubpack -o OUT.zub [--main CLASS] [--run "ARGS"] [--pool | --utf-pool] INPUT...
// A directory contributes every file below it under its relative path; any
// other input is stored under its file name. A class file (".class") is
// stored under its own class name + ".class", read from the file; a broken
// class file stops the packing with its file name. --pool moves the classes
// into a preloaded class pool (`_ClassPool_`), leaving those that cannot be
// pooled as plain class files with a warning; --utf-pool stores compact class
// files that share one string table (`_UtfPool_`).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/zubpack/class_file_info.h"
#include "tools/zubpack/container_writer.h"
#include "tools/zubpack/pool_writer.h"

namespace fs = std::filesystem;

static bool readFile(const fs::path& p, std::vector<uint8_t>* data) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

static int usage() {
  std::fprintf(stderr, "usage: zubpack -o OUT.zub [--main CLASS] [--run \"ARGS\"] [--pool | --utf-pool] INPUT...\n");
  return 2;
}

struct Packing {
  std::vector<PackEntry> entries;  // resources
  std::vector<PoolClassInput> classes;
};

// Adds one input file under `entryName`; class files go under their own name.
static bool addFile(Packing& pk, const fs::path& p, const std::string& entryName) {
  PackEntry e;
  if (!readFile(p, &e.data)) {
    std::fprintf(stderr, "zubpack: cannot read %s\n", p.c_str());
    return false;
  }
  if (p.extension() == ".class") {
    std::string name, error;
    if (!classFileThisName(e.data, &name, &error)) {
      std::fprintf(stderr, "zubpack: %s: broken class file: %s\n", p.c_str(), error.c_str());
      return false;
    }
    pk.classes.push_back({name, std::move(e.data)});
    return true;
  }
  e.name = entryName;
  pk.entries.push_back(std::move(e));
  return true;
}

int main(int argc, char** argv) {
  std::string outPath, mainClass, runArgs;
  bool pool = false, utfPool = false;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if ((a == "-o" || a == "--main" || a == "--run") && i + 1 < argc) {
      (a == "-o" ? outPath : a == "--main" ? mainClass : runArgs) = argv[++i];
    } else if (a == "--pool") {
      pool = true;
    } else if (a == "--utf-pool") {
      utfPool = true;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      inputs.push_back(a);
    }
  }
  if (outPath.empty()) return usage();

  Packing pk;
  for (const std::string& in : inputs) {
    std::error_code ec;
    fs::path p(in);
    if (fs::is_directory(p, ec)) {
      for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        if (!addFile(pk, it->path(), fs::relative(it->path(), p).generic_string())) return 1;
      }
      if (ec) {
        std::fprintf(stderr, "zubpack: cannot list %s: %s\n", in.c_str(), ec.message().c_str());
        return 1;
      }
    } else if (!addFile(pk, p, p.filename().string())) {
      return 1;
    }
  }

  std::vector<PoolClassInput> plain = std::move(pk.classes);
  if (pool && !plain.empty()) {
    PoolBuildResult result;
    std::string error;
    if (!packBuildClassPool(plain, &result, &error)) {
      std::fprintf(stderr, "zubpack: class pool: %s\n", error.c_str());
      return 1;
    }
    for (const std::string& w : result.warnings) std::fprintf(stderr, "zubpack: warning: not pooled: %s\n", w.c_str());
    if (!result.pool.empty()) pk.entries.push_back({"_ClassPool_", std::move(result.pool)});
    std::vector<PoolClassInput> rest;
    for (PoolClassInput& c : plain)
      for (const std::string& n : result.leftOver)
        if (c.name == n) rest.push_back(std::move(c));
    plain = std::move(rest);
    if (utfPool && !plain.empty())
      std::fprintf(stderr, "zubpack: warning: --utf-pool is not used next to a class pool\n");
    utfPool = false;
  }
  UtfPoolBuilder strings;
  for (PoolClassInput& c : plain) {
    PackEntry e{c.name + ".class", {}};
    std::string error;
    if (utfPool) {
      if (!compactClassFile(c.bytes, &strings, &e.data, &error)) {
        std::fprintf(stderr, "zubpack: %s: %s\n", c.name.c_str(), error.c_str());
        return 1;
      }
    } else {
      e.data = std::move(c.bytes);
    }
    pk.entries.push_back(std::move(e));
  }
  if (utfPool && !strings.strings.empty()) pk.entries.push_back({"_UtfPool_", strings.bytes()});

  if (!runArgs.empty() || !mainClass.empty()) {
    std::string program = fs::path(outPath).stem().string();
    std::string text = mainClass.empty() ? runArgs : (mainClass + (runArgs.empty() ? "" : " " + runArgs));
    pk.entries.push_back({program + ".run", std::vector<uint8_t>(text.begin(), text.end())});
  }

  std::vector<uint8_t> bytes;
  std::string error;
  if (!packBuildContainer(std::move(pk.entries), &bytes, &error)) {
    std::fprintf(stderr, "zubpack: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "zubpack: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
