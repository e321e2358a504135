// Read-only views of files opened with platFsOpen. A view is a window of the
// file mapped into memory; reads copy out of it only after checking that the
// file still covers the bytes (a file truncated underneath must not fault),
// and fall back to positioned reads when it changed.
#pragma once
#include "platform/types.h"

// Alignment of view offsets.
uint32_t platMappingGranularity();
// Whether the open file can be mapped (a regular file).
bool platMappingPossible(PlatHandle file);
// Maps length bytes of the file from offset (a multiple of the granularity).
// An empty range gives a valid address that must not be read. Null on failure.
const uint8_t* platMappingView(PlatHandle file, int64_t offset, size_t length);
// Unmaps a view of platMappingView.
void platMappingUnview(const uint8_t* base, size_t length);
// Copies n bytes at file position pos, whose address in a current view is
// at; false when the file no longer holds them.
bool platMappingCopy(PlatHandle file, const uint8_t* at, int64_t pos, void* dst, size_t n);
