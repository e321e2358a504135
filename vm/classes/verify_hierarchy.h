// What the type checker needs to know about a class it only names: whether
// it is an interface and what its superclass is. Loaded classes answer from
// their record; every other class answers from its pooled record or its
// class-file header, read without defining the class, so checking a method
// never loads a class or runs an initialiser.
#pragma once
#include <cstdint>
#include <string>

struct ClassShape {
  bool found = false;        // the class exists somewhere on the search path
  bool isInterface = false;  // ACC_INTERFACE
  std::string superName;     // '/' separated; empty for java/lang/Object (or a broken header)
};

// Looks the class up: loaded classes, the class pool, then class-file bytes
// of the containers and the class path.
ClassShape findClassShape(const std::string& name);

// Reads the access flags and the superclass name of a class file (plain or
// with compact Utf8 references into `strings`); false when the header is
// malformed.
struct StringTable;
bool classFileShape(const uint8_t* bytes, uint32_t length, const StringTable* strings, ClassShape* out);
