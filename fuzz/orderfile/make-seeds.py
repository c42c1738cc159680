#!/usr/bin/env python3
"""Writes the generated seeds of corpus/ (the hand-made ones stay as they are):
every signature, card numbers, and many noted lines under an older signature.
Items are those of FuzzCatalog.h: 10001-00, 10002-00, 10003-00 are sold,
09000-00 is not. Run it from this folder."""
import struct

BEAKER, FROG, PIPETTES, RETIRED = 1000100, 1000200, 1000300, 900000
STAMP = 7  # the catalog stamp the fuzz targets give

SIGNATURES = {  # seed name: signature; the last two are the current version
    'v1-00': 'QUELM v1.00', 'v2-00': 'QUELM v2.00', 'v1999': 'QUELM v1999',
    'v1999-vexa': 'QUELM+v1999', 'v2000': 'QUELM v2000', 'v2000-vexa': 'QUELM+v2000',
    'v2001': 'QUELM v2001', 'v2001-vexa': 'QUELM+v2001',
}


def u32(v):
    return struct.pack('>I', v & 0xFFFFFFFF)


def string(text):
    return u32(len(text)) + text.encode('cp1252')


def field(text, width):
    data = text.encode('cp1252')[:width]
    return data + b'\0' * (width + 1 - len(data))


def block(count, subtotal=0, notes=False, card=None):
    """The 504-byte information block; card is (groups, (month, year), type, name)."""
    groups, expiry, card_type, name = card or (('',) * 4, ('', ''), 0, '')
    b = u32(5500) + u32(subtotal) + u32(count) + bytes([1, 0, int(notes)])
    b += field('Lincoln High', 35) + field('Ms. Rivera', 35) + field('12 Elm Street', 35)
    b += field('', 35) * 2 + field('Springfield', 17) + field('IL', 2) + field('62704', 10)
    b += field('217', 3) + field('555-0100', 15) + field('PO-4471', 17)
    b += field('District 186', 35) + field('', 35) * 3 + field('Springfield', 17)
    b += field('IL', 2) + field('62701', 10)
    b += b''.join(field(g, 4) for g in groups) + field(expiry[0], 2) + field(expiry[1], 2)
    b += bytes([card_type]) + field(name, 35)
    assert len(b) == 504, len(b)
    return b


def line(number, quantity, price, note=False, delivery=0):
    return (struct.pack('>I', number)[1:] + bytes([int(note)]) +
            struct.pack('>iii', quantity, delivery, price))


def order(signature, lines, notes_text=None, card=None):
    """lines: (number, quantity, price, note or None, delivery)."""
    version_2000 = signature[6:] in ('v2000', 'v2001')
    out = signature.encode('ascii') + b'\x1a'
    out += block(len(lines), sum(q * p for _, q, p, _, _ in lines), notes_text is not None, card)
    if notes_text is not None:
        out += string(notes_text)
    if version_2000:
        # One compatible bookmark set beside the default one, and the counters.
        out += u32(STAMP) + u32(2) + u32(1) + b'\0' * 20
        out += string('== default set ==') + u32(0) + u32(0)
        out += string('Frogs') + u32(1) + u32(1) + string('tadpoles') + u32(1000)
        out += u32(44) + b''.join(u32(w) for w in [0] * 5 + [7] + [0] * 38)
    out += b''.join(line(n, q, p, note is not None, d) for n, q, p, note, d in lines)
    out += b''.join(string(note) for _, _, _, note, _ in lines if note is not None)
    return out


noted = [(BEAKER, 3, 1, 'keep cool', -1), (RETIRED, 1, 5000, 'gone', 0),
         (FROG, 2, 10, 'live delivery\r\nroom 12', -2), (PIPETTES, 1, 1, None, 20270105)]
card = (('4111', '1111', '1111', '1234'), ('01', '27'), 2, 'Pat Doe')
seeds = {}
for name, signature in SIGNATURES.items():
    seeds['sig-' + name] = order(signature, noted, 'Order notes')
seeds['card-v2001-vexa'] = order('QUELM+v2001', noted[:1], card=card)
seeds['card-v1999'] = order('QUELM v1999', noted[2:3], card=(card[0], card[1], 1, 'Lee Ray'))
# Many lines, most with notes, kept and dropped ones mixed, under older signatures.
items = [BEAKER, FROG, RETIRED, PIPETTES, RETIRED + 100]
many = [(items[i % 5], 1 + i % 7, 100 + i, None if i % 4 == 3 else 'note %d' % i, 0)
        for i in range(300)]
seeds['many-notes-v2000'] = order('QUELM v2000', many, 'x' * 2000)
seeds['many-notes-v1-00'] = order('QUELM v1.00', many[:120])

for name, data in seeds.items():
    with open('corpus/' + name, 'wb') as f:
        f.write(data)
