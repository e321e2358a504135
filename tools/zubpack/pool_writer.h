// Builds a preloaded class pool (`_ClassPool_`) from class files. The
// classes are first defined by the VM's own class definer, so field slots,
// method order, virtual tables and method index spaces in the pool are
// exactly the ones the VM computes for the same class files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PoolClassInput {
  std::string name;            // class name, '/' separated
  std::vector<uint8_t> bytes;  // the class file
};

struct PoolBuildResult {
  std::vector<uint8_t> pool;            // the _ClassPool_ entry data (empty when nothing could be pooled)
  std::vector<std::string> pooled;      // classes in the pool, in pool index order (index = position + 1)
  std::vector<std::string> leftOver;    // classes that stay plain class files
  std::vector<std::string> warnings;    // why each left-over class was not pooled
};

// Builds the pool. Uses (and afterwards empties) the VM's class tables. False
// with an error only when the pool as a whole cannot be written.
bool packBuildClassPool(const std::vector<PoolClassInput>& classes, PoolBuildResult* out, std::string* error);
