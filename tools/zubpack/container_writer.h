// Writes "Yrv1" containers: entries sorted by name, each name padded so that
// the entry's data starts at a multiple of 4 from the container's start.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PackEntry {
  std::string name;           // relative path with '/' or a reserved "_name_"
  std::vector<uint8_t> data;  // the entry's bytes
};

// Builds the container bytes. False (with a message) for an empty name, a name
// ending in a zero byte or longer than a name field holds, or a duplicate.
bool packBuildContainer(std::vector<PackEntry> entries, std::vector<uint8_t>* out, std::string* error);
