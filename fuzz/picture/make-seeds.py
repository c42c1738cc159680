#!/usr/bin/env python3
"""Writes the generated seeds of corpus/: pictures cut short, pictures whose
size is at or past the decoder's caps (4096 x 4096), and progressive ones of
100 and 110 scans (the cap is 100). Needs cjpeg (libjpeg-turbo-progs), which
stops at 100 scans: the 110 are made by repeating the last scan. Run it from
this folder."""
import os
import struct
import subprocess
import tempfile


def segments(b):
    """(start, end, marker) of each marker segment, a scan with its data."""
    out, i = [], 2
    while i < len(b):
        m = b[i + 1]
        if m == 0xD9:
            out.append((i, i + 2, m))
            break
        j = i + 2 + struct.unpack('>H', b[i + 2:i + 4])[0]
        if m == 0xDA:
            while not (b[j] == 0xFF and b[j + 1] != 0 and not 0xD0 <= b[j + 1] <= 0xD7):
                j += 1
        out.append((i, j, m))
        i = j
    return out


def resized(b, width, height):
    for start, _, m in segments(b):
        if m in (0xC0, 0xC2):
            return b[:start + 5] + struct.pack('>HH', height, width) + b[start + 9:]
    raise ValueError('no frame header')


with tempfile.TemporaryDirectory() as tmp:
    w, h = 32, 24
    pixels = bytes(v for y in range(h) for x in range(w)
                   for v in (x * 255 // (w - 1), y * 255 // (h - 1), (x * y) % 256))
    with open(os.path.join(tmp, 'in.ppm'), 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (w, h) + pixels)
    # One scan of all DC, then one AC coefficient of one component a scan.
    scans = ['0,1,2: 0 0 0 0;'] + ['%d: %d %d 0 0;' % (c, k, k) for c in range(3)
                                   for k in range(1, 64)]
    with open(os.path.join(tmp, 'scans'), 'w') as f:
        f.write('\n'.join(scans[:100]) + '\n')

    def cjpeg(*args):
        return subprocess.run(['cjpeg', '-quality', '90', *args, os.path.join(tmp, 'in.ppm')],
                              check=True, capture_output=True).stdout

    base = cjpeg()
    many = cjpeg('-scans', os.path.join(tmp, 'scans'))

sos = [s for s in segments(many) if s[2] == 0xDA]
end = segments(many)[-1][0]
seeds = {
    'many-scans-100': many,
    'many-scans-110': many[:end] + many[sos[-1][0]:sos[-1][1]] * 10 + many[end:],
    'oversized-4096x4096-cap': resized(base, 4096, 4096),
    'oversized-4097-wide': resized(base, 4097, 24),
    'oversized-4097-high': resized(base, 32, 4097),
    'oversized-65535': resized(base, 65535, 65535),
    'truncated-header': base[:150],
    'truncated-scan': base[:len(base) * 2 // 3],
    'truncated-progressive': many[:len(many) // 2],
}
for name, data in seeds.items():
    with open(os.path.join('corpus', name), 'wb') as f:
        f.write(data)
