// invokedynamic sites assembled by the test: a string concatenation that
// links once and runs from its cache, bootstrap methods this VM does not
// provide, bootstrap arguments of the wrong kind or that do not fit
// together, and malformed instructions refused before they run.
#include "tests/unit/class_file_builder.h"
#include "tests/unit/exec_world.h"

namespace {

using B = ClassFileBuilder;

class ExecIndy : public ExecWorld {
 public:
  // A class `name` whose static method m(desc) is `invokedynamic #site 0 0`
  // (with `tail` after it: loads before, a return after) and whose
  // BootstrapMethods has the one entry (handle, args).
  void defineSite(B& b, const std::string& desc, std::vector<uint8_t> code, uint16_t handle,
              const std::vector<uint16_t>& args, uint16_t maxStack = 4, uint16_t maxLocals = 4) {
    std::vector<uint8_t> attr;
    B::put16(attr, 1);
    B::put16(attr, handle);
    B::put16(attr, uint32_t(args.size()));
    for (uint16_t a : args) B::put16(attr, a);
    b.classAttributes.push_back({"BootstrapMethods", attr});
    B::Method m{0x0009, "m", desc, std::move(code)};
    m.maxStack = maxStack;
    m.maxLocals = maxLocals;
    b.methods.push_back(m);
    addClassFile(*base, b.thisName, b.build());
  }
  static uint16_t handle(B& b, uint8_t kind, uint16_t ref) {
    std::vector<uint8_t> e{15, kind};
    B::put16(e, ref);
    return b.add(e);
  }
  static uint16_t methodType(B& b, const std::string& desc) {
    std::vector<uint8_t> e{16};
    B::put16(e, b.utf8(desc));
    return b.add(e);
  }
  static uint16_t site(B& b, uint16_t bootstrap, const std::string& name, const std::string& desc) {
    std::vector<uint8_t> e{18};
    B::put16(e, bootstrap);
    B::put16(e, b.nameAndType(name, desc));
    return b.add(e);
  }
  static std::vector<uint8_t> indy(uint16_t index, std::initializer_list<uint8_t> before,
                                   std::initializer_list<uint8_t> after) {
    std::vector<uint8_t> code(before);
    code.insert(code.end(), {0xBA, uint8_t(index >> 8), uint8_t(index), 0, 0});
    code.insert(code.end(), after);
    return code;
  }
  static uint16_t concatFactory(B& b) {
    return handle(b, 6,
                  b.memberRef(10, "java/lang/invoke/StringConcatFactory", "makeConcatWithConstants",
                              "(Ljava/lang/invoke/MethodHandles$Lookup;Ljava/lang/String;Ljava/lang/invoke/"
                              "MethodType;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/invoke/CallSite;"));
  }
};

TEST_F(ExecIndy, ConcatenationLinksOnceAndRunsAgainFromItsCache) {
  B b("t/Cat");
  uint16_t bsm = concatFactory(b);
  uint16_t recipe = b.string("a\1b\2\1c");
  uint16_t constant = b.string("K");
  uint16_t s = site(b, 0, "makeConcatWithConstants", "(IJ)Ljava/lang/String;");
  // iload_0; lload_1; invokedynamic; areturn
  defineSite(b, "(IJ)Ljava/lang/String;", indy(s, {0x1A, 0x1F}, {0xB0}), bsm, {recipe, constant});
  for (int round = 0; round < 3; round++) {
    uint32_t h = call("t/Cat", "m", "(IJ)Ljava/lang/String;", {uint32_t(-5), 0, 1});
    EXPECT_EQ(takeException(), "") << round;
    EXPECT_EQ(text(h), "a-5bK4294967296c") << round;
  }
}

TEST_F(ExecIndy, BootstrapArgumentsAreCheckedBeforeAnythingIsMade) {
  struct Case {
    const char* what;
    const char* message;  // part of the BootstrapMethodError's message
  };
  const Case cases[] = {
      {"unknown", "t.Boot.make is not supported"},
      {"recipe is an int", "needs its recipe"},
      {"recipe does not match", "recipe does not match"},
      {"lambda of the wrong arity", "does not take the arguments"},
      {"lambda without a method handle", "needs a method type, a method handle"},
      {"missing entry", "missing BootstrapMethods entry"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "t/BadBoot" + std::to_string(n++);
    B b(name);
    const std::string what = c.what;
    uint16_t bsm;
    std::vector<uint16_t> args;
    std::string desc = "()Ljava/lang/String;";
    uint16_t which = 0;
    if (what == "unknown") {
      bsm = handle(b, 6, b.memberRef(10, "t/Boot", "make", "()Ljava/lang/invoke/CallSite;"));
    } else if (what == "recipe is an int" || what == "recipe does not match") {
      bsm = concatFactory(b);
      args = {what == "recipe is an int" ? b.integer(1) : b.string("\1\1")};
    } else {
      bsm = handle(b, 6,
                   b.memberRef(10, "java/lang/invoke/LambdaMetafactory", "metafactory",
                               "(Ljava/lang/invoke/MethodHandles$Lookup;Ljava/lang/String;Ljava/lang/invoke/"
                               "MethodType;Ljava/lang/invoke/MethodType;Ljava/lang/invoke/MethodHandle;Ljava/"
                               "lang/invoke/MethodType;)Ljava/lang/invoke/CallSite;"));
      uint16_t type = methodType(b, "()V");
      uint16_t impl = handle(b, 6, b.memberRef(10, name, "m", "(I)V"));
      args = what == "lambda without a method handle" ? std::vector<uint16_t>{type, type, type}
                                                      : std::vector<uint16_t>{type, impl, type};
      desc = "()Ljava/lang/Runnable;";
      if (what == "missing entry") which = 3;
    }
    uint16_t s = site(b, which, "x", desc);
    defineSite(b, desc, indy(s, {}, {0xB0}), bsm, args);
    call(name, "m", desc.c_str());
    std::string message;
    EXPECT_EQ(takeException(&message), "java/lang/BootstrapMethodError") << what;
    EXPECT_NE(message.find(c.message), std::string::npos) << what << ": " << message;
    // A failed link is not remembered: the next execution fails the same way.
    call(name, "m", desc.c_str());
    EXPECT_EQ(takeException(), "java/lang/BootstrapMethodError") << what;
  }
}

TEST_F(ExecIndy, MalformedSitesAreRefusedByTheBytecodeCheck) {
  // Operand bytes that are not zero; a site naming a String entry; a
  // descriptor whose arguments are not on the stack.
  int n = 0;
  for (int variant = 0; variant < 3; variant++) {
    std::string name = "t/BadSite" + std::to_string(n++);
    B b(name);
    uint16_t bsm = concatFactory(b);
    uint16_t recipe = b.string("\1");
    uint16_t s = variant == 1 ? recipe : site(b, 0, "x", "(I)Ljava/lang/String;");
    std::vector<uint8_t> code = indy(s, {0x04}, {0xB0});  // iconst_1; invokedynamic; areturn
    if (variant == 0) code[4] = 1;
    if (variant == 2) code[0] = 0x00;  // nop: no int on the stack
    defineSite(b, "()Ljava/lang/String;", code, bsm, {recipe});
    call(name, "m", "()Ljava/lang/String;");
    EXPECT_EQ(takeException(), "java/lang/VerifyError") << variant;
  }
}

TEST_F(ExecIndy, ConstantPoolEntriesOfTheNewKindsAreCheckedWhenTheClassIsRead) {
  // A MethodHandle of an invokeStatic kind that names a field reference.
  B b("t/BadHandle");
  handle(b, 6, b.memberRef(9, "t/BadHandle", "f", "I"));
  b.methods.push_back({0x0009, "m", "()V", {0xB1}});
  addClassFile(*base, b.thisName, b.build());
  EXPECT_EQ(tryLoad("t/BadHandle"), nullptr);
  EXPECT_EQ(takeException(), "java/lang/ClassFormatError");
}

}  // namespace
