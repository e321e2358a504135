// Bytecode the Java compiler never emits, assembled by the test: wide
// forms, lookupswitch with one and with no pairs, subroutines, array
// creation corner cases, the field-kind check, opcodes that are not
// executed, and the one-time check that refuses malformed code.
#include "tests/unit/class_file_builder.h"
#include "tests/unit/exec_world.h"

namespace {

struct Asm {
  std::vector<uint8_t> code;
  Asm& op(std::initializer_list<int> bytes) {
    for (int b : bytes) code.push_back(uint8_t(b));
    return *this;
  }
  Asm& u16(uint32_t v) { return op({int(v >> 8) & 0xFF, int(v) & 0xFF}); }
  Asm& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
};

class ExecBytecode : public ExecWorld {
 public:
  // Defines class `name` with one static method m(desc) of the given code
  // (constants are added through `b` before) and calls it.
  uint32_t run(ClassFileBuilder& b, const std::string& desc, const Asm& a, uint16_t maxStack, uint16_t maxLocals,
               std::vector<Var> args = {}, uint32_t* hi = nullptr) {
    ClassFileBuilder::Method m{0x0009, "m", desc, a.code};
    m.maxStack = maxStack;
    m.maxLocals = maxLocals;
    b.methods.push_back(m);
    addClassFile(*base, b.thisName, b.build());
    return call(b.thisName, "m", desc.c_str(), std::move(args), hi);
  }
};

TEST_F(ExecBytecode, WideIincAddsANegativeConstantAndWideLloadReadsHighLocals) {
  ClassFileBuilder b("t/Wide");
  EXPECT_EQ(run(b, "(I)I", Asm().op({0xC4, 0x84, 0, 0}).u16(uint16_t(-300)).op({0x1A, 0xAC}), 1, 1, {1000}), 700u);

  ClassFileBuilder c("t/WideLong");
  uint16_t k = c.longConst(0x1122334455667788ull);
  uint32_t hi = 0;
  uint32_t lo = run(c, "()J", Asm().op({0x14}).u16(k).op({0xC4, 0x37, 0x01, 0x2C, 0xC4, 0x16, 0x01, 0x2C, 0xAD}), 2,
                    302, {}, &hi);
  EXPECT_EQ(lo, 0x55667788u);
  EXPECT_EQ(hi, 0x11223344u);
}

TEST_F(ExecBytecode, LookupswitchWithOnePairAndWithNone) {
  // iload_0; lookupswitch (pad) default, npairs, pairs...; targets.
  auto onePair = Asm().op({0x1A, 0xAB, 0, 0}).u32(22).u32(1).u32(5).u32(19).op({0x10, 50, 0xAC, 0x02, 0xAC});
  ClassFileBuilder a("t/SwitchOne");
  EXPECT_EQ(run(a, "(I)I", onePair, 1, 1, {5}), 50u);
  EXPECT_EQ(call("t/SwitchOne", "m", "(I)I", {6}), uint32_t(-1));
  EXPECT_EQ(call("t/SwitchOne", "m", "(I)I", {4}), uint32_t(-1));
  for (int32_t npairs : {0, -1}) {
    ClassFileBuilder z("t/SwitchNone" + std::to_string(-npairs));
    auto none = Asm().op({0x1A, 0xAB, 0, 0}).u32(11).u32(uint32_t(npairs)).op({0x10, 50, 0xAC});
    EXPECT_EQ(run(z, "(I)I", none, 1, 1, {0}), 50u) << npairs;
  }
}

TEST_F(ExecBytecode, SubroutineReturnsThroughItsLocal) {
  // jsr 5; iload_1; ireturn; astore_2; bipush 7; istore_1; ret 2
  ClassFileBuilder b("t/Jsr");
  EXPECT_EQ(run(b, "(I)I", Asm().op({0xA8, 0, 5, 0x1B, 0xAC, 0x4D, 0x10, 7, 0x3C, 0xA9, 2}), 1, 3, {0}), 7u);
  // ret through a local that holds an int is refused before it runs.
  ClassFileBuilder c("t/RetOutside");
  run(c, "(I)I", Asm().op({0x11, 0x03, 0xE8, 0x3D, 0xA9, 2}), 1, 3, {0});
  std::string message;
  EXPECT_EQ(takeException(&message), "java/lang/VerifyError");
  EXPECT_EQ(message, "t/RetOutside.m - ret without a return address (found int) at 4");
}

TEST_F(ExecBytecode, NewArraysRefuseNegativeCountsWithTheCountAsMessage) {
  ClassFileBuilder a("t/NewArray");
  run(a, "()Ljava/lang/Object;", Asm().op({0x02, 0xBC, 10, 0xB0}), 1, 0);
  std::string message;
  EXPECT_EQ(takeException(&message), "java/lang/NegativeArraySizeException");
  EXPECT_EQ(message, "-1");

  ClassFileBuilder b("t/ANewArray");
  uint16_t object = b.cls("java/lang/Object");
  EXPECT_EQ(run(b, "()Ljava/lang/Object;", Asm().op({0x02, 0xBD}).u16(object).op({0xB0}), 1, 0), 0u);
  EXPECT_EQ(takeException(&message), "java/lang/NegativeArraySizeException");
  EXPECT_EQ(message, "-1");

  ClassFileBuilder c("t/ArrayOfArrays");
  uint16_t ints = c.cls("[I");
  uint32_t h = run(c, "()Ljava/lang/Object;", Asm().op({0x05, 0xBD}).u16(ints).op({0xB0}), 1, 0);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(handleToPointer(h)[1], uint32_t(TYPE_ARRAY));
  EXPECT_EQ(handleToPointer(h)[2], 2u);
}

TEST_F(ExecBytecode, FieldInstructionMustMatchTheFieldsKind) {
  ClassFileBuilder b("t/Fields");
  b.fields.push_back({0x0009, "s", "I"});
  uint16_t f = b.memberRef(9, "t/Fields", "s", "I");
  run(b, "()I", Asm().op({0x01, 0xB4}).u16(f).op({0xAC}), 1, 0);  // getfield of a static field
  EXPECT_EQ(takeException(), "java/lang/IncompatibleClassChangeError");
  ClassFileBuilder c("t/Fields2");
  c.fields.push_back({0x0009, "s", "I"});
  uint16_t g = c.memberRef(9, "t/Fields2", "s", "I");
  EXPECT_EQ(run(c, "()I", Asm().op({0x10, 9, 0xB3}).u16(g).op({0xB2}).u16(g).op({0xAC}), 1, 0), 9u);
}

// The interpreter remembers, per field instruction, the last class whose
// objects were large enough; another object must still be checked.
TEST_F(ExecBytecode, FieldOfAnUnrelatedObjectIsRefusedAfterTheInstructionRanOnce) {
  ClassFileBuilder big("t/Big");
  big.fields = {{0, "a", "I"}, {0, "b", "I"}, {0, "c", "I"}};
  addClassFile(*base, big.thisName, big.build());
  ClassFileBuilder small("t/Small");
  addClassFile(*base, small.thisName, small.build());
  ObjHandle bigObject = newObject(load("t/Big"));
  ASSERT_NE(bigObject, 0u);
  ASSERT_EQ(pushNativeRef(bigObject), 0);
  handleToPointer(bigObject)[3] = 77;  // field c: word 3
  ClassFileBuilder b("t/ReadsC");
  uint16_t c = b.memberRef(9, "t/Big", "c", "I");
  const char* desc = "(Ljava/lang/Object;)I";
  // The verifier refuses this code (an Object as the receiver of t/Big.c);
  // marked as checked it shows the interpreter's own check, which guards
  // the trusted pooled code. An array first: the instruction resolves on
  // this execution.
  b.methods.push_back({0x0009, "m", desc, Asm().op({0x2A, 0xB4}).u16(c).op({0xAC}).code});
  b.methods.back().maxStack = 1;
  b.methods.back().maxLocals = 1;
  addClassFile(*base, b.thisName, b.build());
  ClassRec* reads = load("t/ReadsC");
  ASSERT_NE(reads, nullptr);
  reads->classFlags |= CLASSFLAG_VERIFIED;
  call("t/ReadsC", "m", desc, {newArray(TYPE_INT, 8)});
  EXPECT_EQ(takeException(), "java/lang/IncompatibleClassChangeError");
  EXPECT_EQ(call("t/ReadsC", "m", desc, {bigObject}), 77u);
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(call("t/ReadsC", "m", desc, {bigObject}), 77u);
  ObjHandle smallObject = newObject(load("t/Small"));
  ASSERT_NE(smallObject, 0u);
  call("t/ReadsC", "m", desc, {smallObject});
  EXPECT_EQ(takeException(), "java/lang/IncompatibleClassChangeError");
  call("t/ReadsC", "m", desc, {newArray(TYPE_INT, 8)});
  EXPECT_EQ(takeException(), "java/lang/IncompatibleClassChangeError");
  EXPECT_EQ(call("t/ReadsC", "m", desc, {bigObject}), 77u);
  EXPECT_EQ(takeException(), "");
  popNativeRef();
}

TEST_F(ExecBytecode, OpcodesOutsideTheSetEndTheActivationWithFatalError12) {
  for (int op : {202, 255}) {
    startup.vmError = 0;
    ClassFileBuilder b("t/Bad" + std::to_string(op));
    run(b, "()V", Asm().op({0x04, 0x57, op}), 1, 0);
    EXPECT_EQ(startup.vmError, 12) << op;
    EXPECT_STREQ(startup.errMethod, "m()V") << op;
    EXPECT_EQ(exec.mainStack.count, 0u);
  }
}

TEST_F(ExecBytecode, TraceOfAClassWithoutLineNumbersHasNoLocation) {
  ClassFileBuilder b("t/NoLines");
  run(b, "()V", Asm().op({0x01, 0xBF}), 1, 0);  // aconst_null; athrow
  std::string trace;
  EXPECT_EQ(takeException(nullptr, &trace), "java/lang/NullPointerException");
  EXPECT_EQ(trace, "\n\tat t.NoLines.m()");
}

struct BadCode {
  const char* what;
  std::vector<uint8_t> code;
  uint16_t maxStack, maxLocals;
};

TEST_F(ExecBytecode, MalformedCodeIsRefusedBeforeItRuns) {
  const BadCode cases[] = {
      {"jump outside the code", {0xA7, 0, 100}, 1, 1},
      {"jump into an instruction", {0x10, 1, 0xA7, 0xFF, 0xFF, 0xAC}, 1, 1},
      {"local out of range", {0x15, 5, 0xAC}, 1, 2},
      {"local out of range", {0x1F, 0xAD}, 2, 2},  // lload_1 needs locals 1 and 2
      {"operand stack overflow", {0x04, 0x04, 0x04, 0xAC}, 2, 1},
      {"operand stack underflow", {0x60, 0xAC}, 2, 1},
      {"stack depth differs between paths", {0x1A, 0x99, 0, 4, 0x04, 0x04, 0xAC}, 2, 1},
      {"code falls off its end", {0x04}, 1, 1},
      {"bad array type", {0x04, 0xBC, 3, 0xB0}, 1, 1},
      {"bad constant for ldc2_w", {0x14, 0, 1, 0xAD}, 2, 1},
      {"bad field constant", {0xB2, 0, 1, 0xAC}, 2, 1},
  };
  int n = 0;
  for (const BadCode& c : cases) {
    ClassFileBuilder b("t/Malformed" + std::to_string(n++));
    Asm a;
    a.code = c.code;
    run(b, "(I)I", a, c.maxStack, c.maxLocals, {0});
    std::string message;
    EXPECT_EQ(takeException(&message), "java/lang/VerifyError") << c.what;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
    EXPECT_EQ(message.rfind(b.thisName + ".m - ", 0), 0u) << message;
    // Refused again at every call, never run.
    call(b.thisName, "m", "(I)I", {0});
    EXPECT_EQ(takeException(), "java/lang/VerifyError") << c.what;
    EXPECT_EQ(exec.mainStack.count, 0u);
  }
}

}  // namespace
