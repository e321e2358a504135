// The java/lang/Object, java/lang/Class and zub/reflect natives over the
// real class library: class objects, copies, member lists, field reads and
// writes with their type checks, array element access.
#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/classlib_fixture.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/object.h"

// Each entry pairs a class, a method name and a descriptor with the C++ function name that the
// tests below call directly through `call`.
ZUB_NATIVE("java/lang/Object", "getClass", "()Ljava/lang/Class;", objectGetClass)
ZUB_NATIVE("java/lang/Object", "makeClone", "()Ljava/lang/Object;", objectMakeClone)
ZUB_NATIVE("java/lang/Class", "forName", "(Ljava/lang/String;)Ljava/lang/Class;", classForNameNative)
ZUB_NATIVE("java/lang/Class", "getName", "()Ljava/lang/String;", classGetName)
ZUB_NATIVE("java/lang/Class", "getSuperclass", "()Ljava/lang/Class;", classGetSuperclass)
ZUB_NATIVE("java/lang/Class", "isInterface", "()Z", classIsInterface)
ZUB_NATIVE("java/lang/Class", "getInterfaces", "()[Ljava/lang/Class;", classGetInterfaces)
ZUB_NATIVE("java/lang/Class", "getModifiers", "()I", classGetModifiers)
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetForName", "(Ljava/lang/String;)Lzub/reflect/Reflect;", reflectNativeGetForName)
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetForObject", "(Ljava/lang/Object;)Lzub/reflect/Reflect;",
           reflectNativeGetForObject)
ZUB_NATIVE("zub/reflect/Reflect", "getFields", "(I)[Lzub/reflect/Field;", reflectGetFields)
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetField", "(Ljava/lang/String;ILzub/reflect/Field;)Z", reflectNativeGetField)
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetMethodConstructor",
           "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/Object;Z)Z", reflectNativeGetMethodConstructor)
ZUB_NATIVE("zub/reflect/Reflect", "getMethodsConstructors", "(IZ)[Ljava/lang/Object;", reflectGetMethodsConstructors)
ZUB_NATIVE("zub/reflect/Reflect", "nativeIsTypeOf", "(Ljava/lang/String;Ljava/lang/String;)Z", reflectNativeIsTypeOf)
ZUB_NATIVE("zub/reflect/Reflect", "newArrayInstance", "(Ljava/lang/String;I)Ljava/lang/Object;", reflectNewArrayInstance)
ZUB_NATIVE("zub/reflect/Reflect", "isInstance", "(Ljava/lang/Object;)Z", reflectIsInstance)
ZUB_NATIVE("zub/reflect/Field", "nativeGetValue", "(Ljava/lang/Object;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;",
           fieldNativeGetValue)
ZUB_NATIVE("zub/reflect/Field", "nativeSetValue", "(Ljava/lang/Object;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;",
           fieldNativeSetValue)
ZUB_NATIVE("zub/reflect/Array", "getSetElement", "(Ljava/lang/Object;ILzub/reflect/Wrapper;Z)V", arrayGetSetElement)

