"""Usage: make_pictures.py FOLDER. Has ImageMagick store the test's pattern in each kind of PNG."""

import subprocess
import sys
from pathlib import Path

WIDTH, HEIGHT = 13, 11
KINDS = {
    "gray": "-channel R -separate -define png:color-type=0 png:",
    "palette": "png8:",
    "deep": "png48:",
    "interlaced": "-interlace PNG png24:",
    "translucent": "-alpha set -channel A -evaluate set 40% png32:",
}

if __name__ == "__main__":
    folder = Path(sys.argv[1])
    pattern = bytes(v for y in range(HEIGHT) for x in range(WIDTH) for v in (x * 19, y * 23, x * y))
    for name, options in KINDS.items():
        command = f"convert -size {WIDTH}x{HEIGHT} -depth 8 rgb:- -strip {options}{name}.png"
        subprocess.run(command.split(), input=pattern, cwd=folder, check=True)
    whole = (folder / "interlaced.png").read_bytes()
    (folder / "cut_short.png").write_bytes(whole[: len(whole) // 2])
