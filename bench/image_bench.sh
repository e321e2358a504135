#!/usr/bin/env bash
# Decode throughput (MPixel/s) of a 4000x3000 JPEG and PNG: zub's decoders
# (build/bin/image_bench) against djpeg and Pillow on the same files in the
# same run.   bench/image_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" - "$dir" <<'PY'
import sys, random
from PIL import Image, ImageDraw
d = sys.argv[1]
im = Image.new("RGB", (4000, 3000))
draw = ImageDraw.Draw(im)
random.seed(1)
for _ in range(3000):  # shapes with edges and gradients: a photo-like mix of flat and busy areas
    x, y = random.randrange(4000), random.randrange(3000)
    draw.ellipse([x, y, x + random.randrange(20, 400), y + random.randrange(20, 300)],
                 fill=(random.randrange(256), random.randrange(256), random.randrange(256)))
noise = Image.effect_noise((4000, 3000), 40).convert("RGB")
im = Image.blend(im, noise, 0.25)
im.save(d + "/big.jpg", quality=90)
im.save(d + "/big.png", compress_level=6)
PY
best() { # best wall time of three runs of a command, in seconds
  local b=999
  for _ in 1 2 3; do
    local s e
    s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
    b=$(echo "$e - $s" | bc -l | awk -v b="$b" '{ print ($1 < b) ? $1 : b }')
  done
  echo "$b"
}
pillow() { "$py" -c "
import sys, time
from PIL import Image
best = 1e9
for _ in range(3):
    t = time.perf_counter(); im = Image.open(sys.argv[1]); im.load(); best = min(best, time.perf_counter() - t)
print(best)" "$1"; }
mp=12.0
for kind in jpg png; do
  z=$("${IMAGE_BENCH:-$build/bin/image_bench}" "$dir/big.$kind" 3 | awk '{ print $4 }')
  p=$(pillow "$dir/big.$kind")
  line="$kind: zub $z MPixel/s, Pillow $(echo "$mp / $p" | bc -l | xargs printf '%.1f') MPixel/s (zub/Pillow $(echo "$z / ($mp / $p)" | bc -l | xargs printf '%.2f'))"
  if [ "$kind" = jpg ] && command -v djpeg >/dev/null; then
    t=$(best djpeg -outfile /dev/null "$dir/big.jpg")
    line="$line, djpeg $(echo "$mp / $t" | bc -l | xargs printf '%.1f') MPixel/s (zub/djpeg $(echo "$z / ($mp / $t)" | bc -l | xargs printf '%.2f'))"
  fi
  echo "$line"
done