namespace {

// Objects made by a test stay pinned until its end (the tests have no
// interpreter stack to hold them).
struct ReflectTest : ClasslibTest {
  // Returns the handle unchanged, so an allocating expression can be pinned inline where it is
  // used.
  ObjHandle keep(ObjHandle h) {
    pushNativeRef(h);
    return h;
  }
  // The length passed is the byte count of `s`. The strings used here are all plain ASCII.
  ObjHandle str(const std::string& s) {
    return keep(newStringFromBytes(int32_t(s.size()), reinterpret_cast<const uint8_t*>(s.data())));
  }
  ObjHandle make(const char* cls) { return keep(newObject(startupLoadClass(cls))); }
  // Narrows each character unit to `char`, which keeps only the low 8 bits. That is enough for the
  // ASCII names and values these tests compare.
  std::string text(ObjHandle s) {
    std::string out;
    for (int32_t i = 0; i < stringLength(s); i++) out += char(stringChars(s)[i]);
    return out;
  }
  // The native receives the argument buffer and stores its result in `r`. `r` starts at zero, so a
  // native that stores nothing reads as 0 (null or false). The buffer is grown by two zeroed slots
  // past the given arguments. Int and boolean results come back as the same 32-bit value as
  // handles, so tests compare them with `1u` or `0u`.
  ObjHandle call(NativeFunc f, std::vector<Var> args) {
    Var r = 0;
    args.resize(args.size() + 2);
    f(&r, args.data());
    return r;
  }
  // Raw 32-bit words of the object. Tests reach fields by word index, e.g. word 1 of a Class
  // object is its class record.
  uint32_t* words(ObjHandle h) { return handleToPointer(h); }
  // Reads slot `i` of an object array as a 32-bit handle, with no bounds check.
  ObjHandle element(ObjHandle arr, int i) { return reinterpret_cast<uint32_t*>(arrayData(words(arr)))[i]; }
  // Returns the pending exception's class name in slash form and clears it, so each check consumes
  // one exception and the next check starts clean. Returns "" when nothing is pending.
  std::string pendingClass() {
    if (!interp.pendingException) return "";
    uint32_t n = 0;
    // `className` yields a length-counted name, so the string is built from exactly `n` bytes.
    const uint8_t* name = className(classOf(words(interp.pendingException)), &n);
    std::string s(reinterpret_cast<const char*>(name), n);
    clearPendingException();
    return s;
  }
  // Gives 0 for a name that cannot be resolved. The zero handle is pinned as well, which is
  // harmless.
  ObjHandle reflectFor(const std::string& name) { return keep(call(reflectNativeGetForName, {str(name)})); }
  // Tests then fill the Wrapper by hand: word 1 takes the type letter, word 2 an int value, word 4
  // a reference, and words 6 and 7 the low and high halves of a long.
  ObjHandle wrapper() { return make("zub/reflect/Wrapper"); }
};

}  // namespace

