#!/usr/bin/env bash
# The compiled class library holds no dynamic constants (the VM has no invokedynamic), and its
# native methods are exactly those listed in classlib/natives.txt, with the same static-ness.
set -u
build="$1"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
classes="$build/classlib/classes"
[ -d "$classes/java/lang" ] || { echo "FAIL: no compiled class library in $classes"; exit 1; }
python3 "$src/tools/classlib/classfiles.py" check-indy "$classes" || exit 1
python3 "$src/tools/classlib/classfiles.py" check-natives "$classes" "$src/classlib/natives.txt" || exit 1
# The list keeps each static marker in step with the declaration.
diff <(python3 "$src/tools/classlib/classfiles.py" natives "$classes") \
     <(grep -v '^#' "$src/classlib/natives.txt" | grep -v '^$' | sort) || { echo "FAIL: static markers differ"; exit 1; }
# Everything start-up looks up is there.
for c in java/lang/Object java/lang/String zub/reflect/WeakReference zub/util/WeakSet java/lang/OutOfMemoryError \
         zub/fx/SoundClip zub/ui/mApp zub/ui/Control zub/ui/Welcome; do
  [ -f "$classes/$c.class" ] || { echo "FAIL: missing $c"; exit 1; }
done
# Fields the VM reads by position: the leading instance fields each class declares (the
# superclass's words come first; long and double take two words).
fields() { python3 "$src/tools/classlib/classfiles.py" fields "$classes" "$1" | head -n "$2" | tr '\n' ' '; }
expect_fields() {
  local got
  got="$(fields "$1" "$2")"
  [ "$got" = "$3" ] || { echo "FAIL: fields of $1: '$got', expected '$3'"; exit 1; }
}
expect_fields java/lang/String 9 "value:[C "
expect_fields java/lang/Throwable 2 "detailMessage:Ljava/lang/String; stackTraceText:Ljava/lang/String; "
expect_fields zub/reflect/WeakReference 1 "referent:Ljava/lang/Object; "
expect_fields zub/util/WeakSet 9 "storage:[Ljava/lang/Object; count:I "
expect_fields java/lang/Class 3 "classRecord:I typeText:Ljava/lang/String; loader:Ljava/lang/ClassLoader; "
expect_fields java/lang/ClassLoader 1 "nextLoader:Ljava/lang/ClassLoader; "
expect_fields zub/reflect/Reflect 3 "classRecord:I type:Ljava/lang/String; reflectedClass:Ljava/lang/Class; "
expect_fields zub/reflect/Field 7 "fieldRecord:I typeLetter:I descriptor:Ljava/lang/String; modifiers:I declaringClass:Ljava/lang/Class; reflect:Lzub/reflect/Reflect; name:Ljava/lang/String; "
expect_fields zub/reflect/MethodConstructor 8 "methodRecord:I classRecord:I returnLetter:I descriptor:Ljava/lang/String; modifiers:I declaringClass:Ljava/lang/Class; reflect:Lzub/reflect/Reflect; name:Ljava/lang/String; "
expect_fields zub/reflect/Wrapper 7 "type:I intValue:I floatValue:F objectValue:Ljava/lang/Object; unused:I longValue:J doubleValue:D "
expect_fields zub/sys/Long 1 "value:J "
expect_fields zub/sys/Double 2 "value:D decimalPlaces:I "
expect_fields zub/sys/Time 8 "year:I month:I day:I hour:I minute:I second:I millis:I dayOfWeek:I "
expect_fields zub/sys/Coroutine 7 "context:I runnable:Ljava/lang/Object; runMethod:Lzub/reflect/Method; target:Ljava/lang/Object; targetData:Ljava/lang/Object; flags:I lastYield:I "
expect_fields zub/ui/Control 4 "x:I y:I width:I height:I "
expect_fields zub/fx/SoundClip 3 "data:[B playStatus:I fixedData:I "
expect_fields zub/util/ByteArray 2 "data:[B length:I "
expect_fields zub/util/IntArray 3 "data:[I length:I growSize:I "
echo "class library checks passed"
