// zub/io/RemoteConnection.getServicePort: the desktop-connection service
// port, a text value in the registry read as decimal digits.
#include "platform/registry.h"
#include "vm/exec/native.h"

ZUB_NATIVE("zub/io/RemoteConnection", "getServicePort", "()I", remoteConnectionGetServicePort)
Var* remoteConnectionGetServicePort(Var* result, Var*) {
  *result = 0;
  PlatHandle key = 0;
  if (platRegOpenKey(PLAT_HKEY_LOCAL_MACHINE, u"Software\\Kardwel\\Tessoly", &key) != PLAT_REG_OK) return result;
  char16_t text[21] = {};
  uint32_t type = 0, size = 40;
  int rc = platRegQueryValue(key, u"ServicePort", &type, text, &size);
  platRegCloseKey(key);
  if (rc != PLAT_REG_OK) return result;
  // Each character adds its distance from '0', unchecked, as the value has
  // always been read.
  int32_t port = 0;
  for (uint32_t i = 0; i < size / 2 && i < 20 && text[i]; i++) port = port * 10 + int32_t(text[i] - u'0');
  *result = Var(port);
  return result;
}
