"""Writes a file's bytes as the block sequence the generator's encoder makes (pwgen/blockcodec.py),
so that tests can read it back with the engine's decoder.

Usage: python3 tools/datagen/encode_blocks.py IN OUT"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pwgen.blockcodec import pack_blocks  # noqa: E402  (the path is set just above)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    with open(argv[2], "wb") as f:
        f.write(pack_blocks(data))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
