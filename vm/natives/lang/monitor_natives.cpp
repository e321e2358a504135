// java/lang/Thread's monitor natives: whether the current thread owns an
// object's monitor, and giving a monitor up and taking it back around
// Object.wait.
#include "vm/exec/monitors.h"
#include "vm/natives/lang/lang_natives.h"

ZUB_NATIVE("java/lang/Thread", "ownsMonitor", "(Ljava/lang/Object;)Z", threadOwnsMonitor)
Var* threadOwnsMonitor(Var* result, Var* args) {
  result[0] = args[0] && monitorHeldBy(args[0], monitorCurrentOwner()) ? 1 : 0;
  return result;
}

ZUB_NATIVE("java/lang/Thread", "releaseMonitor", "(Ljava/lang/Object;)I", threadReleaseMonitor)
Var* threadReleaseMonitor(Var* result, Var* args) {
  result[0] = args[0] ? monitorReleaseAll(args[0], monitorCurrentOwner()) : 0;
  return result;
}

ZUB_NATIVE("java/lang/Thread", "restoreMonitor", "(Ljava/lang/Object;I)Z", threadRestoreMonitor)
Var* threadRestoreMonitor(Var* result, Var* args) {
  result[0] = args[0] && monitorRestore(args[0], monitorCurrentOwner(), args[1]) ? 1 : 0;
  return result;
}
