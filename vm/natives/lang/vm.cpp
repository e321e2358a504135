// The process and platform natives of zub/sys/Vm and zub/sys/Device: program
// start-up data (properties, arguments, parameters), container resources,
// the resource list, the clipboard, message boxes, memory figures, the tick
// counter, the user's and the platform's names, sleeping, starting other
// programs, the battery and the idle timer, and a few natives that do nothing
// on this host. The string and array natives of zub/sys/Vm live elsewhere.
#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/sysinfo.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/container.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/device.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/process.h"
#include "vm/natives/lang/resource_list.h"
#include "vm/natives/lang/tick_counter.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

// ---- Program start-up data ----

// The class path, the launcher's file name or the program container's path,
// by name; null for every other name.
ZUB_NATIVE("zub/sys/Vm", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;", vmGetProperty)
Var* vmGetProperty(Var* result, Var* args) {
  result[0] = 0;
  WString name, value;
  if (!args[0] || !langStringToWide(args[0], &name)) return result;
  if (propertyValue(name, &value)) result[0] = langNewString(value);
  return result;
}

// The program's arguments as a new String[] (empty when there are none).
ZUB_NATIVE("zub/sys/Vm", "getProgramArguments", "()[Ljava/lang/String;", vmGetProgramArguments)
Var* vmGetProgramArguments(Var* result, Var* args) {
  (void)args;
  result[0] = langStringArray(options.programArgs);
  return result;
}

// The -D properties of the command line as a new String[]: name, value,
// name, value... (empty when there are none).
ZUB_NATIVE("zub/sys/Vm", "getCommandLineProperties", "()[Ljava/lang/String;", vmGetCommandLineProperties)
Var* vmGetCommandLineProperties(Var* result, Var* args) {
  (void)args;
  result[0] = langStringArray(options.properties);
  return result;
}

// 2: the compact-device switch; 4: vmFlags; 6 and 7: the file and path
// separators; 10: the depth of the native stack; anything else 0.
ZUB_NATIVE("zub/sys/Vm", "getParameter", "(I)I", vmGetParameter)
Var* vmGetParameter(Var* result, Var* args) {
  int32_t which = int32_t(args[0]);
  if (which == 10)
    result[0] = nativeStackDepth();
  else if (which == 20)  // HEAP_SIZE_KB: Runtime.totalMemory
    result[0] = heap.heapSize / 1024;
  else if (which == 21)  // HEAP_MAX_KB: Runtime.maxMemory
    result[0] = heap.reservedSize / 1024;
  else
    result[0] = uint32_t(parameterValue(which));
  return result;
}

// ---- Container resources ----

// The named entry of the first container that has it: its data address in
// info[0] and its length in info[1]; false for a miss or a null argument.
ZUB_NATIVE("zub/sys/Vm", "getResource", "(Ljava/lang/String;[I)Z", vmGetResource)
Var* vmGetResource(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle name = args[0], info = args[1];
  if (!name || !langIsArray(info)) return result;
  uint32_t* a = handleToPointer(info);
  if (a[1] != TYPE_INT || arrayLength(a) < 2) return result;
  int32_t length = 0;
  char* bytes = stringToBytes(name, STRING_BYTES_TERMINATE | STRING_BYTES_SHARED, &length);
  if (!bytes) return result;
  uint32_t address = 0, size = 0;
  bool found = resourceLookup(bytes, uint32_t(length), &address, &size);
  freeStringBytes(bytes);
  if (!found) return result;
  a = handleToPointer(info);
  uint32_t* elements = reinterpret_cast<uint32_t*>(arrayData(a));
  elements[0] = address;
  elements[1] = size;
  result[0] = 1;
  return result;
}

// Copies count bytes of a container resource (address from getResource,
// plus offset) into dest[destIndex...]. Null address or array:
// NullPointerException; a destination range outside the array:
// ArrayIndexOutOfBoundsException; a source range outside every container:
// false.
ZUB_NATIVE("zub/sys/Vm", "getResourceData", "(II[BII)Z", vmGetResourceData)
Var* vmGetResourceData(Var* result, Var* args) {
  result[0] = 0;
  uint32_t address = args[0];
  int32_t offset = int32_t(args[1]), destIndex = int32_t(args[3]), count = int32_t(args[4]);
  ObjHandle dest = args[2];
  uint8_t* bytes = nullptr;
  int32_t length = 0;
  if (langIsArray(dest)) {
    uint32_t* a = handleToPointer(dest);
    if (a[1] != TYPE_BYTE && a[1] != TYPE_BOOLEAN) return result;  // only byte storage is written
    bytes = arrayData(a);
    length = arrayLength(a);
  }
  switch (resourceCopy(address, offset, bytes, length, destIndex, count)) {
    case RESOURCE_COPY_OK:
      result[0] = 1;
      break;
    case RESOURCE_COPY_NULL_POINTER:
      throwByCode(VM_ERR_NULL_OBJECT);
      break;
    case RESOURCE_COPY_INDEX_OUT_OF_BOUNDS:
      throwByCode(VM_ERR_INDEX_RANGE);
      break;
    case RESOURCE_COPY_OUTSIDE_CONTAINER:
      break;
  }
  return result;
}

// ---- The resource list ----

// Reads a file whole into the resource list under a name: 0 done, 1 no free
// slot, 2 the file could not be read (missing, path too long, too large).
ZUB_NATIVE("zub/sys/Vm", "readResource", "(Ljava/lang/String;Ljava/lang/String;I)I", vmReadResource)
Var* vmReadResource(Var* result, Var* args) {
  WString path, name;
  if (!args[0] || !langStringToWide(args[0], &path, PLAT_MAX_PATH - 1)) {
    result[0] = RESOURCE_READ_FAILED;
    return result;
  }
  langStringToWide(args[1], &name);
  result[0] = uint32_t(resourceListRead(path, name));
  return result;
}

// Frees the first resource of that exact name: 0, or 1 when there is none.
ZUB_NATIVE("zub/sys/Vm", "releaseResource", "(Ljava/lang/String;)I", vmReleaseResource)
Var* vmReleaseResource(Var* result, Var* args) {
  WString name;
  langStringToWide(args[0], &name);
  result[0] = resourceListRelease(name) ? 0 : 1;
  return result;
}

// ---- Message box and clipboard ----

// A modal message box without owner: the text cut to 255 characters, the
// caption to 100 (null: empty), the type with "set foreground" added; the
// button pressed.
ZUB_NATIVE("zub/sys/Vm", "messageBox", "(Ljava/lang/String;Ljava/lang/String;I)I", vmMessageBox)
Var* vmMessageBox(Var* result, Var* args) {
  WString caption, text;
  langStringToWide(args[0], &caption);
  langStringToWide(args[1], &text);
  if (caption.size() > 100) caption.resize(100);
  if (text.size() > 255) text.resize(255);
  result[0] = uint32_t(platMessageBox(0, text, caption, args[2] | 0x10000u));
  return result;
}

// The clipboard's text: 16-bit text when present, else 8-bit text (each byte
// a character), else the default; CR LF becomes LF, a lone CR stays.
ZUB_NATIVE("zub/sys/Vm", "getClipboardText", "(Ljava/lang/String;)Ljava/lang/String;", vmGetClipboardText)
Var* vmGetClipboardText(Var* result, Var* args) {
  result[0] = args[0];
  if (!platClipboardOpen(startup.mainWindow)) return result;
  std::vector<uint8_t> data;
  WString text;
  bool found = false;
  if (platClipboardGet(PLAT_CF_UNICODETEXT, &data)) {
    for (size_t i = 0; i + 1 < data.size(); i += 2) text += char16_t(data[i] | (data[i + 1] << 8));
    found = true;
  } else if (platClipboardGet(PLAT_CF_TEXT, &data)) {
    for (uint8_t b : data) text += char16_t(b);
    found = true;
  }
  platClipboardClose();
  if (!found) return result;
  // Text set by other programs may end in its terminating zero: stop there.
  size_t zero = text.find(u'\0');
  if (zero != WString::npos) text.resize(zero);
  WString out;
  for (size_t i = 0; i < text.size(); i++)
    if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) out += text[i];
  result[0] = langNewString(out);
  return result;
}

