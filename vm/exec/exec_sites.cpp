// Allocation of the interpreter's per-class operand cache. The table lives
// outside class memory (whose size the command line limits) and is freed
// with the class tables.
#include "vm/exec/exec_sites.h"

#include <cstdlib>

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
    cls->execSites = table;
    cls->execSiteBytes = bytes;
  }
  return static_cast<ExecSite*>(cls->execSites) + index;
}
