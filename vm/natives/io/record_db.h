// Shared by the record database natives: a record file's reader over the
// RandomAccessFile a zub/database/RecordFile holds.
#pragma once
#include "platform/types.h"
#include "vm/classes/class_model.h"
#include "vm/natives/io/record_db_scan.h"

// Slot of the RandomAccessFile in a zub/database/RecordFile.
constexpr int RECORD_FILE_FILE_SLOT = 0;

// A reader over an open file: reads move the file position, which the
// caller restores with recordFileRestore.
struct RecordFileReader {
  PlatHandle file = PLAT_INVALID_FILE;
  int64_t savedPosition = -1;
  RecordSource source{};
};
// Sets up a reader over the RandomAccessFile of a RecordFile (or over a
// RandomAccessFile given directly); false when it is null or closed.
bool recordFileOpen(ObjHandle recordFile, RecordFileReader* reader);
// Puts the file position back where it was.
void recordFileRestore(RecordFileReader* reader);