// Empties the clipboard, then (text not null) puts the text as 16-bit text
// and as 8-bit text (the low 8 bits of each character). Line ends are kept.
ZUB_NATIVE("zub/sys/Vm", "setClipboardText", "(Ljava/lang/String;)V", vmSetClipboardText)
Var* vmSetClipboardText(Var* result, Var* args) {
  result[0] = 0;
  if (!platClipboardOpen(0)) return result;
  platClipboardEmpty();
  platClipboardClose();
  if (!args[0] || !platClipboardOpen(startup.mainWindow)) return result;
  WString text;
  langStringToWide(args[0], &text);
  std::vector<uint8_t> wide, narrow;
  for (char16_t c : text) {
    wide.push_back(uint8_t(c));
    wide.push_back(uint8_t(c >> 8));
    narrow.push_back(uint8_t(c));
  }
  platClipboardSet(PLAT_CF_UNICODETEXT, wide.data(), wide.size());
  platClipboardSet(PLAT_CF_TEXT, narrow.data(), narrow.size());
  platClipboardClose();
  return result;
}

// ---- Memory, errors, time ----

static uint32_t clampToInt(uint64_t v) { return v > 0x7FFFFFFFu ? 0x7FFFFFFFu : uint32_t(v); }

// Fills a zub/sys/MemoryStatus (load in percent, physical and virtual bytes,
// each at most 2^31 - 1) and returns it; null gives null.
ZUB_NATIVE("zub/sys/Vm", "nativeGetMemory", "(Lzub/sys/MemoryStatus;)Lzub/sys/MemoryStatus;", vmNativeGetMemory)
Var* vmNativeGetMemory(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle status = args[0];
  if (!langIsInstanceOf(status, "zub/sys/MemoryStatus")) return result;
  PlatMemoryStatus m;
  platMemoryStatus(&m);  // a host that cannot tell leaves the figures 0
  uint32_t* w = handleToPointer(status);
  w[1] = m.load;
  w[2] = clampToInt(m.totalPhysical);
  w[3] = clampToInt(m.availablePhysical);
  w[4] = clampToInt(m.totalVirtual);
  w[5] = clampToInt(m.availableVirtual);
  result[0] = status;
  return result;
}

