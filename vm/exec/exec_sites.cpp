// Allocation of the interpreter's per-class operand cache. The table lives
// outside class memory (whose size the command line limits) and is freed
// with the class tables.
#include "vm/exec/exec_sites.h"

#include <cstdlib>
#include <vector>

namespace {
// Every table handed out, so that they stay reachable from the process's own
// memory (class records live in the arena, which leak checkers do not scan)
// and a table freed with the class tables is forgotten here too.
std::vector<void*>& allTables() {
  static std::vector<void*>* tables = new std::vector<void*>();
  return *tables;
}
}  // namespace

void execSitesFree(void* table) {
  if (!table) return;
  auto& tables = allTables();
  for (size_t i = 0; i < tables.size(); i++)
    if (tables[i] == table) {
      tables[i] = tables.back();
      tables.pop_back();
      break;
    }
  std::free(table);
}

ExecSite* execSiteToFill(ClassRec* cls, uint32_t index) {
  if (index == 0 || index >= cls->cpCount) return nullptr;
  // A loader class's records are freed when it is unloaded; its callers'
  // caches are cleared then, but its own table would need the same care, so
  // such classes simply resolve every time.
  if (classLoaderOf(cls)) return nullptr;
  if (!cls->execSites) {
    const uint32_t records = uint32_t(cls->cpCount) + EXEC_SITE_OVERFLOW;
    const uint32_t bytes = uint32_t(sizeof(ExecSite)) * records;
    void* table = std::calloc(records, sizeof(ExecSite));
    if (!table) return nullptr;
    allTables().push_back(table);
    cls->execSites = table;
    cls->execSiteBytes = bytes;
  }
  return static_cast<ExecSite*>(cls->execSites) + index;
}
