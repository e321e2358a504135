#!/usr/bin/env bash
# The compiled class library holds no dynamic constants (the VM has no invokedynamic), and its
# native methods are exactly those listed in classlib/natives.txt, with the same static-ness.
set -u
build="$1"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
classes="$build/classlib/classes"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -d "$classes/java/lang" ] || { echo "FAIL: no compiled class library in $classes"; exit 1; }
python3 "$src/tools/classlib/classfiles.py" check-indy "$classes" || exit 1
# The list holds exactly the declared natives, each static marker in step with the declaration.
python3 "$src/tools/classlib/classfiles.py" natives "$classes" > "$tmp/natives.got"
diff <(grep -v '^#' "$src/classlib/natives.txt" | grep -v '^$' | sort) "$tmp/natives.got" ||
  { echo "FAIL: classlib/natives.txt differs from the declared natives"; exit 1; }
# Everything start-up looks up is there.
for c in java/lang/Object java/lang/String zub/reflect/WeakReference zub/util/WeakSet java/lang/OutOfMemoryError \
         zub/fx/SoundClip zub/ui/mApp zub/ui/Control zub/ui/Welcome; do
  [ -f "$classes/$c.class" ] || { echo "FAIL: missing $c"; exit 1; }
done
# Fields the VM reads by position: the leading instance fields each class declares (the
# superclass's words come first; long and double take two words).
expected="$tmp/fields.expected"
cat > "$expected" <<'LIST'
java/lang/String value:[C
java/lang/Throwable detailMessage:Ljava/lang/String; stackTraceText:Ljava/lang/String;
zub/reflect/WeakReference referent:Ljava/lang/Object;
zub/util/WeakSet storage:[Ljava/lang/Object; count:I
java/lang/Class classRecord:I typeText:Ljava/lang/String; loader:Ljava/lang/ClassLoader;
java/lang/ClassLoader nextLoader:Ljava/lang/ClassLoader;
zub/reflect/Reflect classRecord:I type:Ljava/lang/String; reflectedClass:Ljava/lang/Class;
zub/reflect/Field fieldRecord:I typeLetter:I descriptor:Ljava/lang/String; modifiers:I declaringClass:Ljava/lang/Class; reflect:Lzub/reflect/Reflect; name:Ljava/lang/String;
zub/reflect/MethodConstructor methodRecord:I classRecord:I returnLetter:I descriptor:Ljava/lang/String; modifiers:I declaringClass:Ljava/lang/Class; reflect:Lzub/reflect/Reflect; name:Ljava/lang/String;
zub/reflect/Wrapper type:I intValue:I floatValue:F objectValue:Ljava/lang/Object; unused:I longValue:J doubleValue:D
zub/sys/Long value:J
zub/sys/Double value:D decimalPlaces:I
zub/sys/Time year:I month:I day:I hour:I minute:I second:I millis:I dayOfWeek:I
zub/sys/Coroutine context:I runnable:Ljava/lang/Object; runMethod:Lzub/reflect/Method; target:Ljava/lang/Object; targetData:Ljava/lang/Object; flags:I lastYield:I
zub/ui/Control x:I y:I width:I height:I next:Lzub/ui/Control; children:Lzub/ui/Control; modifiers:I DoPaintMethod:Ljava/lang/Object; MyClass:Ljava/lang/Object;
zub/fx/SoundClip data:[B playStatus:I fixedData:I
zub/util/ByteArray data:[B length:I
zub/util/IntArray data:[I length:I growSize:I
zub/math/MPN words:[I length:I
zub/math/BigInteger ival:I words:[I
zub/io/FileBase name:Ljava/lang/String;
zub/util/Errorable error:Ljava/lang/String;
LIST
python3 "$src/tools/classlib/classfiles.py" fields-of "$classes" $(cut -d' ' -f1 "$expected") > "$tmp/fields.got"
# Each class must begin with the expected fields (it may declare more after them).
while read -r cls want; do
  got="$(grep "^$cls " "$tmp/fields.got" | cut -d' ' -f2-)"
  case "$got" in
    "$want" | "$want "*) ;;
    *) echo "FAIL: fields of $cls: '$got', expected '$want' first"; exit 1 ;;
  esac
done < "$expected"
# A string is its character array and nothing else: its length is the array's length.
[ "$(grep '^java/lang/String ' "$tmp/fields.got")" = "java/lang/String value:[C" ] ||
  { echo "FAIL: java/lang/String must have exactly one instance field, its char[]"; exit 1; }
echo "class library checks passed"
