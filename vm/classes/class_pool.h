// The preloaded class pool: the _ClassPool_ entry of a container, used in
// place as the class space's tables.
#pragma once
#include <cstdint>

// Makes the pool in [data, data+length) the current class pool (a later pool
// replaces an earlier one). False when the pool is not usable.
bool installClassPool(const uint8_t* data, uint32_t length);
