// zub/sys/Double and zub/sys/Long natives: formatting and lenient reading of
// the wrapped value, classification and special values of doubles, and
// matrixFunction, which runs bytecode functions over rows of parameters.
#include <cmath>
#include <vector>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/lang_natives.h"

// While this stays null, nativeCallBytecode raises InternalError instead of calling.
BytecodeCaller nativeBytecodeCaller = nullptr;

// The answer is true only when a caller is installed, the caller reports success and no exception
// is pending after it returns. A bytecode method that throws therefore counts as a failure even
// when the call itself completed.
bool nativeCallBytecode(MethodRec* method, const Var* args, int argSlots, Var* result) {
  if (!nativeBytecodeCaller) {
    throwByName("java/lang/InternalError", "bytecode calls are not available");
    return false;
  }
  if (!nativeBytecodeCaller(method, args, argSlots, result)) return false;
  return !exceptionPending();
}

// Words of the wrapped value in zub/sys/Double and zub/sys/Long (field slots
// 0-1: words 1 and 2, low word first).
static double doubleValue(ObjHandle obj) {
  uint32_t* o = handleToPointer(obj);
  return langWordsToDouble(o[1], o[2]);
}
static void setDoubleValue(ObjHandle obj, double v) {
  uint32_t* o = handleToPointer(obj);
  langDoubleToWords(v, &o[1], &o[2]);
}

// The characters of a string argument copied out (the copy survives the
// allocations that follow); empty for null.
static std::u16string stringArgChars(ObjHandle s) {
  if (!s || !isHandle(s)) return std::u16string();
  const char16_t* c = stringChars(s);
  // A null character pointer also yields empty text rather than a read.
  return c ? std::u16string(c, size_t(stringLength(s))) : std::u16string();
}

ZUB_NATIVE("zub/sys/Double", "toString", "(III)Ljava/lang/String;", doubleToStringFormatted)
Var* doubleToStringFormatted(Var* result, Var* args) {
  // args[0] is this. args[1] to args[3] are the width, the decimals and the option bits, passed
  // unchanged to doubleToText.
  std::string text = doubleToText(doubleValue(args[0]), int32_t(args[1]), int32_t(args[2]), int32_t(args[3]));
  result[0] = langStringFromAscii(text);
  return result;
}

ZUB_NATIVE("zub/sys/Double", "fromString", "(Ljava/lang/String;)V", doubleFromString)
Var* doubleFromString(Var* result, Var* args) {
  // args[1] is the text. A null or non-handle argument reads as empty text, and the lenient value
  // of that is stored in this.
  std::u16string text = stringArgChars(args[1]);
  setDoubleValue(args[0], lenientParseDouble(text.data(), int32_t(text.size())));
  // Void method: the result slot only needs clearing.
  result[0] = 0;
  return result;
}

// Classes of doubles for is / setSpecial.
enum { D_NEGATIVE = 1, D_POSITIVE, D_ZERO, D_POSITIVE_INFINITY, D_NEGATIVE_INFINITY, D_INFINITY, D_NAN, D_VALID };

