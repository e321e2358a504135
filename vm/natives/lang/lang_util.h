// Helpers shared by the java/lang, zub/sys and zub/reflect natives: texts
// between String objects and wide strings, instance checks against classes
// named by the class library, and word access to objects.
#pragma once
#include <vector>
#include <cstdint>

#include "platform/types.h"
#include "vm/classes/class_model.h"

// The characters of a String (null: empty text). When `maxChars` is not
// negative and the text is longer, false is returned and nothing copied:
// callers refuse texts that do not fit their limits rather than cut them.
bool langStringToWide(ObjHandle s, WString* out, int32_t maxChars = -1);
// A new String with the text; 0 when memory runs out.
ObjHandle langNewString(const WString& text);
// A new String[] of the texts in order; 0 (an exception pending) when memory runs out.
ObjHandle langStringArray(const std::vector<WString>& texts);
// A new String from ASCII text; 0 when memory runs out.
ObjHandle langNewAsciiString(const char* text);
// The class of that internal name (loaded if needed, nothing raised), or null.
ClassRec* langClassNamed(const char* name);
// Whether h is a non-null instance (not an array) of the named class or a subclass.
bool langIsInstanceOf(ObjHandle h, const char* className);
// Whether h is a non-null instance of cls or a subclass.
bool langIsInstanceOfClass(ObjHandle h, ClassRec* cls);
// Whether h is a non-null array.
bool langIsArray(ObjHandle h);
