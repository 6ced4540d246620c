"""The pointing hand over the maker's logo, drawn pixel by pixel: 1-bit art does not scale.

X = black, . = white, blank = transparent. The index finger's tip is the hot spot.
"""
HOT_SPOT = (4, 0)
SIZE = 32

ART = """
    XX
   X..X
   X..X
   X..X
   X..X
   X..XXX
   X..X..XXX
   X..X..X..XXX
   X..X..X..X..X
XX X..X..X..X..X
X.XX..X..X..X..X
X..X...........X
X...X..........X
 X.............X
  X............X
  X...........X
   X..........X
   X.........X
    X........X
    X........X
    XXXXXXXXXX
    X........X
    XXXXXXXXXX
"""


def draw():
    rows = ART.strip("\n").split("\n")
    pixels = []
    for y in range(SIZE):
        line = rows[y] if y < len(rows) else ""
        for x in range(SIZE):
            ch = line[x] if x < len(line) else " "
            pixels.append({"X": (0, 0, 0, 255), ".": (255, 255, 255, 255)}.get(ch, (0, 0, 0, 0)))
    return pixels
