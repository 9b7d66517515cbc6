# -*- coding: utf-8 -*-
"""The button pictures: valid 32x32 PNG files, as the generator draws them."""

import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

import paths
import wx

sys.path.insert(0, paths.TOOLS)
import hacerImagenes  # noqa: E402

NAMES = ['botonAceptar.png', 'botonAceptar_Over.png', 'botonCerrar.png',
         'botonCerrar_Over.png']


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG, checking
    signature, chunk CRCs and the filter bytes; raises ValueError."""
    with open(path, 'rb') as stream:
        data = stream.read()
    if data[:8] != '\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG signature')
    position, chunks = 8, []
    while position < len(data):
        length, = struct.unpack('>I', data[position:position + 4])
        kind = data[position + 4:position + 8]
        content = data[position + 8:position + 8 + length]
        crc, = struct.unpack('>I', data[position + 8 + length:position + 12 + length])
        if zlib.crc32(kind + content) & 0xffffffff != crc:
            raise ValueError('bad CRC in %s' % kind)
        chunks.append((kind, content))
        position += 12 + length
    if chunks[0][0] != 'IHDR' or chunks[-1][0] != 'IEND':
        raise ValueError('IHDR must come first and IEND last')
    width, height, bits, color, _, _, interlaced = struct.unpack(
        '>IIBBBBB', chunks[0][1])
    if (bits, color, interlaced) != (8, 6, 0):
        raise ValueError('expected 8-bit RGBA, not interlaced')
    raw = zlib.decompress(''.join(c for t, c in chunks if t == 'IDAT'))
    stride = 1 + 4 * width
    if len(raw) != stride * height:
        raise ValueError('image data of the wrong size')
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != '\x00':
            raise ValueError('unexpected filter type')
        rows.append([struct.unpack('4B', row[1 + 4 * x:5 + 4 * x])
                     for x in range(width)])
    return width, height, rows


def mean_colour(rows):
    """Mean (r, g, b) of the opaque pixels."""
    opaque = [p for row in rows for p in row if p[3] == 255]
    return [sum(p[i] for p in opaque) / float(len(opaque)) for i in range(3)]


class PicturesTest(unittest.TestCase):
    def test_valid_32x32_pngs_with_transparency(self):
        for name in NAMES:
            width, height, rows = read_png(os.path.join(paths.PICTURES, name))
            self.assertEqual((width, height), (32, 32), name)
            self.assertEqual(rows[0][0][3], 0, name)      # corner clear
            self.assertEqual(rows[16][4][3], 255, name)   # disc opaque

    def test_colours_and_lighter_hover_variants(self):
        # picture, its _Over variant, the channel that dominates
        for normal, hover, channel in [('botonAceptar', 'botonAceptar_Over', 1),
                                       ('botonCerrar', 'botonCerrar_Over', 0)]:
            mean_normal = mean_colour(read_png(os.path.join(
                paths.PICTURES, normal + '.png'))[2])
            mean_hover = mean_colour(read_png(os.path.join(
                paths.PICTURES, hover + '.png'))[2])
            self.assertEqual(mean_normal.index(max(mean_normal)), channel)
            self.assertEqual(mean_hover.index(max(mean_hover)), channel)
            self.assertGreater(sum(mean_hover), sum(mean_normal) + 60)

    def test_the_generator_reproduces_the_stored_files(self):
        folder = tempfile.mkdtemp()
        try:
            hacerImagenes.escribir(folder)
            for name in NAMES:
                with open(os.path.join(folder, name), 'rb') as made:
                    with open(os.path.join(paths.PICTURES, name),
                              'rb') as stored:
                        self.assertEqual(made.read(), stored.read(),
                                         name + ' is out of date: run '
                                         'standins/host/tools/hacerImagenes.py')
        finally:
            shutil.rmtree(folder)

    def test_the_toolkit_loads_them_at_their_size(self):
        for name in NAMES:
            picture = wx.Bitmap(os.path.join(paths.PICTURES, name))
            self.assertTrue(picture.IsOk(), name)
            self.assertEqual(picture.GetSize(), (32, 32), name)


if __name__ == '__main__':
    unittest.main()
