// The type checker, rule by rule: for each rule a minimal method that it
// refuses with VerifyError naming the class, the method and the offset,
// next to the valid form it accepts. The first cases are the ill-typed
// mutants of compiler output that crashed the interpreter before.
#include <functional>

#include "tests/unit/class_file_builder.h"
#include "tests/unit/exec_world.h"
#include "vm/exec/verify.h"

namespace {

// Assembles a method body byte by byte. op appends each value cut to its low byte; both helpers
// return *this so calls can be chained.
struct Asm {
  std::vector<uint8_t> code;
  Asm& op(std::initializer_list<int> bytes) {
    for (int b : bytes) code.push_back(uint8_t(b));
    return *this;
  }
  // Class-file operands are big-endian, so u16(0x1234) appends 0x12 and then 0x34.
  Asm& u16(uint32_t v) { return op({int(v >> 8) & 0xFF, int(v) & 0xFF}); }
};

// One method `m` of a class t/V<n> that has an int field x and a String
// static field s; `code` adds its constants through the builder. A '%' in
// the descriptor stands for the class.
struct Case {
  // A readable name for the rule, printed beside any failed expectation.
  const char* rule;
  const char* desc;
  // Each form gets the class's builder, so it can add constant-pool entries and write their
  // indexes into the code it returns.
  std::function<Asm(ClassFileBuilder&)> valid, invalid;
  const char* refusal;  // expected text after "t/V<n>.m - "
  // These defaults fit most rules; the ret and stack-map cases lower them so the declared frames
  // match the code exactly.
  uint16_t maxStack = 4, maxLocals = 4;
  // Handlers and stack maps of the valid (true) or the refused form.
  std::function<void(ClassFileBuilder&, ClassFileBuilder::Method&, bool)> extra = nullptr;
};

// Tag 9 is a constant-pool field reference, as tag 10 is a method reference. This returns the pool
// index of int field x in the given owner.
int fieldX(ClassFileBuilder& b, const char* owner) { return b.memberRef(9, owner, "x", "I"); }

class VerifyTypes : public ExecWorld {
 public:
  // Each check defines a fresh class t/V<n>, so the valid and refused forms of a rule never share
  // a class or a cached verification result.
  int serial = 0;
  // Defines the class and checks its methods: "" when they verify, else
  // the VerifyError message.
  std::string check(const Case& c, bool valid, std::string* name) {
    *name = "t/V" + std::to_string(serial++);
    ClassFileBuilder b(*name);
    b.fields.push_back({0x0000, "x", "I"});
    b.fields.push_back({0x0008, "s", "Ljava/lang/String;"});
    std::string desc = c.desc;
    // Each '%' is replaced from the start of the string. The loop ends because the inserted name
    // contains no '%'.
    for (size_t at; (at = desc.find('%')) != std::string::npos;) desc.replace(at, 1, *name);
    // Access flags 0x0009 make m public and static, so local 0 is the first argument. The chosen
    // form is called with the builder before the method is made, so its constants land in this
    // class's pool.
    ClassFileBuilder::Method m{0x0009, "m", desc, (valid ? c.valid : c.invalid)(b).code};
    m.maxStack = c.maxStack;
    m.maxLocals = c.maxLocals;
    // extra runs after the code is in m, which lets a stack map depend on the code; the jump-frame
    // case reads its length.
    if (c.extra) c.extra(b, m, valid);
    b.methods.push_back(m);
    addClassFile(*base, *name, b.build());
    ClassRec* cls = load(*name);
    // A class that fails to load is reported as "not defined" rather than being passed to the
    // checker.
    if (!cls) return "not defined";
    if (verifyClassMethods(cls)) return "";
    std::string message;
    std::string kind = takeException(&message);
    // An exception other than VerifyError is prefixed with its class name, so a mismatch shows
    // what was raised instead.
    return kind == "java/lang/VerifyError" ? message : kind + ": " + message;
  }
};

std::string self(ClassFileBuilder& b) { return b.thisName; }

// Built once on first use. Byte offsets in the messages count from the method start. In the first
// rule, for example, aload_0 or iload_1 is at 0 and getfield at 1, which is where the int receiver
// is caught.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"an int as the receiver of getfield (aload_0 replaced by iload_1)", "(L%;I)I",
       [](ClassFileBuilder& b) { return Asm().op({0x2A, 0xB4}).u16(fieldX(b, self(b).c_str())).op({0xAC}); },
       [](ClassFileBuilder& b) { return Asm().op({0x1B, 0xB4}).u16(fieldX(b, self(b).c_str())).op({0xAC}); },
       "field receiver is not a % (found int) at 1"},
      {"instanceof in place of checkcast before invokevirtual String.length", "(Ljava/lang/Object;)I",
       [](ClassFileBuilder& b) {
         // checkcast (0xC0) leaves a String for invokevirtual at offset 4. The refused form uses
         // instanceof (0xC1), which leaves an int in its place.
         int len = b.memberRef(10, "java/lang/String", "length", "()I");
         return Asm().op({0x2A, 0xC0}).u16(b.cls("java/lang/String")).op({0xB6}).u16(len).op({0xAC});
       },
       [](ClassFileBuilder& b) {
         int len = b.memberRef(10, "java/lang/String", "length", "()I");
         return Asm().op({0x2A, 0xC1}).u16(b.cls("java/lang/String")).op({0xB6}).u16(len).op({0xAC});
       },
       "receiver is not a java/lang/String (found int) at 4"},
      {"a String field in place of System.out before PrintStream.println", "()V",
       [](ClassFileBuilder& b) {
         int out = b.memberRef(9, "java/lang/System", "out", "Ljava/io/PrintStream;");
         int println = b.memberRef(10, "java/io/PrintStream", "println", "(Ljava/lang/String;)V");
         // getstatic sits at 0, ldc_w of "hi" at 3 and invokevirtual at 6. In the refused form the
         // receiver slot holds the String field s, so offset 6 is named.
         return Asm().op({0xB2}).u16(out).op({0x13}).u16(b.string("hi")).op({0xB6}).u16(println).op({0xB1});
       },
       [](ClassFileBuilder& b) {
         int s = b.memberRef(9, self(b), "s", "Ljava/lang/String;");
         int println = b.memberRef(10, "java/io/PrintStream", "println", "(Ljava/lang/String;)V");
         return Asm().op({0xB2}).u16(s).op({0x13}).u16(b.string("hi")).op({0xB6}).u16(println).op({0xB1});
       },
       "receiver is not a java/io/PrintStream (found java/lang/String) at 6"},
      {"athrow of a String (checkcast replaced by nops)", "(Ljava/lang/Object;)V",
       [](ClassFileBuilder& b) {
         // athrow is at offset 3, after the 3-byte checkcast or getstatic; only the checkcast form
         // leaves a Throwable there.
         return Asm().op({0x2A, 0xC0}).u16(b.cls("java/lang/RuntimeException")).op({0xBF});
       },
       [](ClassFileBuilder& b) {
         int s = b.memberRef(9, self(b), "s", "Ljava/lang/String;");
         return Asm().op({0xB2}).u16(s).op({0xBF});
       },
       "expected java/lang/Throwable (found java/lang/String) at 3"},
      {"an argument of the wrong class", "(Ljava/lang/Object;)I",
       [](ClassFileBuilder& b) {
         int parse = b.memberRef(10, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I");
         // invokestatic (0xB8) sits at offset 4. Its one argument must be a String; the refused
         // form casts to Integer instead.
         return Asm().op({0x2A, 0xC0}).u16(b.cls("java/lang/String")).op({0xB8}).u16(parse).op({0xAC});
       },
       [](ClassFileBuilder& b) {
         int parse = b.memberRef(10, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I");
         return Asm().op({0x2A, 0xC0}).u16(b.cls("java/lang/Integer")).op({0xB8}).u16(parse).op({0xAC});
       },
       "argument 1: expected java/lang/String (found java/lang/Integer) at 4"},
      {"a value of the wrong kind for putfield", "(Ljava/lang/Object;)V",
       [](ClassFileBuilder& b) {
         int x = fieldX(b, self(b).c_str());
         // The valid form pushes iconst_1 (0x04) and the refused one fconst_0 (0x0B) before
         // putfield at offset 5, which needs an int for x.
         return Asm().op({0x2A, 0xC0}).u16(b.cls(self(b))).op({0x04, 0xB5}).u16(x).op({0xB1});
       },
       [](ClassFileBuilder& b) {
         int x = fieldX(b, self(b).c_str());
         return Asm().op({0x2A, 0xC0}).u16(b.cls(self(b))).op({0x0B, 0xB5}).u16(x).op({0xB1});
       },
       "expected an int (found float) at 5"},
      {"a long split by pop (two-word values stay whole)", "()V",
       [](ClassFileBuilder&) { return Asm().op({0x0A, 0x58, 0xB1}); },
       [](ClassFileBuilder&) { return Asm().op({0x0A, 0x57, 0x57, 0xB1}); },
       "instruction splits a long or double at 1"},
      {"a double split by swap", "()V",
       [](ClassFileBuilder&) { return Asm().op({0x0E, 0x04, 0x5B, 0x57, 0x58, 0x57, 0xB1}); },
       [](ClassFileBuilder&) { return Asm().op({0x0E, 0x5F, 0x58, 0xB1}); },
       "instruction splits a long or double at 1"},
      {"half of a long local read as an int", "(J)I",
       [](ClassFileBuilder&) { return Asm().op({0x1E, 0x88, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1B, 0xAC}); },
       "local of the wrong type (found long) at 0"},
      {"an int returned as a reference", "()Ljava/lang/Object;",
       [](ClassFileBuilder&) { return Asm().op({0x01, 0xB0}); },
       [](ClassFileBuilder&) { return Asm().op({0x03, 0xB0}); },
       "expected java/lang/Object (found int) at 1"},
      {"ireturn from a method returning an object", "()Ljava/lang/Object;",
       [](ClassFileBuilder&) { return Asm().op({0x01, 0xB0}); },
       [](ClassFileBuilder&) { return Asm().op({0x03, 0xAC}); },
       "return of the wrong kind at 1"},
      {"an int array read with baload", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0xBC, 8, 0x03, 0x33, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0xBC, 10, 0x03, 0x33, 0xAC}); },
       "array of the wrong kind (found [I) at 4"},
      {"aaload from an int", "(I)Ljava/lang/Object;",
       [](ClassFileBuilder& b) { return Asm().op({0x1A, 0xBD}).u16(b.cls("java/lang/String")).op({0x03, 0x32, 0xB0}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x03, 0x32, 0xB0}); },
       "expected a reference (found int) at 2"},
      {"an int and a float on the stack where paths join", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 7, 0x04, 0xA7, 0, 4, 0x05, 0x57, 0x03, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 7, 0x0B, 0xA7, 0, 4, 0x05, 0x57, 0x03, 0xAC}); },
       "stack types differ between paths at 9 (from 8)"},
      {"a local set on one path only", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0x03, 0x3C, 0x1A, 0x99, 0, 5, 0x04, 0x3C, 0x1B, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 5, 0x04, 0x3C, 0x1B, 0xAC}); },
       "local of the wrong type (found top) at 6"},
      {"an object used before its constructor ran", "()Ljava/lang/Object;",
       [](ClassFileBuilder& b) {
         // new at 0, dup at 3, then invokespecial at 4 runs the constructor, so areturn sees an
         // initialised object.
         int init = b.memberRef(10, "java/lang/Object", "<init>", "()V");
         return Asm().op({0xBB}).u16(b.cls("java/lang/Object")).op({0x59, 0xB7}).u16(init).op({0xB0});
       },
       [](ClassFileBuilder& b) {
         // Calling hashCode at offset 4 on the result of new, before any <init>, is refused
         // because the receiver is still uninitialized.
         int hash = b.memberRef(10, "java/lang/Object", "hashCode", "()I");
         return Asm().op({0xBB}).u16(b.cls("java/lang/Object")).op({0x59, 0xB6}).u16(hash).op({0x57, 0xB0});
       },
       "receiver is not a java/lang/Object (found uninitialized) at 4"},
      {"<init> of another class than the one made by new", "()Ljava/lang/Object;",
       [](ClassFileBuilder& b) {
         int init = b.memberRef(10, "java/lang/Object", "<init>", "()V");
         return Asm().op({0xBB}).u16(b.cls("java/lang/Object")).op({0x59, 0xB7}).u16(init).op({0xB0});
       },
       [](ClassFileBuilder& b) {
         int init = b.memberRef(10, "java/lang/Object", "<init>", "()V");
         // The object made is a StringBuilder but the constructor called is Object's, so the
         // invokespecial at 4 is refused.
         return Asm().op({0xBB}).u16(b.cls("java/lang/StringBuilder")).op({0x59, 0xB7}).u16(init).op({0xB0});
       },
       "<init> of another class than the new object's at 4"},
      {"an initializer called with invokevirtual", "()V",
       [](ClassFileBuilder&) { return Asm().op({0xB1}); },
       [](ClassFileBuilder& b) {
         int init = b.memberRef(10, "java/lang/Object", "<init>", "()V");
         // aconst_null at 0, then invokevirtual of <init> at 1; initialisers may only be called
         // through invokespecial.
         return Asm().op({0x01, 0xB6}).u16(init).op({0xB1});
       },
       "bad call of an initializer at 1"},
      {"a catch type that is not a Throwable", "()V",
       [](ClassFileBuilder&) { return Asm().op({0x00, 0xB1, 0x57, 0xB1}); },
       [](ClassFileBuilder&) { return Asm().op({0x00, 0xB1, 0x57, 0xB1}); },
       "catch type is not a Throwable at 2", 4, 4,
       [](ClassFileBuilder& b, ClassFileBuilder::Method& m, bool valid) {
         // One handler covers offset 0 up to 1 and jumps to 2, where pop drops the caught value.
         // Only its catch class differs between the two forms.
         m.handlers.push_back({0, 1, 2, b.cls(valid ? "java/lang/Exception" : "java/lang/String")});
       }},
      {"a handler reading a local that the try block sets", "()I",
       [](ClassFileBuilder&) { return Asm().op({0x03, 0x3B, 0x04, 0x3B, 0x1A, 0xAC, 0x57, 0x1A, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x00, 0x00, 0x04, 0x3B, 0x1A, 0xAC, 0x57, 0x1A, 0xAC}); },
       "local of the wrong type (found top) at 7", 4, 4,
       [](ClassFileBuilder&, ClassFileBuilder::Method& m, bool) { m.handlers.push_back({2, 6, 6, 0}); }},
      {"ret through a local that holds an int", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0xA8, 0, 5, 0x1B, 0xAC, 0x4D, 0x10, 7, 0x3C, 0xA9, 2}); },
       [](ClassFileBuilder&) { return Asm().op({0x11, 0x03, 0xE8, 0x3D, 0xA9, 2}); },
       "ret without a return address (found int) at 4", 1, 3},
      {"a return address loaded with aload", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0xA8, 0, 5, 0x1B, 0xAC, 0x4D, 0x10, 7, 0x3C, 0xA9, 2}); },
       [](ClassFileBuilder&) { return Asm().op({0xA8, 0, 5, 0x1B, 0xAC, 0x4D, 0x2C, 0x57, 0xA9, 2}); },
       "expected a reference in a local (found return address) at 6", 1, 3},
      {"a stack map frame that the code does not match", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 5, 0x04, 0xAC, 0x03, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 5, 0x04, 0xAC, 0x03, 0xAC}); },
       "frame does not match the stack map at 6 (from 1)", 1, 1,
       [](ClassFileBuilder&, ClassFileBuilder::Method& m, bool valid) {
         // The valid form declares `same_frame` at 6; the refused one a float local.
         m.stackMap = valid ? std::vector<uint8_t>{0, 1, 6} : std::vector<uint8_t>{0, 1, 255, 0, 6, 0, 1, 2, 0, 0};
       }},
      {"code after an unconditional jump without a stack map frame", "(I)I",
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 5, 0x04, 0xAC, 0x03, 0xAC}); },
       [](ClassFileBuilder&) { return Asm().op({0x1A, 0x99, 0, 7, 0x04, 0xAC, 0x03, 0xAC, 0x03, 0xAC}); },
       "no stack map frame after an unconditional jump at 6", 1, 1,
       [](ClassFileBuilder&, ClassFileBuilder::Method& m, bool) {
         // The map holds one same_frame whose delta is its offset. The valid code is 8 bytes long,
         // with the ifeq target at 6. The refused code jumps to 8, so the frame sits at 8 and
         // offset 6, right after ireturn, has none.
         m.stackMap = std::vector<uint8_t>{0, 1, uint8_t(m.code.size() == 8 ? 6 : 8)};
       }},
  };
  return all;
}