// One Class object per class and per array type (getClass() == X.class
// holds), kept across collections.
TEST_F(ReflectTest, ClassObjectsAreOnePerTypeAndNameTheirTypes) {
  ObjHandle s = str("x");
  // Two lookups on the same object must return the same handle, not two equal Class objects.
  ObjHandle a = keep(call(objectGetClass, {s})), b = keep(call(objectGetClass, {s}));
  EXPECT_EQ(a, b);
  // Word 1 of a Class object holds the class record's address, narrowed to 32 bits.
  EXPECT_EQ(words(a)[1], uint32_t(uintptr_t(coreClasses.string)));
  EXPECT_EQ(langClassObject(coreClasses.string), a);
  // Array Class objects are shared by element type, whatever the length: 1 and 7 give the same
  // object, while long[] gives another.
  ObjHandle intsA = keep(call(objectGetClass, {keep(newArray(TYPE_INT, 1))}));
  ObjHandle intsB = keep(call(objectGetClass, {keep(newArray(TYPE_INT, 7))}));
  EXPECT_EQ(intsA, intsB);
  EXPECT_NE(intsA, keep(call(objectGetClass, {keep(newArray(TYPE_LONG, 1))})));
  // After a collection the same handles must still come back. Both a fresh `int[2]` and the old
  // string must map to the objects found before.
  collectGarbage();
  EXPECT_EQ(call(objectGetClass, {s}), a);
  EXPECT_EQ(call(objectGetClass, {keep(newArray(TYPE_INT, 2))}), intsA);
  EXPECT_EQ(text(call(classGetName, {a})), "java.lang.String");
  // Word 2 holds the descriptor form, while `getName` gives the dotted form.
  EXPECT_EQ(text(words(a)[2]), "Ljava/lang/String;");
  ObjHandle ints = keep(newArray(TYPE_INT, 3));
  ObjHandle intsClass = keep(call(objectGetClass, {ints}));
  // Array classes have no class record, so word 1 is zero.
  EXPECT_EQ(words(intsClass)[1], 0u);
  EXPECT_EQ(text(call(classGetName, {intsClass})), "[I");
  // 0x411 is public (0x1) | final (0x10) | abstract (0x400).
  EXPECT_EQ(call(classGetModifiers, {intsClass}), 0x411u);
  ObjHandle strings = keep(newObjectArray(coreClasses.string, 1));
  EXPECT_EQ(text(call(classGetName, {keep(call(objectGetClass, {strings}))})), "[Ljava.lang.String;");
  // The element name is itself an array type, so the result is `String[][]`, and its name gains a
  // second '['.
  ObjHandle nested = keep(call(reflectNewArrayInstance, {str("[Ljava.lang.String;"), 2}));
  EXPECT_EQ(text(call(classGetName, {keep(call(objectGetClass, {nested}))})), "[[Ljava.lang.String;");

  // Takes the dotted name and returns 0 when it cannot resolve it (see below).
  ObjHandle integer = keep(call(classForNameNative, {str("java.lang.Integer")}));
  ASSERT_NE(integer, 0u);
  EXPECT_EQ(text(call(classGetName, {keep(call(classGetSuperclass, {integer}))})), "java.lang.Number");
  EXPECT_EQ(call(classIsInterface, {integer}), 0u);
  EXPECT_EQ(call(classGetModifiers, {integer}) & 0x11u, 0x11u);  // public final
  ObjHandle runnable = keep(call(classForNameNative, {str("java.lang.Runnable")}));
  EXPECT_EQ(call(classIsInterface, {runnable}), 1u);
  // Integer lists exactly one interface here, so the array length must be 1.
  ObjHandle interfaces = keep(call(classGetInterfaces, {integer}));
  ASSERT_EQ(arrayLength(words(interfaces)), 1);
  EXPECT_EQ(text(call(classGetName, {element(interfaces, 0)})), "java.lang.Comparable");
  // An unknown name gives null and also leaves ClassNotFoundException pending.
  EXPECT_EQ(call(classForNameNative, {str("no.such.Thing")}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/ClassNotFoundException");
}

TEST_F(ReflectTest, ClonesCopyEverythingButNeverAPlatformResource) {
  ObjHandle arr = keep(newArray(TYPE_LONG, 2));
  const int64_t minusFive = -5;
  // Element 1 starts at byte 8, since long elements are 8 bytes. A negative value checks that all
  // 8 bytes are copied.
  std::memcpy(arrayData(words(arr)) + 8, &minusFive, 8);
  ObjHandle copy = keep(call(objectMakeClone, {arr}));
  ASSERT_NE(copy, arr);
  int64_t copied = 0;
  std::memcpy(&copied, arrayData(words(copy)) + 8, 8);
  EXPECT_EQ(copied, -5);
  // Word 1 of a primitive array holds its element type code, and the copy must keep it.
  EXPECT_EQ(words(copy)[1], uint32_t(TYPE_LONG));
  ObjHandle status = make("zub/sys/MemoryStatus");
  // Word 3 is an instance field slot of MemoryStatus. A nonzero value shows that the field
  // contents are copied.
  words(status)[3] = 77;
  ObjHandle statusCopy = keep(call(objectMakeClone, {status}));
  EXPECT_EQ(words(statusCopy)[3], 77u);
  EXPECT_EQ(classOf(words(statusCopy)), classOf(words(status)));

  // A class whose record has a hook set is refused by clone. The empty lambda matters only by
  // being there.
  ClassRec* cls = classOf(words(status));
  ClassHookFn saved = cls->hook;
  cls->hook = [](ObjHandle, int32_t) {};
  EXPECT_EQ(call(objectMakeClone, {status}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/CloneNotSupportedException");
  // The class record is left as it was found.
  cls->hook = saved;

  // The built-in array methods.
  Var r = 0;
  // `args[0]` is the receiver array and `args[1]` the other operand, used only by `equals`.
  Var args[2] = {arr, 0};
  // Binding must come before the array methods are called.
  langBindArrayMethods();
  arrayMethodToString(&r, args);
  // `toString` is the descriptor "[J", then '@', then the handle in decimal.
  EXPECT_EQ(text(r), "[J@" + std::to_string(arr));
  arrayMethodHashCode(&r, args);
  // The hash code is the handle value itself.
  EXPECT_EQ(r, arr);
  args[1] = copy;
  // `copy` has the same contents but is a different object. A result of 0 shows that `equals`
  // compares identity.
  arrayMethodEquals(&r, args);
  EXPECT_EQ(r, 0u);
}

TEST_F(ReflectTest, ReflectFindsSystemClassesByEitherNameForm) {
  // Dotted and descriptor forms must resolve to the same class record.
  ObjHandle a = reflectFor("java.lang.String"), b = reflectFor("Ljava/lang/String;");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(words(a)[1], words(b)[1]);
  EXPECT_EQ(words(a)[1], uint32_t(uintptr_t(coreClasses.string)));
  // Word 2 of a Reflect holds the slash form, without the 'L' and ';' of a descriptor.
  EXPECT_EQ(text(words(a)[2]), "java/lang/String");
  ObjHandle arr = reflectFor("[I");
  // A Reflect for an array type has no class record.
  EXPECT_EQ(words(arr)[1], 0u);
  EXPECT_EQ(reflectFor("no.such.Klass"), 0u);
  EXPECT_EQ(reflectFor(""), 0u);
  // The first name is the candidate subtype and the second the supertype. Dotted and slash forms
  // may be mixed.
  EXPECT_EQ(call(reflectNativeIsTypeOf, {str("java.lang.Integer"), str("java/lang/Number")}), 1u);
  EXPECT_EQ(call(reflectNativeIsTypeOf, {str("java.lang.Number"), str("java.lang.Integer")}), 0u);
  // The Reflect `a` is the receiver, so a String is an instance and an int[] is not.
  EXPECT_EQ(call(reflectIsInstance, {a, str("s")}), 1u);
  EXPECT_EQ(call(reflectIsInstance, {a, keep(newArray(TYPE_INT, 1))}), 0u);
  // None of the failed lookups or false checks above left an exception.
  EXPECT_FALSE(exceptionPending());
}

TEST_F(ReflectTest, MembersOfAClass) {
  ObjHandle status = reflectFor("zub.sys.MemoryStatus");
  // Mode 0 is the public view and mode 1 the declared view, as the Integer checks below show.
  ObjHandle fields = keep(call(reflectGetFields, {status, 0}));
  ASSERT_NE(fields, 0u);
  std::vector<std::string> names;
  // Word 7 of a Field holds its name. The expected list follows MemoryStatus's declaration order.
  for (int i = 0; i < arrayLength(words(fields)); i++) names.push_back(text(words(element(fields, i))[7]));
  EXPECT_EQ(names, (std::vector<std::string>{"memoryLoad", "totalPhysical", "availablePhysical", "totalVirtual",
                                             "availableVirtual"}));
  // Word 2 of a Field holds its type letter: `memoryLoad` is an int.
  EXPECT_EQ(words(element(fields, 0))[2], uint32_t('I'));

  // Public mode hides Integer's private value field; declared mode shows it.
  ObjHandle integer = reflectFor("java.lang.Integer");
  ObjHandle field = make("zub/reflect/Field");
  // The last argument is the Field object to fill. The native returns 1 when the field was found.
  EXPECT_EQ(call(reflectNativeGetField, {integer, str("value"), 0, field}), 0u);
  EXPECT_EQ(call(reflectNativeGetField, {integer, str("value"), 1, field}), 1u);
  EXPECT_EQ(call(reflectNativeGetField, {integer, str("MAX_VALUE"), 0, field}), 1u);

  ObjHandle method = make("zub/reflect/Method");
  // The final argument picks methods (0) or constructors (1). Word 8 of the filled Method holds
  // its name, word 3 the return type letter and word 5 its modifiers.
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("parseInt"), str("(Ljava/lang/String;)I"), 0, method, 0}),
            1u);
  EXPECT_EQ(text(words(method)[8]), "parseInt");
  EXPECT_EQ(words(method)[3], uint32_t('I'));
  // 0x9 is public (0x1) | static (0x8).
  EXPECT_EQ(words(method)[5] & 0x9u, 0x9u);  // public static
  // Inherited in public mode, not in declared mode.
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("hashCode"), str("()I"), 0, method, 0}), 1u);
  // `wait` is declared on Object, so only the public mode, which includes inherited members, finds
  // it.
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("wait"), str("()V"), 0, method, 0}), 1u);
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("wait"), str("()V"), 1, method, 0}), 0u);
  // An initializer is no method, and a method no constructor.
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("<init>"), str("(I)V"), 0, method, 0}), 0u);
  ObjHandle ctor = make("zub/reflect/Constructor");
  // The same initializer name and descriptor is found once the constructor flag is set.
  EXPECT_EQ(call(reflectNativeGetMethodConstructor, {integer, str("<init>"), str("(I)V"), 0, ctor, 1}), 1u);

  // Arguments are the mode (0, public) and then the constructor flag (1).
  ObjHandle ctors = keep(call(reflectGetMethodsConstructors, {integer, 0, 1}));
  EXPECT_EQ(arrayLength(words(ctors)), 2);  // Integer(int), Integer(String)
  ObjHandle methods = keep(call(reflectGetMethodsConstructors, {integer, 0, 0}));
  bool sawToString = false, sawInit = false;
  for (int i = 0; i < arrayLength(words(methods)); i++) {
    std::string n = text(words(element(methods, i))[8]);
    sawToString |= n == "toString";
    // `n[0]` on an empty name reads the terminating '\0', so an empty name never counts as an
    // initializer.
    sawInit |= n[0] == '<';
  }
  EXPECT_TRUE(sawToString);
  EXPECT_FALSE(sawInit);
}

