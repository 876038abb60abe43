"""Writer of the game's own .MJPG pictures: a JPEG colour stream in blocks plus a packed alpha plane."""
import io
import struct

from PIL import Image

from .blockcodec import pack_blocks

HEADER = 40
ALPHA_8BIT = 3


def mjpg_bytes(img, quality=90, subsampling=0, hidden=(0, 0, 0)):
    """img: RGBA. The colour stream is JPEG (YCbCr), split into a packed head and an unchanged tail;
    the alpha plane is one byte a pixel, packed in blocks. Colour under fully transparent pixels is
    made flat (black unless told): it is never seen and flat areas cost the JPEG stream almost nothing."""
    rgba = img.convert("RGBA")
    alpha = rgba.getchannel("A")
    colour = Image.composite(rgba.convert("RGB"), Image.new("RGB", rgba.size, hidden),
                             alpha.point(lambda a: 255 if a else 0))
    buf = io.BytesIO()
    colour.save(buf, "JPEG", quality=quality, subsampling=subsampling, optimize=False)
    jpeg = buf.getvalue()
    # The head (markers and tables) repeats little and goes through the codec; the entropy-coded
    # rest gains nothing from it and is stored as the unchanged tail.
    head_len = min(len(jpeg), 1024)
    packed = pack_blocks(jpeg[:head_len])
    colour = packed + jpeg[head_len:]
    alpha = pack_blocks(alpha.tobytes())
    colour_off = HEADER
    alpha_off = colour_off + len(colour)
    header = b"MJPG\0\0\0\0" + struct.pack("<8i", colour_off, len(colour), len(packed), head_len,
                                           alpha_off, len(alpha), rgba.width * rgba.height, ALPHA_8BIT)
    assert len(header) == HEADER
    return header + colour + alpha
