"""The engine's block codec, encoder side (and a decoder to prove every block reads back).

Bit stream, most significant bit first: a literal is a 0 bit and 8 bits; a copy is a 1 bit, the
length code of L (k one bits, a zero, then L-1-2^k in k bits, L = 2 being the single bit 0), then
the source offset in w bits, w the smallest integer with 2^w >= bytes produced so far."""

BLOCK = 65536
CHAIN_LIMIT = 48


class _Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, count):
        for i in range(count - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                self.acc = 0
                self.n = 0

    def data(self):
        if self.n:
            return bytes(self.out) + bytes([self.acc << (8 - self.n)])
        return bytes(self.out)


def _width(produced):
    w = 0
    while (1 << w) < produced:
        w += 1
    return w


def _put_length(bits, length):
    v = length - 1
    k = v.bit_length() - 1
    for _ in range(k):
        bits.put(1, 1)
    bits.put(0, 1)
    if k:
        bits.put(v - (1 << k), k)


def encode(src):
    """Encoded block, or None when encoding would not make it smaller."""
    n = len(src)
    assert n <= BLOCK
    bits = _Bits()
    heads = {}
    run_end = {}
    pos = 0

    def enter(p):
        if p + 1 >= n:
            return
        pair = src[p] << 8 | src[p + 1]
        # A run of one byte value keeps only its start, so copies from it can double in length.
        if src[p] == src[p + 1] and run_end.get(pair) == p - 1:
            run_end[pair] = p
            return
        heads.setdefault(pair, []).append(p)
        run_end[pair] = p

    while pos < n:
        best_len, best_off = 0, 0
        if pos + 1 < n:
            chain = heads.get(src[pos] << 8 | src[pos + 1], [])
            for c in reversed(chain[-CHAIN_LIMIT:]):
                limit = min(pos - c, n - pos)
                if limit < 2:
                    continue
                length = 2
                while length < limit and src[pos + length] == src[c + length]:
                    length += 1
                if length > best_len:
                    best_len, best_off = length, c
                    if length == limit:
                        break
        if best_len >= 2:
            bits.put(1, 1)
            _put_length(bits, best_len)
            bits.put(best_off, _width(pos))
            for p in range(pos, pos + best_len):
                enter(p)
            pos += best_len
        else:
            bits.put(0, 1)
            bits.put(src[pos], 8)
            enter(pos)
            pos += 1
        if len(bits.out) >= n:
            return None
    data = bits.data()
    return data if len(data) < n else None


def decode(stream, n):
    out = bytearray()
    bitpos = 0

    def get(count):
        nonlocal bitpos
        v = 0
        for _ in range(count):
            byte = stream[bitpos >> 3]
            v = (v << 1) | ((byte >> (7 - (bitpos & 7))) & 1)
            bitpos += 1
        return v

    while len(out) < n:
        if get(1) == 0:
            out.append(get(8))
        else:
            k = 0
            while get(1):
                k += 1
            length = 2 if k == 0 else (1 << k) + get(k) + 1
            off = get(_width(len(out)))
            assert off + length <= len(out)
            out += out[off:off + length]
    return bytes(out)


def pack_blocks(data):
    """The block sequence: per block plain length, stored length (both 16-bit, 0 = 65536), bytes."""
    out = bytearray()
    for start in range(0, len(data), BLOCK):
        block = data[start:start + BLOCK]
        enc = encode(block)
        if enc is not None:
            assert decode(enc, len(block)) == block
        stored = enc if enc is not None else block
        out += (len(block) & 0xFFFF).to_bytes(2, "little") + (len(stored) & 0xFFFF).to_bytes(2, "little")
        out += stored
    return bytes(out)
