// Helpers for tests of the core language natives: building arrays and
// strings, reading results back, and naming the pending exception.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/class_file_builder.h"
#include "tests/unit/classlib_fixture.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/strings.h"

struct LangNativesTest : ClasslibTest {
  // A char[] holding the UTF-16 text.
  static ObjHandle charArray(const std::u16string& text) {
    ObjHandle a = newArray(TYPE_CHAR, int32_t(text.size()));
    if (a && !text.empty()) std::memcpy(arrayData(handleToPointer(a)), text.data(), text.size() * 2);
    return a;
  }
  // A char[] holding ASCII text.
  static ObjHandle charArray(const char* text) {
    std::u16string t;
    for (const char* p = text; *p; p++) t.push_back(char16_t(uint8_t(*p)));
    return charArray(t);
  }
  // A String of ASCII text.
  static ObjHandle str(const char* text) {
    return newStringFromBytes(int32_t(std::strlen(text)), reinterpret_cast<const uint8_t*>(text));
  }
  // A String's text (ASCII), "<null>" for null.
  static std::string text(ObjHandle s) {
    if (!s) return "<null>";
    std::string out;
    const char16_t* c = stringChars(s);
    for (int32_t i = 0; i < stringLength(s); i++) out.push_back(char(c[i]));
    return out;
  }
  // count chars of a char[] from start as ASCII.
  static std::string arrayText(ObjHandle a, int32_t start, int32_t count) {
    std::string out;
    const char16_t* c = reinterpret_cast<const char16_t*>(arrayData(handleToPointer(a)));
    for (int32_t i = 0; i < count; i++) out.push_back(char(c[start + i]));
    return out;
  }
  // Class name of the pending exception ("" when none).
  static std::string pending() {
    if (!interp.pendingException) return "";
    uint32_t n = 0;
    const uint8_t* name = className(classOf(handleToPointer(interp.pendingException)), &n);
    return std::string(reinterpret_cast<const char*>(name), n);
  }
  // Message of the pending exception ("<null>" for none).
  static std::string pendingMessage() {
    if (!interp.pendingException) return "<no exception>";
    return text(handleToPointer(interp.pendingException)[1]);
  }
  // Defines a class "name" implementing an interface with one public method
  // whose body is `code` (the natives under test reach it only through the
  // installed bytecode caller).
  static ClassRec* defineClassWith(const char* name, const char* interfaceName, const char* method,
                                   const char* desc, std::vector<uint8_t> code) {
    ClassFileBuilder b(name);
    b.interfaces.push_back(interfaceName);
    b.methods.push_back({0x0001, "<init>", "()V", {0xB1}});
    b.methods.push_back({0x0001, method, desc, std::move(code)});
    std::vector<uint8_t> bytes = b.build();
    return defineClassForLoader(0, reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), bytes.data(),
                                int32_t(bytes.size()), 0, int32_t(bytes.size()));
  }
  static void clear() { interp.pendingException = 0; }
  // Double argument slots and results.
  static void putDouble(Var* slots, double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    slots[0] = uint32_t(b);
    slots[1] = uint32_t(b >> 32);
  }
  static double doubleResult(const Var* r) {
    uint64_t b = uint64_t(r[0]) | (uint64_t(interp.secondResultWord) << 32);
    double d;
    std::memcpy(&d, &b, 8);
    return d;
  }
  static int64_t longResult(const Var* r) {
    return int64_t(uint64_t(r[0]) | (uint64_t(interp.secondResultWord) << 32));
  }
};
