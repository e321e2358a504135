// Opening the key a RegistryKey object names: its fields, the root table and
// the registry store's open / create.
#include "extensions/registry/registry_key.h"

#include "platform/registry.h"

RegistryLibrary registryLibrary;

PlatHandle registryRootKey(int32_t root) {
  switch (root) {
    case 1: return PLAT_HKEY_CLASSES_ROOT;
    case 2: return PLAT_HKEY_CURRENT_USER;
    case 3: return PLAT_HKEY_LOCAL_MACHINE;
    case 4: return PLAT_HKEY_USERS;
    default: return 0;  // HKEY_CURRENT_CONFIG, HKEY_DYN_DATA and anything else: no such root here
  }
}

WString registryText(NativeEnv* env, ZubHandle string) {
  NativeText* t = envTextOfString(env, string);
  if (!t) return WString();
  WString s(reinterpret_cast<const char16_t*>(t->chars), size_t(t->length));
  textFree(t);
  return s;
}

namespace {

void lookUpFields(NativeEnv* env) {
  RegistryLibrary& lib = registryLibrary;
  if (lib.keyClass) return;
  lib.keyClass = envClassNamed(env, "zubx/registry/RegistryKey");
  if (!lib.keyClass) lib.keyClass = env->boundClass;
  if (!lib.keyClass) return;
  lib.isRemote = envFieldId(env, lib.keyClass, "isRemote", "Z");
  lib.root = envFieldId(env, lib.keyClass, "root", "I");
  lib.path = envFieldId(env, lib.keyClass, "path", "Ljava/lang/String;");
  lib.fullAccess = envFieldId(env, lib.keyClass, "fullAccess", "Z");
  lib.createIfDoesntExist = envFieldId(env, lib.keyClass, "createIfDoesntExist", "Z");
}

}  // namespace

RegistryKeyContext::RegistryKeyContext(ZubHandle keyObject, bool open) : env(keyObject) {
  if (!keyObject || !env.boundClass) return;
  lookUpFields(&env);
  RegistryLibrary& lib = registryLibrary;
  // Fields of an object that is not a RegistryKey are not read (they would
  // name other words of another class).
  if (!envCanAssign(&env, env.boundClass, lib.keyClass)) return;
  bool create = envGetField(&env, lib.createIfDoesntExist, FIELD_KIND_WORD) != 0;
  fullAccess = envGetField(&env, lib.fullAccess, FIELD_KIND_WORD) != 0;
  int32_t root = envGetField(&env, lib.root, FIELD_KIND_WORD);
  isRemote = envGetField(&env, lib.isRemote, FIELD_KIND_WORD) != 0;
  path = registryText(&env, ZubHandle(envGetField(&env, lib.path, FIELD_KIND_OBJECT)));
  if (isRemote) return;
  rootKey = registryRootKey(root);
  if (!rootKey || !open) return;
  PlatHandle k = 0;
  int rc = create ? platRegCreateKey(rootKey, path, &k, nullptr) : platRegOpenKey(rootKey, path, &k);
  if (rc == PLAT_REG_OK) key = k;
}

RegistryKeyContext::~RegistryKeyContext() {
  if (key) platRegCloseKey(key);
}
