"""Layouts from the readable text maps in layouts.txt, written in the game's layout file format."""
import os
import struct

GRID_W, GRID_H = 20, 10          # every layout file: inner 18 x 8 plus an empty ring
MAX_TILES = 144


def parse_maps(path):
    maps = []
    name, rows = None, []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") and name is None and not rows:
                continue
            if line.startswith("= "):
                if name:
                    maps.append((name, rows))
                name, rows = line[2:].strip(), []
            elif line.strip() and name:
                rows.append(line.strip())
    if name:
        maps.append((name, rows))
    return maps


def to_grid(name, rows):
    """Centres a map in the full grid and checks the rules every layout keeps."""
    width = max(len(r) for r in rows)
    if width > GRID_W or len(rows) > GRID_H:
        raise ValueError("%s: map too large" % name)
    rows = [r.ljust(width, ".") for r in rows]
    left = (GRID_W - width) // 2
    top = (GRID_H - len(rows)) // 2
    grid = [[0] * GRID_W for _ in range(GRID_H)]
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            grid[top + y][left + x] = 1 if c == "#" else 0
    count = sum(map(sum, grid))
    if count % 4 or count > MAX_TILES or count == 0:
        raise ValueError("%s: %d tiles is not a multiple of 4 up to %d" % (name, count, MAX_TILES))
    ring = grid[0] + grid[-1] + [row[0] for row in grid] + [row[-1] for row in grid]
    if any(ring):
        raise ValueError("%s: the outer ring must stay empty" % name)
    if len(name) > 32 or not name.isascii():
        raise ValueError("%s: names are ASCII, at most 32 characters" % name)
    return grid, count


def layout_bytes(grid):
    return struct.pack("<ii", GRID_W, GRID_H) + bytes(c for row in grid for c in row)


def build_layouts(out, here):
    """Returns [(name, file name, grid, tile count)] in the order of the layout list."""
    result = []
    for i, (name, rows) in enumerate(parse_maps(os.path.join(here, "layouts.txt"))):
        grid, count = to_grid(name, rows)
        rel = "layout/L%02d.lay" % i
        out.write_bytes(rel, layout_bytes(grid))
        result.append((name, rel, grid, count))
    if len(result) < 12 or len(result) % 3:
        raise ValueError("the setup screen shows three layouts a page: need 12 or more, a multiple of 3")
    return result