// Records fatal error 22 with the message as its detail; the VM then stops.
ZUB_NATIVE("zub/sys/Vm", "applicationError", "(Ljava/lang/String;)V", vmApplicationError)
Var* vmApplicationError(Var* result, Var* args) {
  result[0] = 0;
  WString message;
  langStringToWide(args[0], &message);
  std::string text = platToUtf8(message);
  recordVmError(VM_ERR_APPLICATION, nullptr, text.data(), int(text.size()), nullptr, 0);
  return result;
}

// Bytes of class memory consumed so far.
ZUB_NATIVE("zub/sys/Vm", "getClassMemory", "()I", vmGetClassMemory)
Var* vmGetClassMemory(Var* result, Var* args) {
  (void)args;
  result[0] = classMemoryConsumed();
  return result;
}

// Advances the VM's 64-bit tick counter and returns it.
ZUB_NATIVE("zub/sys/Vm", "getTimeStampLong", "()J", vmGetTimeStampLong)
Var* vmGetTimeStampLong(Var* result, Var* args) {
  (void)args;
  return nativeReturnLong(result, int64_t(tickCounterAdvance()));
}

// Suspends the calling thread (vmLock stays held).
ZUB_NATIVE("zub/sys/Vm", "sleep", "(I)V", vmSleep)
Var* vmSleep(Var* result, Var* args) {
  int32_t ms = int32_t(args[0]);
  if (ms > 0) platSleep(uint32_t(ms));
  result[0] = 0;
  return result;
}

// ---- Platform ----

ZUB_NATIVE("zub/sys/Vm", "isColor", "()Z", vmIsColor)
Var* vmIsColor(Var* result, Var* args) {
  (void)args;
  result[0] = 1;
  return result;
}

// The platform's name as the class library has always seen it; bytecode may
// compare against it, so it stays the same on every host.
ZUB_NATIVE("zub/sys/Vm", "getPlatform", "()Ljava/lang/String;", vmGetPlatform)
Var* vmGetPlatform(Var* result, Var* args) {
  (void)args;
  result[0] = langNewAsciiString("WinCE");
  return result;
}

