// The registry extension's key context: a RegistryKey object's fields read
// through the support layer and its key opened in the registry store for
// the length of one native call.
#pragma once
#include <cstdint>

#include "extension/native_env.h"
#include "platform/types.h"

// Longest value name and sub-key name the natives accept, in characters
// (the sizes of the buffers the readers use: 1024 and 522 bytes).
constexpr size_t REG_MAX_VALUE_NAME = 511;
constexpr size_t REG_MAX_KEY_NAME = 260;

// Library-wide state: the cached field identifiers of RegistryKey (looked up
// once, at the first call) and the value-data buffer.
struct RegistryLibrary {
  ZubClass* keyClass = nullptr;
  ZubField* isRemote = nullptr;
  ZubField* root = nullptr;
  ZubField* path = nullptr;
  ZubField* fullAccess = nullptr;
  ZubField* createIfDoesntExist = nullptr;
  GrowBuffer data;  // value data, grown to the largest value read
};
extern RegistryLibrary registryLibrary;

// One native call's view of a RegistryKey: the environment bound to it, its
// path, and the key handle while open.
struct RegistryKeyContext {
  NativeEnv env;
  WString path;             // the key path (null path: empty)
  bool isRemote = false;
  bool fullAccess = false;
  PlatHandle key = 0;       // open key, 0 when not open
  PlatHandle rootKey = 0;   // predefined root, 0 when the root has none

  // Reads the fields; opens (or creates) the key unless `open` is false.
  RegistryKeyContext(ZubHandle keyObject, bool open);
  // Closes the key.
  ~RegistryKeyContext();
  bool isOpen() const { return key != 0 && !isRemote; }
};

// The predefined root key of a RegistryKey.root value, 0 for none.
PlatHandle registryRootKey(int32_t root);
// A String handle's characters as a wide string; null gives empty.
WString registryText(NativeEnv* env, ZubHandle string);
