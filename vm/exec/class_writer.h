// A small writer of class files for the classes the VM makes at run time
// (the classes behind lambdas and records' methods). It deduplicates
// constant-pool entries, tracks the operand-stack depth of the code it
// emits and writes a version-52 class file without stack maps (the bytecode
// check infers the frames), which then goes through the ordinary definer.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ClassWriter;

struct CodeWriter {
  ClassWriter* cw = nullptr;
  std::vector<uint8_t> bytes;
  int depth = 0;
  int maxDepth = 0;
  uint16_t maxLocals = 0;

  void op(uint8_t o, int delta);                 // one-byte instruction with its stack effect
  void opU16(uint8_t o, uint16_t index, int delta);
  void opU8(uint8_t o, uint8_t v, int delta);
  void load(char type, uint16_t slot);           // the load of a descriptor type letter
  void ret(char type);                           // the return of a descriptor type letter
  void invoke(uint8_t o, std::string_view owner, std::string_view name, std::string_view desc, bool iface);
  void field(uint8_t o, std::string_view owner, std::string_view name, std::string_view desc);
  void typeOp(uint8_t o, std::string_view classOrArray);  // new, checkcast, instanceof
  void pushInt(int32_t v);
  void pushString(std::string_view s);
  // Offset of a 16-bit branch operand placed now; patched by `land`.
  uint32_t branch(uint8_t o, int delta);
  void land(uint32_t at);
};

struct ClassWriter {
  std::vector<uint8_t> pool;
  uint16_t poolCount = 1;
  std::map<std::string, uint16_t> entries;
  std::vector<uint8_t> fields, methods;
  uint16_t fieldCount = 0, methodCount = 0;

  uint16_t utf8(std::string_view s);
  uint16_t classRef(std::string_view name);
  uint16_t string(std::string_view s);
  uint16_t integer(int32_t v);
  uint16_t nameAndType(std::string_view name, std::string_view desc);
  uint16_t member(uint8_t tag, std::string_view owner, std::string_view name, std::string_view desc);

  void addField(uint16_t flags, std::string_view name, std::string_view desc);
  CodeWriter code() {
    CodeWriter c;
    c.cw = this;
    return c;
  }
  void addMethod(uint16_t flags, std::string_view name, std::string_view desc, const CodeWriter& code);
  std::vector<uint8_t> finish(uint16_t flags, std::string_view name, std::string_view super,
                              const std::vector<std::string>& interfaces);
};

// Descriptor helpers: the argument types of a method descriptor (each a
// field descriptor), its return type, and the words a type takes.
bool splitMethodDescriptor(std::string_view desc, std::vector<std::string>* args, std::string* ret);
int typeWords(std::string_view type);
// Words of all arguments of a list.
int argWords(const std::vector<std::string>& args);
// Emits the conversion of a value of type `from` on the stack into type `to`
// (checkcast, boxing, unboxing, primitive widening); false when there is none.
bool emitConversion(CodeWriter& c, const std::string& from, const std::string& to);