// The refused class's name is taken from the second check, since every check defines a new class.
// Its '%' marks are filled in before the message is compared.
TEST_F(VerifyTypes, EachRuleRefusesTheIllTypedFormAndAcceptsTheValidOne) {
  for (const Case& c : cases()) {
    std::string name;
    EXPECT_EQ(check(c, true, &name), "") << c.rule;
    std::string refused = check(c, false, &name);
    std::string want = c.refusal;
    for (size_t at; (at = want.find('%')) != std::string::npos;) want.replace(at, 1, name);
    EXPECT_EQ(refused, name + ".m - " + want) << c.rule;
  }
}

// bool to_string gives t/Ctor1 for the form that calls Object.<init> through aload_0 and
// invokespecial, and t/Ctor0 for the bare return at offset 0.
TEST_F(VerifyTypes, AConstructorMustCallItsSuperclassConstructorBeforeReturning) {
  for (bool calls : {true, false}) {
    ClassFileBuilder b("t/Ctor" + std::to_string(calls));
    int init = b.memberRef(10, "java/lang/Object", "<init>", "()V");
    Asm code = calls ? Asm().op({0x2A, 0xB7}).u16(init).op({0xB1}) : Asm().op({0xB1});
    b.methods.push_back({0x0001, "<init>", "()V", code.code});
    addClassFile(*base, b.thisName, b.build());
    ClassRec* cls = load(b.thisName);
    ASSERT_NE(cls, nullptr);
    // verifyClassMethods returns true only when every method passes; on failure it leaves a
    // pending VerifyError.
    EXPECT_EQ(verifyClassMethods(cls), calls);
    std::string message;
    EXPECT_EQ(takeException(&message), calls ? "" : "java/lang/VerifyError");
    if (!calls) {
      EXPECT_EQ(message, "t/Ctor0.<init> - constructor returns before its super call at 0");
    }
  }
}

