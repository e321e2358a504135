// Natives of zub/io/Catalog: a named store of numbered records (platform
// catalog store, platform/catalog.h). One record at a time is selected; its
// bytes are read, written and resized in memory at a position and written
// back when another record is selected, a record is added or deleted, or the
// catalog is closed. The object's nine native words hold the state:
//   1 catalog handle (-1 when closed)   2 catalog identifier
//   3 selected record number (-1: none) 4 selected record identifier
//   5 (unused on this host: data start) 6 block marker (non-zero: a block is held)
//   7 record size                       8 position in the record
//   9 modified flag
// The selected record's bytes live in a table keyed by the catalog handle.
//
// A write-back that fails is reported: the operation that needed it answers
// false (or -1) and the record stays selected with its changes, so nothing is
// lost silently and the application can try again.
#include "vm/natives/io/catalog.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/catalog.h"
#include "vm/classes/class_finder.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/lang/lang_util.h"

namespace {

enum CatalogWord {
  W_HANDLE = 0, W_ID, W_NUMBER, W_RECORD_ID, W_DATA, W_BLOCK, W_SIZE, W_POSITION, W_MODIFIED, W_COUNT
};
constexpr uint32_t NONE = 0xFFFFFFFFu;
constexpr int32_t CATALOG_CREATE = 4;

// The selected record of each open catalog.
struct Selection {
  int64_t recordId = 0;
  std::vector<uint8_t> data;
};
std::unordered_map<PlatHandle, Selection>& selections() {
  static std::unordered_map<PlatHandle, Selection> table;
  return table;
}

// Object word of native word 1; found once from the class's instance size.
uint32_t firstWord = 0;

uint32_t firstNativeWord() {
  if (!firstWord) {
    static const char kName[] = "zub/io/Catalog";
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
    if (cls) firstWord = firstExtraWord(cls);
  }
  return firstWord;
}

// Native word w of the object. Callers check firstNativeWord() first.
uint32_t& word(ObjHandle self, int w) { return handleToPointer(self)[firstNativeWord() + uint32_t(w)]; }

// The open catalog's handle, or 0.
PlatHandle openHandle(ObjHandle self) {
  if (!self || !firstNativeWord()) return 0;
  uint32_t h = word(self, W_HANDLE);
  return h == NONE || h == 0 || !selections().count(h) ? 0 : h;
}

// The selected record, or null.
Selection* selected(ObjHandle self) {
  PlatHandle h = openHandle(self);
  if (!h || word(self, W_NUMBER) == NONE) return nullptr;
  return &selections()[h];
}

void deselect(ObjHandle self, PlatHandle h) {
  Selection& sel = selections()[h];
  sel.data.clear();
  sel.data.shrink_to_fit();
  sel.recordId = 0;
  word(self, W_NUMBER) = NONE;
  word(self, W_RECORD_ID) = 0;
  word(self, W_DATA) = 0;
  word(self, W_BLOCK) = 0;
  word(self, W_SIZE) = 0;
  word(self, W_POSITION) = 0;
  word(self, W_MODIFIED) = 0;
}

// Writes the selected record back when it was modified, then deselects it.
// When the store refuses the write the record stays selected and modified
// and the result is false.
bool writeBack(ObjHandle self, PlatHandle h) {
  if (word(self, W_NUMBER) == NONE) return true;
  Selection& sel = selections()[h];
  if (word(self, W_MODIFIED) && !platCatalogWriteRecord(h, sel.recordId, sel.data.data(), sel.data.size()))
    return false;
  deselect(self, h);
  return true;
}

void selectRecord(ObjHandle self, PlatHandle h, uint32_t number, int64_t recordId, std::vector<uint8_t>&& data) {
  Selection& sel = selections()[h];
  sel.recordId = recordId;
  sel.data = std::move(data);
  word(self, W_NUMBER) = number;
  word(self, W_RECORD_ID) = uint32_t(uint64_t(recordId));
  word(self, W_DATA) = 0;
  word(self, W_BLOCK) = h;
  word(self, W_SIZE) = uint32_t(sel.data.size());
  word(self, W_POSITION) = 0;
  word(self, W_MODIFIED) = 0;
}

// Closes an open catalog; false (and still open, record kept) when the
// selected record cannot be written back, unless forced.
bool closeCatalog(ObjHandle self, bool force) {
  PlatHandle h = openHandle(self);
  if (!h) return false;
  if (!writeBack(self, h) && !force) return false;
  selections().erase(h);
  platCatalogClose(h);
  word(self, W_HANDLE) = NONE;
  word(self, W_NUMBER) = NONE;
  word(self, W_BLOCK) = 0;
  return true;
}

// Checks shared by readBytes and writeBytes: a record selected, the range
// inside the buffer and position + length inside the record. The record's
// bytes at the position, or null.
uint8_t* transferRange(ObjHandle self, ObjHandle buffer, int32_t offset, int32_t length) {
  Selection* sel = selected(self);
  if (!sel || !ioIsByteArray(buffer) || !ioRangeFits(offset, length, arrayLength(handleToPointer(buffer))))
    return nullptr;
  uint32_t position = word(self, W_POSITION);
  if (!ioRangeFits(position, length, int64_t(sel->data.size()))) return nullptr;
  return sel->data.data() + position;
}

}  // namespace