// The name of the user the VM runs as, or null.
ZUB_NATIVE("zub/sys/Vm", "getUserName", "()Ljava/lang/String;", vmGetUserName)
Var* vmGetUserName(Var* result, Var* args) {
  (void)args;
  WString name;
  result[0] = 0;
  if (platUserName(&name)) {
    if (name.size() > 255) name.resize(255);
    result[0] = langNewString(name);
  }
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "setDeviceAutoOff", "(I)I", vmSetDeviceAutoOff)
Var* vmSetDeviceAutoOff(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// Returns its stream argument unchanged.
ZUB_NATIVE("zub/sys/Vm", "nativeGetStream", "(Lzub/io/Stream;I)Lzub/io/Stream;", vmNativeGetStream)
Var* vmNativeGetStream(Var* result, Var* args) {
  result[0] = args[0];
  return result;
}

// Starts a program (never through a shell). Without wait: 0 once started;
// with wait: its exit code. -1 when it cannot be started, its name is null,
// or a text is longer than 1023 characters.
ZUB_NATIVE("zub/sys/Vm", "exec", "(Ljava/lang/String;Ljava/lang/String;IZ)I", vmExec)
Var* vmExec(Var* result, Var* args) {
  PlatHandle process = processStart(args[0], args[1]);
  if (!process) {
    result[0] = uint32_t(-1);
    return result;
  }
  result[0] = args[3] ? uint32_t(platProcessWait(process)) : 0;
  platProcessClose(process);
  return result;
}

// ---- Diagnostics that do nothing here ----

ZUB_NATIVE("zub/sys/Vm", "debug", "(Ljava/lang/Object;Ljava/lang/Object;I)I", vmDebugObjects)
Var* vmDebugObjects(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "debugObject", "(Ljava/lang/Object;I)V", vmDebugObject)
Var* vmDebugObject(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// Code -1 resizes the object heap to its current size (giving back what the
// reservation holds above it); any other code does nothing.
ZUB_NATIVE("zub/sys/Vm", "debug", "(Ljava/lang/String;I)V", vmDebugText)
Var* vmDebugText(Var* result, Var* args) {
  if (int32_t(args[1]) == -1) setHeapSize(heap.heapSize);
  result[0] = 0;
  return result;
}

// ---- zub/sys/Device ----

// Resets the idle timer; true.
ZUB_NATIVE("zub/sys/Device", "nativeResetIdleState", "()Z", deviceNativeResetIdleState)
Var* deviceNativeResetIdleState(Var* result, Var* args) {
  (void)args;
  result[0] = platIdleTimerReset() ? 1 : 0;
  return result;
}

// A battery's power left: its percentage, or one derived from its flags
// when the percentage is unknown.
static int32_t batteryPercent(int percent, int flags) {
  if (percent != PLAT_POWER_UNKNOWN) return percent;
  if (flags & (PLAT_BATTERY_HIGH | PLAT_BATTERY_CHARGING)) return 100;
  if (flags & PLAT_BATTERY_LOW) return 20;
  if (flags & PLAT_BATTERY_CRITICAL) return 5;
  return BATTERY_STATE_UNKNOWN;
}

int32_t deviceBatteryState(int32_t selector, const char* powerDirectory) {
  PlatPowerStatus p;
  if (!platPowerStatus(&p, powerDirectory)) return BATTERY_STATE_UNKNOWN;
  if (!(selector & BATTERY_OPTION_POWER_LEFT)) return BATTERY_STATE_UNKNOWN;
  switch (selector & 0xFF) {
    case BATTERY_MAIN:
      return batteryPercent(p.batteryPercent, p.batteryFlags);
    case BATTERY_BACKUP:
      return batteryPercent(p.backupPercent, p.backupFlags);
    case BATTERY_AC:
      return p.acLine == 1 ? 100 : p.acLine == 0 ? 0 : BATTERY_STATE_UNKNOWN;
    default:
      return BATTERY_STATE_UNKNOWN;
  }
}

// Selector in the low byte (1 main battery, 2 backup battery, 3 AC), option
// 256 asks for the power left: percent for a battery (derived from its flags
// when the percentage is unknown), 100/0 for AC. Anything else, or no power
// information, gives -1.
ZUB_NATIVE("zub/sys/Device", "nativeGetBatteryState", "(I)I", deviceNativeGetBatteryState)
Var* deviceNativeGetBatteryState(Var* result, Var* args) {
  result[0] = uint32_t(deviceBatteryState(int32_t(args[0]), nullptr));
  return result;
}
