// Security natives and the frame walk: the store made once, the caller
// check (system classes only, never the reflective invoker, zub/security/
// Security itself skipped), the one-time install of a manager, the loader
// query and the class context, over hand-built stacks of native frames so
// that each caller arrangement can be set up exactly. Also the reflection
// natives' view of their caller.
#include "tests/unit/lang_natives_fixture.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/frame_walk.h"
#include "vm/exec/frames.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/reflect.h"
#include "vm/natives/lang/security.h"

Var* securitySetup(Var*, Var*);
Var* securityGetSetSecurityManager(Var*, Var*);
Var* securityHasLoaderOnStack(Var*, Var*);
Var* securityManagerGetClassContext(Var*, Var*);

namespace {

struct SecurityTest : LangNativesTest {
  VarStack stack;
  VarStack* savedStack = nullptr;
  std::vector<Var> slots = std::vector<Var>(256, 0);

  void SetUp() override {
    LangNativesTest::SetUp();
    savedStack = exec.stack;
    stack.slots = slots.data();
    stack.capacity = uint32_t(slots.size());
    stack.count = 0;
    exec.stack = &stack;
  }
  void TearDown() override {
    exec.stack = savedStack;
    LangNativesTest::TearDown();
  }

  static ClassRec* cls(const char* name) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // An application class (outside the system packages) with one native method.
  static ClassRec* appClass(const char* name, ObjHandle loader = 0) {
    ClassFileBuilder b(name);
    b.methods.push_back({0x0109, "n", "()V", {}});
    std::vector<uint8_t> bytes = b.build();
    return defineClassForLoader(loader, reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)),
                                bytes.data(), int32_t(bytes.size()), 0, int32_t(bytes.size()));
  }
  // A native method of the class, to name a frame of it.
  static MethodRec* nativeOf(ClassRec* c) {
    static const char* const natives[][3] = {
        {"java/lang/Object", "getClass", "()Ljava/lang/Class;"},
        {"java/lang/Math", "sqrt", "(D)D"},
        {"java/lang/String", "equals", "(Ljava/lang/String;II)Z"},
        {"java/lang/Class", "getName", "()Ljava/lang/String;"},
        {"java/lang/SecurityManager", "getClassContext", "()[Ljava/lang/Class;"},
        {"zub/security/Security", "setup", "()V"},
        {"zub/reflect/Method", "nativeInvoke",
         "(Ljava/lang/Object;[Lzub/reflect/Wrapper;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;"},
    };
    std::string name = langClassName(c);
    const char* method = "n";
    const char* desc = "()V";
    for (const auto& row : natives) {
      if (name == row[0]) {
        method = row[1];
        desc = row[2];
      }
    }
    ClassRec* declaring = nullptr;
    MethodRec* m = lookupMethod(c, method, desc, false, &declaring);
    EXPECT_TRUE(m && (methodFlags(m) & ACC_NATIVE)) << name << "." << method;
    return m;
  }
  // Pushes a call record and a native frame (no arguments) of the class;
  // the first push makes the bottom frame.
  void push(ClassRec* c) {
    MethodRec* m = nativeOf(c);
    Var* s = stack.slots + stack.count;
    s[0] = s[1] = s[2] = s[3] = 0;
    s[4] = 0;
    s[5] = methodWord(m);
    s[6] = classWord(c);
    stack.count += 7;
  }
  void stackOf(std::initializer_list<ClassRec*> bottomFirst) {
    stack.count = 0;
    for (ClassRec* c : bottomFirst) push(c);
  }
  Var call(Var* (*fn)(Var*, Var*), Var a0 = 0, Var a1 = 0) {
    Var args[2] = {a0, a1};
    Var r = 0xDEAD;
    fn(&r, args);
    return r;
  }
};

TEST_F(SecurityTest, TheFrameWalkGoesFromTheMostRecentFrame) {
  ClassRec *a = cls("java/lang/Object"), *b = cls("java/lang/Math"), *c = cls("java/lang/String");
  stackOf({a, b, c});
  std::vector<ClassRec*> seen;
  int n = execWalkFrames(
      [](MethodRec*, ClassRec* k, void* ctx) {
        static_cast<std::vector<ClassRec*>*>(ctx)->push_back(k);
        return true;
      },
      &seen);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(seen, (std::vector<ClassRec*>{c, b, a}));
  stack.count = 0;
  EXPECT_EQ(execWalkFrames([](MethodRec*, ClassRec*, void*) { return true; }, nullptr), 0);
}

TEST_F(SecurityTest, SetupRunsOnceAndTheStoreStays) {
  securityForget();
  call(securitySetup);
  ASSERT_EQ(pending(), "");
  ObjHandle store = security.store;
  ASSERT_NE(store, 0u);
  call(securitySetup);
  EXPECT_EQ(pending(), "java/lang/SecurityException");
  EXPECT_EQ(pendingMessage(), "setup() called illegally");
  EXPECT_EQ(security.store, store);
}

