// java.lang.reflect.Proxy's class maker: writes a class that extends Proxy,
// implements the given interfaces and, for each listed method, boxes its
// arguments into an Object[] (null when there are none), calls
// Proxy.invokeHandler(this, index, args) and turns the result back into the
// method's return type (unboxing, or a cast). The class is defined with the
// loader of its first interface through the ordinary definer.
#include <string>
#include <vector>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_reader.h"
#include "vm/exec/class_writer.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/exec/opcodes.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/class_objects.h"

namespace {

std::string utf8Of(ObjHandle s) {
  uint32_t n = 0;
  const uint8_t* p = s ? stringToUtf8(s, nullptr, false, &n) : nullptr;
  return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

// The texts of a String[], or false when it or an element is null.
bool texts(ObjHandle array, std::vector<std::string>* out) {
  if (!array) return false;
  const int32_t n = arrayLength(handleToPointer(array));
  for (int32_t i = 0; i < n; i++) {
    ObjHandle s = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(array)))[i];
    if (!s) return false;
    out->push_back(utf8Of(s));
  }
  return true;
}

bool writeMethod(ClassWriter& cw, int index, const std::string& name, const std::string& desc) {
  std::vector<std::string> params;
  std::string ret;
  if (!splitMethodDescriptor(desc, &params, &ret) || name.empty() || name[0] == '<') return false;
  CodeWriter c = cw.code();
  c.maxLocals = uint16_t(1 + argWords(params));
  c.load('L', 0);
  c.pushInt(index);
  if (params.empty()) {
    c.op(OP_aconst_null, 1);
  } else {
    c.pushInt(int32_t(params.size()));
    c.typeOp(OP_anewarray, "java/lang/Object");
    uint16_t slot = 1;
    for (size_t j = 0; j < params.size(); j++) {
      c.op(OP_dup, 1);
      c.pushInt(int32_t(j));
      c.load(params[j][0], slot);
      slot = uint16_t(slot + typeWords(params[j]));
      if (!emitConversion(c, params[j], "Ljava/lang/Object;")) return false;
      c.op(OP_aastore, -3);
    }
  }
  c.invoke(OP_invokestatic, "java/lang/reflect/Proxy", "invokeHandler",
           "(Ljava/lang/reflect/Proxy;I[Ljava/lang/Object;)Ljava/lang/Object;", false);
  if (ret == "V") {
    c.op(OP_pop, -1);
  } else if (!emitConversion(c, "Ljava/lang/Object;", ret)) {
    return false;
  }
  c.ret(ret[0]);
  cw.addMethod(ACC_PUBLIC | ACC_FINAL, name, desc, c);
  return true;
}

}  // namespace

ZUB_NATIVE("java/lang/reflect/Proxy", "defineProxyClass", "(Ljava/lang/ClassLoader;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)Ljava/lang/Class;", proxyDefineProxyClass)
Var* proxyDefineProxyClass(Var* result, Var* args) {
  result[0] = 0;
  const ObjHandle loader = args[0];
  const std::string name = utf8Of(args[1]);
  std::vector<std::string> interfaces, names, descs;
  if (name.empty() || !texts(args[2], &interfaces) || !texts(args[3], &names) || !texts(args[4], &descs) ||
      names.size() != descs.size()) {
    throwByName("java/lang/IllegalArgumentException", "malformed proxy class request");
    return result;
  }
  ClassWriter cw;
  CodeWriter init = cw.code();
  init.maxLocals = 2;
  init.load('L', 0);
  init.load('L', 1);
  init.invoke(OP_invokespecial, "java/lang/reflect/Proxy", "<init>", "(Ljava/lang/reflect/InvocationHandler;)V", false);
  init.ret('V');
  cw.addMethod(ACC_PUBLIC, "<init>", "(Ljava/lang/reflect/InvocationHandler;)V", init);
  for (size_t i = 0; i < names.size(); i++) {
    if (!writeMethod(cw, int(i), names[i], descs[i])) {
      throwByName("java/lang/IllegalArgumentException", ("proxy method " + names[i] + descs[i]).c_str());
      return result;
    }
  }
  std::vector<uint8_t> bytes = cw.finish(0x1000 | 0x0020 | ACC_PUBLIC | ACC_FINAL, name, "java/lang/reflect/Proxy",
                                         interfaces);
  // The class goes with its first interface's defining loader (none for a
  // class of the class path), whatever loader object the caller named.
  ObjHandle definer = 0;
  if (!interfaces.empty()) {
    ClassRec* first = findClass(reinterpret_cast<const uint8_t*>(interfaces[0].data()),
                                uint32_t(interfaces[0].size()), loader);
    if (first) definer = classLoaderOf(first);
  }
  ClassRec* cls = defineClassImage(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), definer,
                                   bytes.data(), uint32_t(bytes.size()), true, nullptr);
  if (cls) result[0] = langClassObject(cls);
  return result;
}
