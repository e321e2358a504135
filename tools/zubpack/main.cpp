// zubpack: packs class files, directories and resource files into a "Yrv1"
// container.
//   zubpack -o OUT.zub [--main CLASS] [--run "ARGS"] INPUT...
// A directory contributes every file below it under its relative path; any
// other input is stored under its file name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/zubpack/container_writer.h"

namespace fs = std::filesystem;

static bool readFile(const fs::path& p, std::vector<uint8_t>* data) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

static int usage() {
  std::fprintf(stderr, "usage: zubpack -o OUT.zub [--main CLASS] [--run \"ARGS\"] INPUT...\n");
  return 2;
}

int main(int argc, char** argv) {
  std::string outPath, mainClass, runArgs;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if ((a == "-o" || a == "--main" || a == "--run") && i + 1 < argc) {
      (a == "-o" ? outPath : a == "--main" ? mainClass : runArgs) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      inputs.push_back(a);
    }
  }
  if (outPath.empty()) return usage();

  std::vector<PackEntry> entries;
  for (const std::string& in : inputs) {
    std::error_code ec;
    fs::path p(in);
    if (fs::is_directory(p, ec)) {
      for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        PackEntry e;
        e.name = fs::relative(it->path(), p).generic_string();
        if (!readFile(it->path(), &e.data)) {
          std::fprintf(stderr, "zubpack: cannot read %s\n", it->path().c_str());
          return 1;
        }
        entries.push_back(std::move(e));
      }
      if (ec) {
        std::fprintf(stderr, "zubpack: cannot list %s: %s\n", in.c_str(), ec.message().c_str());
        return 1;
      }
    } else {
      PackEntry e;
      e.name = p.filename().string();
      if (!readFile(p, &e.data)) {
        std::fprintf(stderr, "zubpack: cannot read %s\n", in.c_str());
        return 1;
      }
      entries.push_back(std::move(e));
    }
  }
  if (!runArgs.empty() || !mainClass.empty()) {
    std::string program = fs::path(outPath).stem().string();
    std::string text = mainClass.empty() ? runArgs : (mainClass + (runArgs.empty() ? "" : " " + runArgs));
    entries.push_back({program + ".run", std::vector<uint8_t>(text.begin(), text.end())});
  }

  std::vector<uint8_t> bytes;
  std::string error;
  if (!packBuildContainer(std::move(entries), &bytes, &error)) {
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