TEST_F(SecurityTest, OnlySystemCallersReachTheManager) {
  ClassRec *sec = cls("zub/security/Security"), *system = cls("java/lang/Math"),
           *method = cls("zub/reflect/Method"), *app = appClass("App");
  ASSERT_NE(app, nullptr);
  // Before setup() there is no store to read (finding the class ran its
  // initialiser, which made one: start again without it).
  securityForget();
  stackOf({system, sec});
  EXPECT_EQ(call(securityGetSetSecurityManager, 0, 1), 0u);
  EXPECT_EQ(pendingMessage(), "Illegal Security method call.");
  clear();
  call(securitySetup);
  ASSERT_EQ(pending(), "");

  ObjHandle first = newObject(cls("java/lang/SecurityManager"));
  pushNativeRef(first);
  ObjHandle second = newObject(cls("java/lang/SecurityManager"));
  pushNativeRef(second);

  struct Case {
    std::vector<ClassRec*> stackBottomFirst;
    bool allowed;
  } cases[] = {
      {{system, sec, sec}, true},     // System -> Security.x -> native
      {{app, system, sec}, true},     // the nearest caller decides
      {{system, app, sec}, false},    // an application class calls Security
      {{app, method, sec, sec}, false},  // reflective invocation is never trusted
      {{sec}, false},                 // nobody but Security on the stack
      {{}, false},
  };
  for (const Case& c : cases) {
    stack.count = 0;
    for (ClassRec* k : c.stackBottomFirst) push(k);
    clear();
    Var r = call(securityGetSetSecurityManager, 0, 1);
    EXPECT_EQ(r, 0u);
    EXPECT_EQ(pending(), c.allowed ? "" : "java/lang/SecurityException") << c.stackBottomFirst.size();
    if (!c.allowed) {
      EXPECT_EQ(pendingMessage(), "Illegal Security method call.");
    }
    clear();
    EXPECT_EQ(call(securityHasLoaderOnStack, 0), 0u);
    EXPECT_EQ(pending(), c.allowed ? "" : "java/lang/SecurityException");
  }
  clear();
  stackOf({system, sec});
  EXPECT_EQ(call(securityGetSetSecurityManager, first, 0), 0u);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(call(securityGetSetSecurityManager, second, 0), 0u);
  EXPECT_EQ(pendingMessage(), "SecurityManager already set.");
  clear();
  EXPECT_EQ(call(securityGetSetSecurityManager, 0, 1), first) << "the first manager stays";
  // Untrusted code can neither read nor replace it.
  stackOf({app, sec});
  EXPECT_EQ(call(securityGetSetSecurityManager, 0, 1), 0u);
  clear();
  popNativeRef();
  popNativeRef();
}

TEST_F(SecurityTest, LoaderOnStackLooksAtTheLoadersOfEveryFrame) {
  ClassRec *sec = cls("zub/security/Security"), *system = cls("java/lang/Math"),
           *untrusted = cls("zub/security/UntrustedClassLoader"), *plain = cls("java/lang/ClassLoader");
  ObjHandle loader = newObject(untrusted);
  ASSERT_NE(loader, 0u);
  addGlobalRef(loader);
  ClassRec* loaded = appClass("Loaded", loader);
  ASSERT_NE(loaded, nullptr) << pending();
  ClassRec* app = appClass("NotLoaded");
  ObjHandle plainClass = langClassObject(plain);
  pushNativeRef(plainClass);
  ObjHandle untrustedClass = langClassObject(untrusted);
  pushNativeRef(untrustedClass);
  ObjHandle mathClass = langClassObject(system);
  pushNativeRef(mathClass);
  struct Case {
    std::vector<ClassRec*> stackBottomFirst;
    ObjHandle target;
    bool found;
  } cases[] = {
      {{loaded, app, system, sec}, 0, true},              // null: the untrusted loader class
      {{loaded, app, system, sec}, untrustedClass, true},
      {{loaded, app, system, sec}, plainClass, true},     // a subclass of the loader class counts
      {{loaded, app, system, sec}, mathClass, false},
      {{app, system, sec}, 0, false},                     // no loader-defined class on the stack
      {{system, sec}, plainClass, false},
  };
  for (const Case& c : cases) {
    stack.count = 0;
    for (ClassRec* k : c.stackBottomFirst) push(k);
    clear();
    EXPECT_EQ(call(securityHasLoaderOnStack, c.target) != 0, c.found) << c.stackBottomFirst.size();
    EXPECT_EQ(pending(), "");
  }
  popNativeRef();
  popNativeRef();
  popNativeRef();
  removeGlobalRef(loader);
}

TEST_F(SecurityTest, ClassContextListsEveryFrameBelowItsOwn) {
  ClassRec *object = cls("java/lang/Object"), *system = cls("java/lang/Math"), *sm = cls("java/lang/SecurityManager"),
           *app = appClass("App2");
  stackOf({object, app, app, system, sm});
  ObjHandle r = call(securityManagerGetClassContext);
  ASSERT_EQ(pending(), "");
  ASSERT_NE(r, 0u);
  uint32_t* a = handleToPointer(r);
  ASSERT_EQ(arrayLength(a), 4);
  ClassRec* want[] = {system, app, app, object};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(langClassOfClassObject(ObjHandle(langInts(handleToPointer(r))[i])), want[i]) << i;
  }
  // Only its own frame: an empty array.
  stackOf({sm});
  r = call(securityManagerGetClassContext);
  ASSERT_NE(r, 0u);
  EXPECT_EQ(arrayLength(handleToPointer(r)), 0);
}

TEST_F(SecurityTest, ReflectionTrustsOnlySystemCallersBehindTheReflectionLayer) {
  ClassRec *system = cls("java/lang/Math"), *zubMethod = cls("zub/reflect/Method"),
           *jlClass = cls("java/lang/Class"), *app = appClass("App3");
  struct Case {
    std::vector<ClassRec*> stackBottomFirst;
    bool system;
  } cases[] = {
      {{system, zubMethod}, true},
      {{app, zubMethod}, false},
      {{app, jlClass, zubMethod}, false},  // Class.newInstance acts for its caller
      {{system, jlClass, zubMethod}, true},
      {{app}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    stack.count = 0;
    for (ClassRec* k : c.stackBottomFirst) push(k);
    EXPECT_EQ(reflectCallerIsSystem(), c.system) << c.stackBottomFirst.size();
  }
}

}  // namespace
