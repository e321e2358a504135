// The classes invokedynamic sites are linked to, written as class files
// (class_writer.h) from what the bootstrap arguments say. Each has a static
// method `get` with the site's descriptor. A request whose types do not fit
// together is refused with a reason instead of written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MemberRef {
  uint8_t tag = 0;  // 9 field, 10 method, 11 interface method
  std::string owner, name, desc;
};

struct MethodHandleRef {
  uint8_t kind = 0;  // 1-4 field access, 5 virtual, 6 static, 7 special, 8 constructor, 9 interface
  MemberRef ref;
};

struct LambdaPlan {
  std::string iface;             // the functional interface (internal name)
  std::string samName;           // its method
  std::string samDesc;           // the method's erased descriptor
  std::string instantiatedDesc;  // the same with the types the call site uses
  std::string factoryDesc;       // the site's descriptor: captured values -> interface
  MethodHandleRef impl;          // what the method calls
  bool serializable = false;
  std::vector<std::string> markers;  // further interfaces
  std::vector<std::string> bridges;  // further descriptors of the method
};

struct RecordPlan {
  enum Method { TO_STRING, HASH_CODE, EQUALS } method = TO_STRING;
  std::string record;  // the record class (internal name)
  struct Field {
    std::string label, name, desc;
  };
  std::vector<Field> fields;
};

// A concatenation of more argument words than a method takes gets them
// packed (see makeConcatClass): its method `get` has this descriptor.
constexpr int kMaxDirectWords = 15;
constexpr const char* kPackedConcatDesc = "([Ljava/lang/Object;[I)Ljava/lang/String;";

bool makeLambdaClass(const std::string& name, const LambdaPlan& plan, std::vector<uint8_t>* out, std::string* why);
bool makeConcatClass(const std::string& name, const std::string& desc, const std::string& recipe,
                     const std::vector<std::string>& constants, std::vector<uint8_t>* out, std::string* why);
bool makeRecordMethodClass(const std::string& name, const RecordPlan& plan, std::vector<uint8_t>* out,
                           std::string* why);
