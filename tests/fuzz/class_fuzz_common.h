// Shared set-up of the class-loading fuzz targets: a class world with a
// minimal java/lang/Object, and a walk over everything a defined class
// exposes, so that lookups run over whatever the definer accepted.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"

// Reads every member and constant of a class through the lookups.
inline void walkClass(ClassRec* c) {
  uint32_t n;
  className(c, &n);
  for (uint32_t p = 0; p < uint32_t(c->vtableLength) + c->methodCount; p++) {
    ClassRec* owner = nullptr;
    MethodRec* m = methodAt(c, p, &owner);
    if (!m) continue;
    uint32_t nn, dn;
    const uint8_t* name = cpUtf8(owner, methodNameIndex(m), &nn);
    const uint8_t* desc = cpUtf8(owner, methodDescIndex(m), &dn);
    findMethod(c, name, nn, desc, dn, FIND_ALL);
    methodCode(m);
    methodNative(m);
  }
  for (uint32_t i = 0; i < c->fieldCount; i++) {
    FieldRec* f = fieldAt(c, i);
    uint32_t nn, dn;
    const uint8_t* name = cpUtf8(c, fieldNameIndex(f), &nn);
    const uint8_t* desc = cpUtf8(c, fieldDescIndex(f), &dn);
    findField(c, name, nn, desc, dn, nullptr);
    if (fieldFlags(f) & ACC_STATIC) fieldStaticStorage(f);
  }
  for (uint32_t i = 0; i < c->cpCount; i++) {
    uint32_t words[2];
    constantValue(c, i);
    wideConstant(c, i, words);
    const uint8_t *name, *desc;
    uint32_t nn, dn;
    memberNameAndType(c, i, &name, &nn, &desc, &dn);
    uint16_t ci, mi;
    pooledMethodRef(c, i, &ci, &mi);
    classClearException();
  }
  for (uint32_t i = 0; i < interfaceCount(c); i++) {
    isAssignable(c, resolveClassRef(c, interfaceIndex(c, i)));
    classClearException();
  }
}