ZUB_NATIVE("zub/sys/Double", "is", "(I)Z", doubleIs)
Var* doubleIs(Var* result, Var* args) {
  double v = doubleValue(args[0]);
  bool r = false;
  // Selectors outside the enum answer false. NaN compares false with 0, so it is neither negative,
  // positive nor zero, and D_VALID excludes both infinities and NaN.
  switch (int32_t(args[1])) {
    case D_NEGATIVE: r = v < 0; break;
    case D_POSITIVE: r = v > 0; break;
    case D_ZERO: r = v == 0; break;
    case D_POSITIVE_INFINITY: r = std::isinf(v) && v > 0; break;
    case D_NEGATIVE_INFINITY: r = std::isinf(v) && v < 0; break;
    case D_INFINITY: r = std::isinf(v); break;
    case D_NAN: r = std::isnan(v); break;
    case D_VALID: r = std::isfinite(v); break;
    default: break;
  }
  result[0] = r ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Double", "setSpecial", "(I)Lzub/sys/Double;", doubleSetSpecial)
Var* doubleSetSpecial(Var* result, Var* args) {
  // D_ZERO, D_VALID and unknown selectors leave 0.0, and D_INFINITY gives positive infinity like
  // D_POSITIVE_INFINITY.
  double v = 0.0;
  switch (int32_t(args[1])) {
    case D_NEGATIVE: v = -1.0; break;
    case D_POSITIVE: v = 1.0; break;
    case D_POSITIVE_INFINITY:
    case D_INFINITY: v = HUGE_VAL; break;
    case D_NEGATIVE_INFINITY: v = -HUGE_VAL; break;
    // A NaN assembled from its low and high words.
    case D_NAN: v = langWordsToDouble(0, 0x7FF80000u); break;
    default: break;
  }
  setDoubleValue(args[0], v);
  // Returns this, so calls can be chained.
  result[0] = args[0];
  return result;
}

// Field words of zub/sys/MathFunctionData.
enum {
  MFD_PARAMETERS = 1,   // doubleArrayOfParameters
  MFD_START = 2,        // parameterStartIndex
  MFD_COUNT = 3,        // parameterCount
  MFD_RESULT = 4,       // result (words 4-5)
  MFD_ROW = 6,          // rowIndex
  MFD_COLUMN = 7,       // colIndex
};

ZUB_NATIVE("zub/sys/Double", "matrixFunction", "([DIII[Lzub/sys/MathFunction;[DI)V", doubleMatrixFunction)
Var* doubleMatrixFunction(Var* result, Var* args) {
  // Void method: the slot is cleared first, so every early return hands back 0.
  result[0] = 0;
  // There is no receiver. The args are parameters, start, rows, count per row, functions, results
  // and resultStart, in that order.
  ObjHandle parameters = args[0], functions = args[4], results = args[5];
  int32_t start = int32_t(args[1]), rows = int32_t(args[2]), count = int32_t(args[3]);
  int32_t resultStart = int32_t(args[6]);
  uint32_t* p = langArray(parameters, TYPE_DOUBLE);
  uint32_t* f = langArray(functions);
  uint32_t* r = langArray(results, TYPE_DOUBLE);
  // Besides null arrays, a function array whose element type code is neither object nor array is
  // refused as if it were null.
  if (!p || !f || !r || (f[1] != TYPE_OBJECT && f[1] != TYPE_ARRAY)) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  // functionCount is the number of result columns per row. Example: start 2, rows 3 and count 4
  // need 2 + 12 = 14 parameter elements, and resultStart 1 with 2 functions needs 1 + 6 = 7 result
  // elements.
  int32_t functionCount = arrayLength(f);
  // Bounds in 64 bits: rows x count cannot wrap into an acceptable value.
  if (start < 0 || resultStart < 0 || rows < 0 || count < 0 ||
      int64_t(start) + int64_t(rows) * count > arrayLength(p) ||
      int64_t(resultStart) + int64_t(rows) * functionCount > arrayLength(r)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  // Every function's doFunction is resolved before any is called. A null entry or a missing method
  // therefore fails before any row is computed or any result is written.
  std::vector<MethodRec*> methods(size_t(functionCount), nullptr);
  for (int32_t k = 0; k < functionCount; k++) {
    ObjHandle fn = ObjHandle(langInts(handleToPointer(functions))[k]);
    if (fn == 0 || !isHandle(fn)) {
      langThrow("java/lang/NullPointerException");
      return result;
    }
    ClassRec* declaring = nullptr;
    methods[size_t(k)] = lookupMethod(classOf(handleToPointer(fn)), "doFunction", "(Lzub/sys/MathFunctionData;)V",
                                      true, &declaring);
    if (!methods[size_t(k)]) {
      throwByName("java/lang/NoSuchMethodError", "doFunction");
      return result;
    }
  }
  // Empty work returns only after the arguments were validated, so bad arguments still throw with
  // zero rows.
  if (rows == 0 || functionCount == 0) return result;
  ClassRec* dataClass = loadClassOrThrow("zub/sys/MathFunctionData");
  if (!dataClass) return result;
  // Every exit from here on releases back to this depth, which drops all the references pushed
  // after it.
  uint32_t depth = nativeStackDepth();
  // The three arrays, and then the data object, stay referenced across newObject and the bytecode
  // calls.
  if (pushNativeRef(parameters) != 0 || pushNativeRef(functions) != 0 || pushNativeRef(results) != 0) {
    releaseNativeRefs(depth);
    return result;
  }
  ObjHandle data = newObject(dataClass);
  if (!data || pushNativeRef(data) != 0) {
    releaseNativeRefs(depth);
    return result;
  }
  uint32_t* d = handleToPointer(data);
  // Parameters, start and count are set once. The row, the column and the start then change as the
  // loops run.
  d[MFD_PARAMETERS] = parameters;
  d[MFD_START] = uint32_t(start);
  d[MFD_COUNT] = uint32_t(count);
  // A row's results are buffered and written only after all its functions have run. A failing call
  // leaves that row's slots untouched, while earlier rows stay written.
  std::vector<double> rowResults(static_cast<size_t>(functionCount), 0.0);
  for (int32_t row = 0; row < rows; row++) {
    // Object addresses are re-read through their handles at each use rather than kept across
    // calls.
    handleToPointer(data)[MFD_ROW] = uint32_t(row);
    for (int32_t k = 0; k < functionCount; k++) {
      handleToPointer(data)[MFD_COLUMN] = uint32_t(k);
      // The receiver is the function object itself, followed by the shared data object, so two
      // argument slots are passed.
      Var callArgs[2] = {Var(langInts(handleToPointer(functions))[k]), data};
      if (!nativeCallBytecode(methods[size_t(k)], callArgs, 2, nullptr)) {
        releaseNativeRefs(depth);
        return result;
      }
      uint32_t* dd = handleToPointer(data);
      // Whatever the result words hold after the call is taken. If a function wrote nothing there,
      // this is the previous function's value.
      rowResults[size_t(k)] = langWordsToDouble(dd[MFD_RESULT], dd[MFD_RESULT + 1]);
    }
    uint32_t* ra = handleToPointer(results);
    for (int32_t k = 0; k < functionCount; k++) {
      // The element index is resultStart + row × functionCount + k, with two words per double.
      // Example: resultStart 0, 2 functions, row 1 and k 1 give element 3, which is words 6 and 7.
      uint32_t* slot = reinterpret_cast<uint32_t*>(arrayData(ra)) + 2 * (int64_t(resultStart) + int64_t(row) * functionCount + k);
      langDoubleToWords(rowResults[size_t(k)], &slot[0], &slot[1]);
    }
    // Moves the parameter window on by one row. Example: start 2 and count 4 put row 0 at 2 and
    // row 1 at 6.
    handleToPointer(data)[MFD_START] += uint32_t(count);
  }
  releaseNativeRefs(depth);
  return result;
}

ZUB_NATIVE("zub/sys/Long", "toString", "(II)Ljava/lang/String;", longToStringFormatted)
Var* longToStringFormatted(Var* result, Var* args) {
  uint32_t* o = handleToPointer(args[0]);
  // Reassembles the long from words 1 and 2, low word first.
  int64_t v = int64_t(uint64_t(o[1]) | (uint64_t(o[2]) << 32));
  result[0] = langStringFromAscii(longToText(v, int32_t(args[1]), int32_t(args[2])));
  return result;
}

ZUB_NATIVE("zub/sys/Long", "fromString", "(Ljava/lang/String;)V", longFromString)
Var* longFromString(Var* result, Var* args) {
  std::u16string text = stringArgChars(args[1]);
  uint64_t v = uint64_t(lenientParseLong(text.data(), int32_t(text.size())));
  uint32_t* o = handleToPointer(args[0]);
  // Stored back split into its low and high words.
  o[1] = uint32_t(v);
  o[2] = uint32_t(v >> 32);
  result[0] = 0;
  return result;
}
