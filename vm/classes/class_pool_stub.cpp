// Stand-in for the class pool until its reader is built: no pool is taken.
#include "vm/classes/class_pool.h"

bool installClassPool(const uint8_t*, uint32_t) { return false; }
