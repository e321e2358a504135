// The eleven key natives of zubx/registry/RegistryKey and the library's
// initialisation entry. Each native opens its key, does one operation on the
// registry store and closes the key again; failures are reported through
// the result (false, null, an empty array), never by an exception.
#include <cstring>
#include <vector>

#include "extension/native_env.h"
#include "extension/zub_sort.h"
#include "extensions/registry/registry_key.h"
#include "platform/registry.h"

namespace {

// Each native builds a RegistryKeyContext from args[0], which reads the RegistryKey fields and
// opens the key; its destructor closes the key when the native returns. Value reads go through
// readValue, which fills the shared registryLibrary.data buffer, and then through fillData, which
// turns those bytes into fields of the caller's RegistryData object. getSubKeys gathers the names,
// sorts a permutation of their indexes with zubSortIndexes and compareNames, and returns names,
// int indexes or long indexes. VoskDLLInit must run before any native, because envInitialise sets
// up the services the support layer calls.
constexpr int32_t SORT_DONT_SORT = 1;
constexpr int32_t SORT_DESCENDING = 4;
constexpr int32_t GET_INDEXES = 8;
constexpr int32_t GET_INDEXES_AS_LONGS = 16;

// Passed to compareText as its locale and flags arguments; kStringSort is always set and
// kIgnoreCase, bit 0, is added case by case.
constexpr uint32_t kDefaultLocale = 0x800;
constexpr uint32_t kStringSort = 0x1000;
constexpr uint32_t kIgnoreCase = 1;

// Plain-convention boolean result: word 0 gets 1 or 0, and the same pointer is returned to the VM.
uint32_t* returnBool(uint32_t* result, bool v) {
  result[0] = v ? 1 : 0;
  return result;
}

// Fills a RegistryData object from a value's type and bytes. A null object
// is left alone.
void fillData(NativeEnv* env, ZubHandle dataObject, const WString* name, uint32_t type, const uint8_t* data,
              uint32_t size) {
  // Field identifiers are looked up on the data object's own class at every call; `on` is bound to
  // dataObject so that envSetField writes its fields, while env builds the strings and arrays.
  ZubClass* cls = envClassOf(env, dataObject);
  if (!cls) return;
  NativeEnv on(dataObject);
  ZubField* nameField = envFieldId(env, cls, "name", "Ljava/lang/String;");
  ZubField* valueField = envFieldId(env, cls, "value", "Ljava/lang/Object;");
  ZubField* intField = envFieldId(env, cls, "intValue", "I");
  if (name) {
    NativeText* t = textNew();
    // The name field is set only when the text could be built; otherwise the partial text is freed
    // and the field keeps its old value.
    if (t && textAppend(t, reinterpret_cast<const uint16_t*>(name->data()), int32_t(name->size())))
      envSetField(&on, nameField, FIELD_KIND_OBJECT, int32_t(envStringOfText(env, t, true)));
    else
      textFree(t);
  }
  if (type == PLAT_REG_SZ || type == PLAT_REG_EXPAND_SZ || type == PLAT_REG_MULTI_SZ) {
    // Text up to the first zero or the end of the data (a multi-string gives its first string).
    std::vector<uint16_t> chars;
    // Little-endian UTF-16 pairs: bytes 41 00 42 00 00 00 give "AB", and an odd trailing byte is
    // skipped because i + 1 < size.
    for (uint32_t i = 0; i + 1 < size; i += 2) {
      uint16_t c = uint16_t(data[i] | (data[i + 1] << 8));
      if (c == 0) break;
      chars.push_back(c);
    }
    NativeText* t = textNew();
    if (t && textAppend(t, chars.data(), int32_t(chars.size())))
      envSetField(&on, valueField, FIELD_KIND_OBJECT, int32_t(envStringOfText(env, t, true)));
    else
      textFree(t);
  } else if (type == PLAT_REG_DWORD || type == 5) {
    // Four bytes, missing ones read as zero: little-endian, or big-endian for type 5.
    uint8_t b[4] = {0, 0, 0, 0};
    for (uint32_t i = 0; i < 4 && i < size; i++) b[i] = data[i];
    // Bytes 01 02 with size 2 give 0x0201 for a DWORD and 0x01020000 for type 5.
    uint32_t v = type == PLAT_REG_DWORD ? uint32_t(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24))
                                        : uint32_t((uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    envSetField(&on, intField, FIELD_KIND_WORD, int32_t(v));
  } else {
    // Any other type becomes a byte[]; if allocation or the copy fails, value is left unset.
    ZubHandle bytes = envNewArrayOf(env, "B", int32_t(size));
    if (bytes && envSetArrayRegion(env, bytes, ZUB_TYPE_BYTE, 0, int32_t(size), data))
      envSetField(&on, valueField, FIELD_KIND_OBJECT, int32_t(bytes));
  }
}

// Reads a named value into the library's data buffer: its type and size.
bool readValue(PlatHandle key, const WString& name, uint32_t* type, uint32_t* size) {
  GrowBuffer& data = registryLibrary.data;
  uint32_t need = 0;
  // First query with a null buffer only reports the value's size into `need`.
  if (platRegQueryValue(key, name, type, nullptr, &need) != PLAT_REG_OK) return false;
  data.unit = 1;
  data.terminator = 0;
  // Byte units with no terminator, so the buffer is grown to exactly `need` bytes or more.
  data.requested = need;
  if (!growEnsure(&data) && !data.block && need) return false;  // too large, or no memory
  // `got` carries the buffer capacity in and the number of bytes written out; a local byte keeps
  // the data pointer non-null when no block exists.
  uint32_t got = data.capacity;
  uint8_t empty = 0;
  if (platRegQueryValue(key, name, type, data.block ? data.block : &empty, &got) != PLAT_REG_OK) return false;
  *size = got;
  return true;
}

// The name of sub-key i, false past the last one or when it does not fit.
bool subKeyName(PlatHandle key, uint32_t i, WString* name) {
  // A name longer than REG_MAX_KEY_NAME ends the enumeration just as the end of the list does.
  return platRegEnumKey(key, i, name) == PLAT_REG_OK && name->size() <= REG_MAX_KEY_NAME;
}

// Reaches compareNames through record.user; the sorted items are indexes into `names`.
struct NameSort {
  const ServiceTable* services;
  const std::vector<WString>* names;
};

int32_t compareNames(ZubSortRecord* record, uint32_t a, uint32_t b, int32_t* error) {
  (void)error;
  auto* s = static_cast<NameSort*>(record->user);
  const WString& x = (*s->names)[a];
  const WString& y = (*s->names)[b];
  // Case is ignored only when the lengths differ: "abc" against "ABCD" is case-blind, "abc"
  // against "ABC" is not.
  uint32_t flags = kStringSort | (x.size() != y.size() ? kIgnoreCase : 0);
  int32_t c = s->services->compareText(reinterpret_cast<const uint16_t*>(x.data()), int32_t(x.size()),
                                       reinterpret_cast<const uint16_t*>(y.data()), int32_t(y.size()),
                                       kDefaultLocale, flags);
  // Normalised to -1, 0 or 1; the error word stays as zubSortCompare cleared it, so the sort
  // always runs to the end.
  return c == 0 ? 0 : (c < 0 ? -1 : 1);
}

}  // namespace

extern "C" {

// A new load may come with a new VM (class records elsewhere): the cached
// field identifiers are looked up again.
ZUB_EXPORT int32_t VoskDLLInit(ServiceTable services) {
  // Clearing keyClass makes lookUpFields fetch the class and every field identifier again at the
  // next context.
  registryLibrary.keyClass = nullptr;
  return envInitialise(&services);
}

// True only when the key could be opened, or created if createIfDoesntExist is set, and is not
// remote.
ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_checkValid(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  return returnBool(result, k.isOpen());
}

// Deletes the key and everything below it. An empty path (or one of
// separators only) would name the whole root and is refused.
ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_deleteAKey(uint32_t* result, uint32_t* args) {
  // Opened with false: the deletion works from rootKey and path, so the key itself is never
  // opened.
  RegistryKeyContext k(args[0], false);
  bool named = false;
  // A path such as "\\/" leaves named false and is refused.
  for (char16_t c : k.path)
    if (c != u'\\' && c != u'/') named = true;
  if (k.isRemote || !k.rootKey || !named) return returnBool(result, false);
  return returnBool(result, platRegDeleteKey(k.rootKey, k.path) == PLAT_REG_OK);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_deleteAValue(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  if (!k.isOpen() || !k.fullAccess) return returnBool(result, false);
  WString name = registryText(&k.env, args[1]);
  return returnBool(result, platRegDeleteValue(k.key, name) == PLAT_REG_OK);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_getIndexedValue(uint32_t* result, uint32_t* args) {
  // args[1] is the signed value index and args[2] the RegistryData object to fill.
  RegistryKeyContext k(args[0], true);
  int32_t index = int32_t(args[1]);
  if (!k.isOpen() || index < 0) return returnBool(result, false);
  WString name;
  uint32_t type = 0;
  std::vector<uint8_t> ignored;
  // The enumerated data is discarded; readValue reads the value again by name so that it lands in
  // the shared buffer.
  if (platRegEnumValue(k.key, uint32_t(index), &name, &type, &ignored) != PLAT_REG_OK ||
      name.size() > REG_MAX_VALUE_NAME)
    return returnBool(result, false);
  uint32_t size = 0;
  if (!readValue(k.key, name, &type, &size)) return returnBool(result, false);
  fillData(&k.env, args[2], &name, type, registryLibrary.data.block, size);
  return returnBool(result, true);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_getNamedValue(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  if (!k.isOpen()) return returnBool(result, false);
  WString name = registryText(&k.env, args[1]);
  if (name.size() > REG_MAX_VALUE_NAME) return returnBool(result, false);
  uint32_t type = 0, size = 0;
  if (!readValue(k.key, name, &type, &size)) return returnBool(result, false);
  // A null name leaves the RegistryData name field untouched.
  fillData(&k.env, args[2], nullptr, type, registryLibrary.data.block, size);
  return returnBool(result, true);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_getSubKey(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  int32_t index = int32_t(args[1]);
  // A null String is the result on every failure path.
  result[0] = 0;
  WString name;
  if (!k.isOpen() || index < 0 || !subKeyName(k.key, uint32_t(index), &name)) return result;
  NativeText* t = textNew();
  if (t && textAppend(t, reinterpret_cast<const uint16_t*>(name.data()), int32_t(name.size())))
    result[0] = envStringOfText(&k.env, t, true);
  else
    textFree(t);
  return result;
}

// Number of sub-keys; 0 when the key cannot be opened.
ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_getSubKeyCount(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  uint32_t n = 0;
  WString name;
  if (k.isOpen())
    while (platRegEnumKey(k.key, n, &name) == PLAT_REG_OK) n++;
  result[0] = n;
  return result;
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_getSubKeys(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  int32_t options = int32_t(args[1]);
  std::vector<WString> names;
  WString name;
  if (k.isOpen())
    while (subKeyName(k.key, uint32_t(names.size()), &name)) names.push_back(name);
  const uint32_t n = uint32_t(names.size());
  // The sort permutes only these indexes: names {"b","a"} ascending give order {1,0}. If the work
  // array cannot be allocated, the sort's result is ignored and the enumeration order is kept.
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; i++) order[i] = i;
  if (!(options & SORT_DONT_SORT) && n > 1) {
    NameSort sort = {k.env.services, &names};
    ZubSortRecord record = {};
    record.items = order.data();
    record.count = n;
    record.descending = (options & SORT_DESCENDING) ? 1 : 0;
    record.compare = compareNames;
    record.user = &sort;
    zubSortIndexes(&record);
  }
  ZubHandle array = 0;
  // Tested first, so when both index bits are set a long[] is returned.
  if (options & GET_INDEXES_AS_LONGS) {
    array = envNewArrayOf(&k.env, "J", int32_t(n));
    // Each uint32_t index is widened to a 64-bit element.
    std::vector<int64_t> wide(order.begin(), order.end());
    if (array) envSetArrayRegion(&k.env, array, ZUB_TYPE_LONG, 0, int32_t(n), wide.data());
  } else if (options & GET_INDEXES) {
    array = envNewArrayOf(&k.env, "I", int32_t(n));
    if (array) envSetArrayRegion(&k.env, array, ZUB_TYPE_INT, 0, int32_t(n), order.data());
  } else {
    array = envNewArrayOf(&k.env, "Ljava/lang/String;", int32_t(n));
    // On any failure the loop stops and the remaining elements stay null.
    for (uint32_t i = 0; array && i < n; i++) {
      const WString& s = names[order[i]];
      NativeText* t = textNew();
      if (!t || !textAppend(t, reinterpret_cast<const uint16_t*>(s.data()), int32_t(s.size()))) {
        textFree(t);
        break;
      }
      ZubHandle str = envStringOfText(&k.env, t, true);
      if (!str) break;
      envSetObjectArrayElement(&k.env, array, int32_t(i), str);
      envDeleteLocalRef(&k.env, str);  // reachable from the array from now on
    }
  }
  result[0] = array;
  return result;
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_setABinaryValue(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  if (!k.isOpen() || !k.fullAccess) return returnBool(result, false);
  WString name = registryText(&k.env, args[1]);
  ZubHandle bytes = args[2];
  int32_t length = envArrayLength(&k.env, bytes);
  // A null or empty array writes an empty binary value.
  std::vector<uint8_t> copy(size_t(length > 0 ? length : 0));
  if (bytes && length > 0 && !envGetArrayRegion(&k.env, bytes, ZUB_TYPE_BYTE, 0, length, copy.data()))
    return returnBool(result, false);  // not a byte[]
  return returnBool(result, platRegSetValue(k.key, name, PLAT_REG_BINARY, copy.data(), uint32_t(copy.size())) ==
                                PLAT_REG_OK);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_setAStringValue(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  if (!k.isOpen() || !k.fullAccess) return returnBool(result, false);
  WString name = registryText(&k.env, args[1]);
  WString text = registryText(&k.env, args[2]);
  std::vector<uint8_t> bytes;
  // Encoded as UTF-16 little-endian plus a zero pair: "Hi" becomes 48 00 69 00 00 00, six bytes.
  bytes.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return returnBool(result, platRegSetValue(k.key, name, PLAT_REG_SZ, bytes.data(), uint32_t(bytes.size())) ==
                                PLAT_REG_OK);
}

ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_setAnIntValue(uint32_t* result, uint32_t* args) {
  RegistryKeyContext k(args[0], true);
  if (!k.isOpen() || !k.fullAccess) return returnBool(result, false);
  WString name = registryText(&k.env, args[1]);
  uint32_t v = args[2];
  // Little-endian, so 0x12345678 is stored as 78 56 34 12.
  uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  return returnBool(result, platRegSetValue(k.key, name, PLAT_REG_DWORD, bytes, 4) == PLAT_REG_OK);
}

}  // extern "C"
