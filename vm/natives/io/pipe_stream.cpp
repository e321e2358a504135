// Natives of zub/sys/pipeStream, the stream class of process pipes. This
// host never gives a pipe stream a native connection, so every transfer but
// an empty one fails with the reason in `error`.
#include "vm/exec/native.h"
#include "vm/natives/io/io_support.h"

ZUB_NATIVE("zub/sys/pipeStream", "readWrite", "([BIIZ)I", pipeStreamReadWrite)
Var* pipeStreamReadWrite(Var* result, Var* args) {
  if (int32_t(args[3]) == 0) {
    *result = 0;
    return result;
  }
  ioSetError(args[0], "No handle is associated with this stream");
  *result = Var(-2);
  return result;
}

ZUB_NATIVE("zub/sys/pipeStream", "nativeClose", "()V", pipeStreamNativeClose)
Var* pipeStreamNativeClose(Var* result, Var*) {
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/sys/pipeStream", "pauseUntilReady", "(II)I", pipeStreamPauseUntilReady)
Var* pipeStreamPauseUntilReady(Var* result, Var*) {
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/sys/pipeStream", "flushStream", "()Z", pipeStreamFlushStream)
Var* pipeStreamFlushStream(Var* result, Var*) {
  *result = 1;
  return result;
}