// The method is never verified directly. Calling it with the int 0x1234567 in local 1 must raise
// VerifyError before getfield could use that int as a reference.
TEST_F(VerifyTypes, RunningAnIllTypedMethodRaisesVerifyErrorInsteadOfUsingAnIntAsAReference) {
  ClassFileBuilder b("t/RunBad");
  b.fields.push_back({0x0000, "x", "I"});
  int x = b.memberRef(9, "t/RunBad", "x", "I");
  b.methods.push_back({0x0009, "m", "(Lt/RunBad;I)I", Asm().op({0x1B, 0xB4}).u16(x).op({0xAC}).code});
  addClassFile(*base, b.thisName, b.build());
  call("t/RunBad", "m", "(Lt/RunBad;I)I", {0, 0x1234567});
  std::string message;
  EXPECT_EQ(takeException(&message), "java/lang/VerifyError");
  EXPECT_EQ(message, "t/RunBad.m - field receiver is not a t/RunBad (found int) at 1");
}

// Every class of the class library and of the compiled test fixtures passes
// the type checker (the library's pool is built only from checked code).
TEST_F(VerifyTypes, EveryClassOfTheLibraryAndTheFixturesVerifies) {
  // Defined without running initialisers: the check needs constant pools
  // that no code has resolved yet. Classes that already ran passed it then.
  auto runInit = classRuntime.runClassInit;
  // Cleared here and put back at the end, so loading a class does not run its initialiser.
  classRuntime.runClassInit = nullptr;
  int methods = 0;
  for (auto& c : execworld::classFiles().classes) {
    // Each class is looked up by the bytes of its name from the compiled class-file list.
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(c.first.data()), uint32_t(c.first.size()), 0);
    if (!cls) {
      // The load failure is taken off the pending exception, so it cannot be mistaken for a
      // failure of a later class.
      takeException();
      continue;  // a fixture that is meant not to load
    }
    // Pooled classes, and classes already marked verified, are skipped.
    if (isPooled(cls) || (cls->classFlags & CLASSFLAG_VERIFIED)) continue;
    for (uint32_t j = 0; j < cls->methodCount; j++) {
      MethodRec* m = ownMethodAt(cls, j);
      if (!(methodFlags(m) & METHOD_HAS_CODE)) continue;
      char why[320];
      uint32_t n;
      const uint8_t* mn = cpUtf8(cls, methodNameIndex(m), &n);
      // A failed check leaves its reason in why, and it is printed next to the class and method
      // name.
      EXPECT_TRUE(verifyMethodTypes(m, cls, why, sizeof why))
          << c.first << "." << std::string(reinterpret_cast<const char*>(mn), n) << ": " << why;
      methods++;
    }
  }
  classRuntime.runClassInit = runInit;
  // This floor shows the loop really reached the library; an empty or skipped class list would
  // otherwise pass with no checks at all.
  EXPECT_GT(methods, 1000);
}

}  // namespace