ZUB_NATIVE("zub/io/Catalog", "_nativeCreate", "(Ljava/lang/String;I)V", catalogNativeCreate)
Var* catalogNativeCreate(Var* result, Var* args) {
  ObjHandle self = args[0], name = args[1];
  int32_t mode = int32_t(args[2]);
  *result = 0;
  if (!self || !firstNativeWord()) return result;
  if (openHandle(self)) closeCatalog(self, true);  // opened twice: the first one goes
  for (int w = 0; w < W_COUNT; w++) word(self, w) = 0;
  word(self, W_HANDLE) = NONE;
  word(self, W_NUMBER) = NONE;
  WString text;
  // Names the store would have to cut or change are refused: they could
  // reach another catalog.
  if (!langStringToWide(name, &text, int32_t(PLAT_CATALOG_NAME_MAX)) || !platCatalogNameValid(text)) return result;
  uint32_t id = 0;
  PlatHandle h = platCatalogOpen(text, mode == CATALOG_CREATE, &id);
  if (!h) return result;
  selections()[h] = Selection();
  word(self, W_HANDLE) = h;
  word(self, W_ID) = id;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "isOpen", "()Z", catalogIsOpen)
Var* catalogIsOpen(Var* result, Var* args) {
  *result = openHandle(args[0]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "close", "()Z", catalogClose)
Var* catalogClose(Var* result, Var* args) {
  *result = closeCatalog(args[0], false) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "delete", "()Z", catalogDelete)
Var* catalogDelete(Var* result, Var* args) {
  ObjHandle self = args[0];
  *result = 0;
  if (!openHandle(self)) return result;
  uint32_t id = word(self, W_ID);
  // The record's changes go to a catalog that is deleted next: nothing to keep.
  closeCatalog(self, true);
  *result = platCatalogDelete(id) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "listCatalogs", "()[Ljava/lang/String;", catalogListCatalogs)
Var* catalogListCatalogs(Var* result, Var* args) {
  (void)args;
  *result = 0;
  std::vector<WString> names;
  if (!platCatalogList(&names) || names.empty()) return result;
  *result = langStringArray(names);
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "getRecordCount", "()I", catalogGetRecordCount)
Var* catalogGetRecordCount(Var* result, Var* args) {
  PlatHandle h = openHandle(args[0]);
  int64_t n = h ? platCatalogRecordCount(h) : -1;
  *result = Var(n < 0 || n > INT32_MAX ? -1 : int32_t(n));
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "getRecordSize", "()I", catalogGetRecordSize)
Var* catalogGetRecordSize(Var* result, Var* args) {
  Selection* sel = selected(args[0]);
  *result = sel ? Var(int32_t(sel->data.size())) : Var(-1);
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "addRecord", "(I)I", catalogAddRecord)
Var* catalogAddRecord(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t size = int32_t(args[1]);
  *result = Var(-1);
  PlatHandle h = openHandle(self);
  if (!h || size < 0 || !writeBack(self, h)) return result;
  int64_t recordId = 0;
  int64_t n = platCatalogAppendRecord(h, uint32_t(size), &recordId);
  if (n < 0) return result;
  selectRecord(self, h, uint32_t(n), recordId, std::vector<uint8_t>(size_t(size), 0));
  *result = Var(int32_t(n));
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "setRecordPos", "(I)Z", catalogSetRecordPos)
Var* catalogSetRecordPos(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t number = int32_t(args[1]);
  *result = 0;
  PlatHandle h = openHandle(self);
  if (!h || !writeBack(self, h) || number < 0) return result;
  int64_t recordId = 0;
  std::vector<uint8_t> data;
  if (!platCatalogReadRecord(h, uint32_t(number), &recordId, &data) || data.size() > INT32_MAX) return result;
  selectRecord(self, h, uint32_t(number), recordId, std::move(data));
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "deleteRecord", "()Z", catalogDeleteRecord)
Var* catalogDeleteRecord(Var* result, Var* args) {
  ObjHandle self = args[0];
  *result = 0;
  Selection* sel = selected(self);
  if (!sel) return result;
  PlatHandle h = openHandle(self);
  int64_t recordId = sel->recordId;
  // Written back first, so that a delete the store refuses loses nothing.
  if (!writeBack(self, h)) return result;
  *result = platCatalogDeleteRecord(h, recordId) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "resizeRecord", "(I)Z", catalogResizeRecord)
Var* catalogResizeRecord(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t size = int32_t(args[1]);
  Selection* sel = selected(self);
  *result = 0;
  if (!sel || size < 0) return result;
  // What the record grows by reads as zero bytes.
  sel->data.resize(size_t(size), 0);
  word(self, W_SIZE) = uint32_t(size);
  word(self, W_MODIFIED) = 1;
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "readBytes", "([BII)I", catalogReadBytes)
Var* catalogReadBytes(Var* result, Var* args) {
  ObjHandle self = args[0], buffer = args[1];
  int32_t offset = int32_t(args[2]), length = int32_t(args[3]);
  *result = Var(-1);
  const uint8_t* at = transferRange(self, buffer, offset, length);
  if (!at) return result;
  if (length) std::memcpy(arrayData(handleToPointer(buffer)) + offset, at, size_t(length));
  word(self, W_POSITION) += uint32_t(length);
  *result = Var(length);
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "writeBytes", "([BII)I", catalogWriteBytes)
Var* catalogWriteBytes(Var* result, Var* args) {
  ObjHandle self = args[0], buffer = args[1];
  int32_t offset = int32_t(args[2]), length = int32_t(args[3]);
  *result = Var(-1);
  uint8_t* at = transferRange(self, buffer, offset, length);
  if (!at) return result;
  if (length) std::memcpy(at, arrayData(handleToPointer(buffer)) + offset, size_t(length));
  word(self, W_POSITION) += uint32_t(length);
  word(self, W_MODIFIED) = 1;
  *result = Var(length);
  return result;
}

ZUB_NATIVE("zub/io/Catalog", "skipBytes", "(I)I", catalogSkipBytes)
Var* catalogSkipBytes(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t n = int32_t(args[1]);
  Selection* sel = selected(self);
  *result = Var(-1);
  if (!sel || n < 0 || !ioRangeFits(word(self, W_POSITION), n, int64_t(sel->data.size()))) return result;
  word(self, W_POSITION) += uint32_t(n);
  *result = Var(n);
  return result;
}

void catalogDestroyHook(ObjHandle obj, int32_t isFinalize) {
  (void)isFinalize;
  // Nothing was ever opened while the word position is unknown; finding the
  // class is left out of a collection.
  if (!firstWord) return;
  if (openHandle(obj)) closeCatalog(obj, true);
}