TEST_F(ReflectTest, FieldReadsAndWritesCheckObjectValueAndAccess) {
  ObjHandle status = reflectFor("zub.sys.MemoryStatus");
  ObjHandle field = make("zub/reflect/Field");
  // `totalVirtual` is the fourth declared field. The writes below show it lives in word 4 of the
  // object.
  ASSERT_EQ(call(reflectNativeGetField, {status, str("totalVirtual"), 0, field}), 1u);
  ObjHandle target = make("zub/sys/MemoryStatus");
  ObjHandle w = wrapper();
  // An int box holding 1234: the type letter goes in word 1 and the value in word 2.
  words(w)[1] = 'I';
  words(w)[2] = 1234;
  // A successful write returns the wrapper it was given.
  EXPECT_EQ(call(fieldNativeSetValue, {field, target, w}), w);
  EXPECT_EQ(words(target)[4], 1234u);
  ObjHandle out = wrapper();
  // A read fills the given wrapper with the type letter and value, and returns it.
  EXPECT_EQ(call(fieldNativeGetValue, {field, target, out}), out);
  EXPECT_EQ(words(out)[1], uint32_t('I'));
  EXPECT_EQ(words(out)[2], 1234u);
  // No object for an instance field: null, nothing raised.
  EXPECT_EQ(call(fieldNativeGetValue, {field, 0, out}), 0u);
  EXPECT_FALSE(exceptionPending());
  // An object of another class is refused.
  EXPECT_EQ(call(fieldNativeGetValue, {field, str("not a status"), out}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  EXPECT_EQ(call(fieldNativeSetValue, {field, str("not a status"), w}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  // A value of another type is refused and nothing is written.
  words(w)[1] = 'J';
  EXPECT_EQ(call(fieldNativeSetValue, {field, target, w}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  EXPECT_EQ(words(target)[4], 1234u);

  // A private field reads as null; a public final one cannot be written.
  ObjHandle integer = reflectFor("java.lang.Integer");
  ObjHandle value = make("zub/reflect/Field");
  ASSERT_EQ(call(reflectNativeGetField, {integer, str("value"), 1, value}), 1u);
  // The object is 0 here, and the result is null with no check on pending state.
  EXPECT_EQ(call(fieldNativeGetValue, {value, 0, out}), 0u);
  ObjHandle max = make("zub/reflect/Field");
  ASSERT_EQ(call(reflectNativeGetField, {integer, str("MAX_VALUE"), 0, max}), 1u);
  // A static field needs no object: `MAX_VALUE` reads as 0x7FFFFFFF.
  EXPECT_EQ(call(fieldNativeGetValue, {max, 0, out}), out);
  EXPECT_EQ(words(out)[2], 0x7FFFFFFFu);
  words(w)[1] = 'I';
  // The box type is right again ('I'), so the refusal comes from the field being final.
  EXPECT_EQ(call(fieldNativeSetValue, {max, 0, w}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalAccessException");

  // Reference fields take only values of their type.
  ObjHandle inet = reflectFor("zub.net.InetAddress");
  ObjHandle name = make("zub/reflect/Field");
  // InetAddress's `name` field sits in word 1 of its objects, as the check after the write shows.
  ASSERT_EQ(call(reflectNativeGetField, {inet, str("name"), 0, name}), 1u);
  ObjHandle address = make("zub/net/InetAddress");
  // A reference box takes 'L' in word 1 and the reference in word 4.
  words(w)[1] = 'L';
  words(w)[4] = str("host");
  EXPECT_EQ(call(fieldNativeSetValue, {name, address, w}), w);
  EXPECT_EQ(text(words(address)[1]), "host");
  // The value's class is checked against the field's type, so the field keeps "host".
  words(w)[4] = target;  // a MemoryStatus is no String
  EXPECT_EQ(call(fieldNativeSetValue, {name, address, w}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  // Null fits any reference field and clears it.
  words(w)[4] = 0;
  EXPECT_EQ(call(fieldNativeSetValue, {name, address, w}), w);
  EXPECT_EQ(words(address)[1], 0u);
}

TEST_F(ReflectTest, ArrayElementsThroughWrappers) {
  // The element name is a descriptor letter, so "B" gives a byte array of 3 elements.
  ObjHandle bytes = keep(call(reflectNewArrayInstance, {str("B"), 3}));
  ASSERT_NE(bytes, 0u);
  // 0xF0 is 240 unsigned and -16 as a signed byte. The read must sign-extend it.
  arrayData(words(bytes))[1] = 0xF0;
  ObjHandle w = wrapper();
  // The last argument picks the direction: 1 reads the element into the wrapper, 0 writes the
  // wrapper into the element.
  call(arrayGetSetElement, {bytes, 1, w, 1});
  EXPECT_EQ(words(w)[1], uint32_t('B'));
  EXPECT_EQ(int32_t(words(w)[2]), -16);
  words(w)[2] = 7;
  call(arrayGetSetElement, {bytes, 2, w, 0});
  EXPECT_EQ(arrayData(words(bytes))[2], 7);
  // Element and box types must match exactly, so an int box is not narrowed to a byte.
  words(w)[1] = 'I';  // an int box for a byte element
  call(arrayGetSetElement, {bytes, 2, w, 0});
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");

  ObjHandle longs = keep(call(reflectNewArrayInstance, {str("J"), 1}));
  // Words 6 and 7 are the low and high halves of a long box: 1 | 0x80000000 << 32 =
  // 0x8000000000000001.
  words(w)[1] = 'J';
  words(w)[6] = 1;
  words(w)[7] = 0x80000000u;
  call(arrayGetSetElement, {longs, 0, w, 0});
  uint64_t first = 0;
  std::memcpy(&first, arrayData(words(longs)), 8);
  EXPECT_EQ(first, 0x8000000000000001ull);

  // Element class names are accepted in dotted descriptor form here.
  ObjHandle strings = keep(call(reflectNewArrayInstance, {str("Ljava.lang.String;"), 2}));
  ASSERT_NE(strings, 0u);
  words(w)[1] = 'L';
  words(w)[4] = str("ok");
  call(arrayGetSetElement, {strings, 0, w, 0});
  EXPECT_FALSE(exceptionPending());
  EXPECT_EQ(text(element(strings, 0)), "ok");
  // A MemoryStatus is refused for a String[] element, and the slot stays null.
  words(w)[4] = make("zub/sys/MemoryStatus");
  call(arrayGetSetElement, {strings, 1, w, 0});
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  EXPECT_EQ(element(strings, 1), 0u);
  ObjHandle objects = keep(newObjectArray(coreClasses.object, 1));
  // The same MemoryStatus box is accepted once the element type is Object.
  call(arrayGetSetElement, {objects, 0, w, 0});  // anything fits Object[]
  EXPECT_FALSE(exceptionPending());

  // A string is not an array, so the access fails before any index is used.
  call(arrayGetSetElement, {str("text"), 0, w, 1});
  ASSERT_NE(interp.pendingException, 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  // `strings` has length 2, so index 2 is one past the end.
  call(arrayGetSetElement, {strings, 2, w, 1});
  EXPECT_EQ(pendingClass(), "java/lang/ArrayIndexOutOfBoundsException");
  // A null array raises NullPointerException rather than IllegalArgumentException.
  call(arrayGetSetElement, {0, 0, w, 1});
  EXPECT_EQ(pendingClass(), "java/lang/NullPointerException");
  // A length of -1 and an unknown element class both give null. The check after the second call
  // shows that neither raises anything.
  EXPECT_EQ(call(reflectNewArrayInstance, {str("I"), uint32_t(-1)}), 0u);
  EXPECT_EQ(call(reflectNewArrayInstance, {str("Lno.Such;"), 1}), 0u);
  EXPECT_FALSE(exceptionPending());
}

#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"

ZUB_NATIVE("zub/reflect/Method", "nativeInvoke",
           "(Ljava/lang/Object;[Lzub/reflect/Wrapper;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;", methodNativeInvoke)
ZUB_NATIVE("zub/reflect/Constructor", "nativeNewInstance", "([Lzub/reflect/Wrapper;)Ljava/lang/Object;",
           constructorNativeNewInstance)
ZUB_NATIVE("zub/sys/Vm", "getPlatform", "()Ljava/lang/String;", vmGetPlatform)
ZUB_NATIVE("zub/sys/Vm", "getParameter", "(I)I", vmGetParameter)

namespace {
// Binds a native method to a function, as the native table will.
void bindNative(const char* cls, const char* name, const char* desc, NativeFunc fn) {
  // The method must be declared on `cls` with exactly this name and descriptor, or the assertion
  // fails.
  MethodRec* m = lookupMethod(startupLoadClass(cls), name, desc, false, nullptr);
  ASSERT_NE(m, nullptr);
  // Pooled methods keep their native in the pool's table at the method's slot. Others hold the
  // function pointer in `code` directly.
  if (methodFlags(m) & METHOD_POOLED)
    classPool.nativeTable[methodNativeSlot(m)] = reinterpret_cast<void*>(fn);
  else
    m->code = reinterpret_cast<const uint8_t*>(fn);
}
}  // namespace

TEST_F(ReflectTest, InvokeRunsNativeTargetsAndChecksArguments) {
  // Invoke reaches a target through its binding, so each target is bound before being looked up
  // and called.
  bindNative("zub/sys/Vm", "getPlatform", "()Ljava/lang/String;", vmGetPlatform);
  bindNative("zub/sys/Vm", "getParameter", "(I)I", vmGetParameter);
  bindNative("java/lang/Class", "getName", "()Ljava/lang/String;", classGetName);
  ObjHandle vm = reflectFor("zub.sys.Vm");
  // An empty Wrapper array serves as the argument list for calls that take no parameters.
  ObjHandle none = keep(newObjectArray(startupLoadClass("zub/reflect/Wrapper"), 0));
  ObjHandle platform = make("zub/reflect/Method");
  ASSERT_EQ(call(reflectNativeGetMethodConstructor, {vm, str("getPlatform"), str("()Ljava/lang/String;"), 0, platform, 0}),
            1u);
  // The output wrapper's type letter is set to match the return type before each call.
  ObjHandle out = wrapper();
  words(out)[1] = 'L';
  // A static target ignores the receiver.
  EXPECT_EQ(call(methodNativeInvoke, {platform, str("ignored"), none, out}), out);
  EXPECT_EQ(text(words(out)[4]), "WinCE");

  ObjHandle parameter = make("zub/reflect/Method");
  ASSERT_EQ(call(reflectNativeGetMethodConstructor, {vm, str("getParameter"), str("(I)I"), 0, parameter, 0}), 1u);
  ObjHandle one = keep(newObjectArray(startupLoadClass("zub/reflect/Wrapper"), 1));
  ObjHandle arg = wrapper();
  // The argument wrapper is stored in slot 0 before its type and value are set. The array only
  // holds the handle, so later edits are seen.
  reinterpret_cast<uint32_t*>(arrayData(words(one)))[0] = arg;
  words(arg)[1] = 'I';
  words(arg)[2] = 6;
  words(out)[1] = 'I';
  EXPECT_EQ(call(methodNativeInvoke, {parameter, 0, one, out}), out);
  EXPECT_EQ(words(out)[2], 47u);
  // Wrong count, wrong type, no arguments at all.
  EXPECT_EQ(call(methodNativeInvoke, {parameter, 0, none, out}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  words(arg)[1] = 'J';
  EXPECT_EQ(call(methodNativeInvoke, {parameter, 0, one, out}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  // A null argument array gives null without raising.
  EXPECT_EQ(call(methodNativeInvoke, {parameter, 0, 0, out}), 0u);
  EXPECT_FALSE(exceptionPending());

  // An instance target on a receiver of the right class, and of a wrong one.
  ObjHandle classReflect = reflectFor("java.lang.Class");
  ObjHandle getName = make("zub/reflect/Method");
  ASSERT_EQ(call(reflectNativeGetMethodConstructor, {classReflect, str("getName"), str("()Ljava/lang/String;"), 0, getName, 0}),
            1u);
  ObjHandle stringClass = keep(call(objectGetClass, {str("s")}));
  words(out)[1] = 'L';
  // On failure, the pending exception's class is printed with the message.
  EXPECT_EQ(call(methodNativeInvoke, {getName, stringClass, none, out}), out) << pendingClass();
  EXPECT_EQ(text(words(out)[4]), "java.lang.String");
  EXPECT_EQ(call(methodNativeInvoke, {getName, str("not a class"), none, out}), 0u);
  EXPECT_EQ(pendingClass(), "java/lang/IllegalArgumentException");
  // A null receiver for an instance method gives null quietly, unlike a wrong-class receiver.
  EXPECT_EQ(call(methodNativeInvoke, {getName, 0, none, out}), 0u);
  EXPECT_FALSE(exceptionPending());

  // An abstract target gives null.
  ObjHandle number = reflectFor("java.lang.Number");
  ObjHandle intValue = make("zub/reflect/Method");
  ASSERT_EQ(call(reflectNativeGetMethodConstructor, {number, str("intValue"), str("()I"), 0, intValue, 0}), 1u);
  // `intValue` is abstract on Number, so invoking it gives null even with a Number object as
  // receiver.
  EXPECT_EQ(call(methodNativeInvoke, {intValue, keep(newObject(startupLoadClass("java/lang/Number"))), none, out}), 0u);

  // A constructor of an abstract class makes nothing.
  ObjHandle ctor = make("zub/reflect/Constructor");
  ASSERT_EQ(call(reflectNativeGetMethodConstructor, {number, str("<init>"), str("()V"), 0, ctor, 1}), 1u);
  // Number is abstract, so no instance is made and no exception is left pending.
  EXPECT_EQ(call(constructorNativeNewInstance, {ctor, none}), 0u);
  EXPECT_FALSE(exceptionPending());
}
