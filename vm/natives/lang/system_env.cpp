// java/lang/System's view of the host process and the file times of
// java.io.File (through zub/io/FileTimes): the
// environment, the directories behind the user.dir, user.home and
// java.io.tmpdir properties, and a file's last-write time.
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/process.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/startup/core_classes.h"

ZUB_NATIVE("java/lang/System", "environmentValue", "(Ljava/lang/String;)Ljava/lang/String;", systemEnvironmentValue)
Var* systemEnvironmentValue(Var* result, Var* args) {
  result[0] = 0;
  WString name, value;
  if (!args[0] || !langStringToWide(args[0], &name)) return result;
  if (platEnvVariable(name, &value)) result[0] = langNewString(value);
  return result;
}

// Names and values in turn.
ZUB_NATIVE("java/lang/System", "environmentPairs", "()[Ljava/lang/String;", systemEnvironmentPairs)
Var* systemEnvironmentPairs(Var* result, Var*) {
  std::vector<WString> texts;
  for (auto& entry : platEnvironment()) {
    texts.push_back(entry.first);
    texts.push_back(entry.second);
  }
  result[0] = langStringArray(texts);
  return result;
}

// user.dir, user.home and java.io.tmpdir with their values, in turn; a
// directory the host cannot tell is left out.
ZUB_NATIVE("java/lang/System", "hostDirectories", "()[Ljava/lang/String;", systemHostDirectories)
Var* systemHostDirectories(Var* result, Var*) {
  std::vector<WString> texts;
  auto add = [&texts](const char16_t* key, const WString& value) {
    if (value.empty()) return;
    texts.push_back(key);
    texts.push_back(value);
  };
  add(u"user.dir", platFsCurrentDirectory());
  add(u"user.home", platFsHomeDirectory());
  add(u"java.io.tmpdir", platFsTempDirectory());
  result[0] = langStringArray(texts);
  return result;
}

// Milliseconds since 1970 UTC of the last write, 0 when there is no such file.
ZUB_NATIVE("zub/io/FileTimes", "lastWriteMillis", "(Ljava/lang/String;)J", fileLastWriteMillis)
Var* fileLastWriteMillis(Var* result, Var* args) {
  constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;  // 1970 in 100 ns units since 1601
  WString path;
  PlatFileTime t = 0;
  int64_t millis = 0;
  if (args[0] && langStringToWide(args[0], &path) && platFsGetLastWriteTime(path, &t)) {
    int64_t units = t - kUnixEpochAsFileTime;
    millis = units >= 0 ? units / 10000 : -((-units + 9999) / 10000);
  }
  return nativeReturnLong(result, millis);
}
