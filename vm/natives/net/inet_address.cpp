// Natives of zub/net/InetAddress: the host's name, dotted-address checks and
// host look-ups, which run on a worker thread (the name server may take
// long) and report through a zub/sys/Handle; without a handle (a caller with
// no coroutine) the look-up runs at once.
#include "vm/classes/class_finder.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/native.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/net/net_support.h"
#include "vm/startup/vm_state.h"

namespace {

// Handle: state 0, returnValue 1.
constexpr int HANDLE_RETURN_VALUE_SLOT = 1;

ClassRec* inetAddressClass() {
  static ClassRec* cls = nullptr;
  if (!cls) {
    static const char kName[] = "zub/net/InetAddress";
    cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
  }
  return cls;
}

// The InetAddress[] of a look-up's answer (vmLock held); 0 when memory ran out.
ObjHandle addressArray(const std::vector<PlatSockAddr>& addrs, const std::string& canonical) {
  ClassRec* cls = inetAddressClass();
  if (!cls) return 0;
  uint32_t depth = nativeStackDepth();
  ObjHandle arr = newObjectArray(cls, int32_t(addrs.size()));
  if (!arr || pushNativeRef(arr) < 0) return 0;
  ObjHandle name = netNewString(canonical);
  if (!name || pushNativeRef(name) < 0) {
    releaseNativeRefs(depth);
    return 0;
  }
  for (size_t i = 0; i < addrs.size(); i++) {
    ObjHandle a = newObject(cls);
    if (!a || pushNativeRef(a) < 0) break;
    ObjHandle text = netNewString(platSockAddrText(addrs[i]));
    if (!text) break;
    ioField(a, NET_INET_NAME_SLOT) = name;
    ioField(a, NET_INET_ADDRESS_SLOT) = text;
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[i] = a;
    popNativeRef();
  }
  releaseNativeRefs(depth);
  return arr;
}

void lookupWorker(void* arg) {
  ObjHandle handle = ObjHandle(uintptr_t(arg));
  std::string name;
  platLockEnter(startup.vmLock);
  bool exiting = startup.exiting;
  if (!exiting) netStringBytes(ioField(handle, HANDLE_RETURN_VALUE_SLOT), &name);
  platLockLeave(startup.vmLock);
  std::vector<PlatSockAddr> addrs;
  std::string canonical;
  bool found = !exiting && platSockLookup(name, &addrs, &canonical);
  platLockEnter(startup.vmLock);
  if (!startup.exiting) {
    ObjHandle arr = found ? addressArray(addrs, canonical) : 0;
    interp.pendingException = 0;  // running out of memory here is a failed look-up
    // completeHandle takes vmLock again (it is recursive); holding it keeps
    // the fresh array from being collected before it is stored.
    completeHandle(handle, arr ? HANDLE_SUCCEEDED : HANDLE_FAILED, arr);
  }
  removeGlobalRef(handle);
  platLockLeave(startup.vmLock);
}

}  // namespace

ZUB_NATIVE("zub/net/InetAddress", "getLocalHostName", "()Ljava/lang/String;", inetAddressGetLocalHostName)
Var* inetAddressGetLocalHostName(Var* result, Var*) {
  std::string name = platSockHostName();
  *result = name.empty() ? 0 : netNewString(name);
  return result;
}

ZUB_NATIVE("zub/net/InetAddress", "isANetAddress", "(Ljava/lang/String;)Z", inetAddressIsANetAddress)
Var* inetAddressIsANetAddress(Var* result, Var* args) {
  std::string text;
  PlatSockAddr a;
  *result = netStringBytes(args[0], &text) && text != "255.255.255.255" && platSockParseDotted(text, &a) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/net/InetAddress", "_nativeGetAllByName", "(Ljava/lang/String;Lzub/io/IOHandle;)[Lzub/net/InetAddress;",
           inetAddressGetAllByName)
Var* inetAddressGetAllByName(Var* result, Var* args) {
  ObjHandle name = args[0], handle = args[1];
  *result = 0;
  if (!netStart()) return result;
  if (!handle) {
    // Without a handle the caller has no coroutine to sleep (code on the
    // window thread, whose waits block anyway): a worker could never take
    // vmLock to finish the handle, so the look-up runs here.
    std::string text;
    std::vector<PlatSockAddr> addrs;
    std::string canonical;
    if (netStringBytes(name, &text) && platSockLookup(text, &addrs, &canonical))
      *result = addressArray(addrs, canonical);
    return result;
  }
  ioField(handle, HANDLE_RETURN_VALUE_SLOT) = name;
  addGlobalRef(handle);
  if (!netRunOnWorker(lookupWorker, reinterpret_cast<void*>(uintptr_t(handle)))) {
    removeGlobalRef(handle);
    completeHandle(handle, HANDLE_FAILED, 0);
  }
  return result;
}
