// Memory figures from /proc, the user's name from the password database,
// the power supply from the kernel's power-supply class directory.
#include "platform/sysinfo.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text.h"

// The value in KiB of a "Name:   123 kB" line of a /proc text, or -1.
static int64_t procField(const char* path, const char* name) {
  // The file is opened and read afresh on every call, so platMemoryStatus reads /proc/meminfo once
  // for each field it asks for.
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  char line[256];
  size_t n = std::strlen(name);
  int64_t value = -1;
  while (std::fgets(line, sizeof line, f)) {
    // The name must be followed at once by a colon, so asking for "Vm" does not match a "VmSize:"
    // line, whose third byte is 'S'.
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
      // strtoll skips the spaces after the colon and stops at " kB", so "MemTotal:   16303424 kB"
      // gives 16303424.
      value = std::strtoll(line + n + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return value;
}

bool platMemoryStatus(PlatMemoryStatus* out) {
  int64_t total = procField("/proc/meminfo", "MemTotal");
  int64_t avail = procField("/proc/meminfo", "MemAvailable");
  // When the MemAvailable line is absent, MemFree stands in for the available figure.
  if (avail < 0) avail = procField("/proc/meminfo", "MemFree");
  if (total <= 0 || avail < 0) return false;
  out->totalPhysical = uint64_t(total) * 1024;
  out->availablePhysical = uint64_t(avail) * 1024;
  if (out->availablePhysical > out->totalPhysical) out->availablePhysical = out->totalPhysical;
  // Load is the used share in percent, rounded down: 16 GiB total with 4 GiB available gives 12 *
  // 100 / 16 = 75.
  out->load = uint32_t((out->totalPhysical - out->availablePhysical) * 100 / out->totalPhysical);
  // The address space a process may use: its limit, else what x86_64 gives
  // user space (128 TiB).
  rlimit lim{};
  uint64_t space = uint64_t(1) << 47;
  if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) space = lim.rlim_cur;
  int64_t used = procField("/proc/self/status", "VmSize");
  uint64_t usedBytes = used > 0 ? uint64_t(used) * 1024 : 0;
  out->totalVirtual = space;
  // A process already past its limit reports 0 available instead of a wrapped figure.
  out->availableVirtual = usedBytes < space ? space - usedBytes : 0;
  return true;
}

bool platUserName(WString* name) {
  passwd pw{};
  passwd* found = nullptr;
  char buf[4096];
  // A failure, no entry for the effective user or an empty name falls through to USER, then
  // LOGNAME, each ignored when empty.
  if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name &&
      found->pw_name[0]) {
    *name = platFromUtf8(found->pw_name, std::strlen(found->pw_name));
    return true;
  }
  const char* env = std::getenv("USER");
  if (!env || !env[0]) env = std::getenv("LOGNAME");
  if (!env || !env[0]) return false;
  *name = platFromUtf8(env, std::strlen(env));
  return true;
}

// The first line of a small text file, without its line end; empty when absent.
static std::string firstLine(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return std::string();
  char line[128] = {0};
  if (!std::fgets(line, sizeof line, f)) line[0] = 0;
  std::fclose(f);
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

bool platPowerStatus(PlatPowerStatus* out, const char* directory) {
  // A null directory reads the kernel's own power-supply directory; another directory can be
  // passed in instead.
  std::string dir = directory ? directory : "/sys/class/power_supply";
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  *out = PlatPowerStatus();
  bool sawMains = false, mainsOnline = false, sawBattery = false;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string base = dir + "/" + e->d_name + "/";
    std::string type = firstLine(base + "type");
    // A USB supply counts as external power just as Mains does; any one of them online is enough.
    if (type == "Mains" || type == "USB") {
      sawMains = true;
      if (firstLine(base + "online") == "1") mainsOnline = true;
    } else if (type == "Battery" && !sawBattery) {
      // Only batteries that power the system count (not those of a mouse).
      std::string scope = firstLine(base + "scope");
      // A Device-scope battery is passed over without setting sawBattery, so a later system
      // battery can still be read.
      if (scope == "Device") continue;
      sawBattery = true;
      int flags = 0;
      std::string capacity = firstLine(base + "capacity");
      if (!capacity.empty()) {
        int percent = std::atoi(capacity.c_str());
        // Values outside 0..100 leave batteryPercent at its default; atoi turns non-numeric text
        // into 0, which is kept.
        if (percent >= 0 && percent <= 100) out->batteryPercent = percent;
      }
      std::string level = firstLine(base + "capacity_level");
      // Each known level sets one flag; an unknown or missing level sets none.
      if (level == "High" || level == "Full") flags |= PLAT_BATTERY_HIGH;
      else if (level == "Low") flags |= PLAT_BATTERY_LOW;
      else if (level == "Critical") flags |= PLAT_BATTERY_CRITICAL;
      if (firstLine(base + "status") == "Charging") flags |= PLAT_BATTERY_CHARGING;
      out->batteryFlags = flags;
    }
  }
  closedir(d);
  // acLine is touched only when some Mains or USB supply was seen; with none it keeps its default.
  if (sawMains) out->acLine = mainsOnline ? 1 : 0;
  return true;
}

bool platIdleTimerReset() { return true; }
