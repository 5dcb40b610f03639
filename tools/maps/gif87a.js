'use strict';
// Writes a 16-colour indexed raster as a GIF87a file: global colour table,
// one image at (0, 0), no local table, no extensions, LZW-compressed.

const BITS_PER_PIXEL = 4;
const MAX_CODE = 4095;

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
  constructor() {
    this.bytes = [];
    this.acc = 0;
    this.accBits = 0;
  }

  put(code, width) {
    this.acc |= code << this.accBits;
    this.accBits += width;
    while (this.accBits >= 8) {
      this.bytes.push(this.acc & 0xff);
      this.acc >>>= 8;
      this.accBits -= 8;
    }
  }

  subBlocks() {
    if (this.accBits > 0) this.bytes.push(this.acc & 0xff);
    const out = [];
    for (let i = 0; i < this.bytes.length; i += 255) {
      const piece = this.bytes.slice(i, i + 255);
      out.push(piece.length, ...piece);
    }
    out.push(0);
    return Buffer.from(out);
  }
}

// The code width grows after a code is written once the next free entry has
// reached 2^width, which is when a decoder (one entry behind) widens too.
function lzwEncode(pixels, minCodeSize) {
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  const writer = new CodeWriter();
  let table = new Map();
  let next = end + 1;
  let width = minCodeSize + 1;

  const emit = (code) => {
    writer.put(code, width);
    if (next >= 1 << width && width < 12) width++;
  };

  writer.put(clear, width);
  let current = pixels[0];
  for (let i = 1; i < pixels.length; i++) {
    const pixel = pixels[i];
    const key = current * 256 + pixel;
    const known = table.get(key);
    if (known !== undefined) {
      current = known;
      continue;
    }
    emit(current);
    current = pixel;
    if (next >= MAX_CODE) {
      writer.put(clear, width);
      table = new Map();
      next = end + 1;
      width = minCodeSize + 1;
    } else {
      table.set(key, next++);
    }
  }
  emit(current);
  writer.put(end, width);
  return writer.subBlocks();
}

const u16 = (v) => [v & 0xff, (v >> 8) & 0xff];

// palette: 16 [r, g, b] triples of 8-bit values; pixels: width * height indices 0..15.
function encodeGif87a(width, height, palette, pixels) {
  if (palette.length !== 1 << BITS_PER_PIXEL) throw new Error('the colour table must have 16 entries');
  if (pixels.length !== width * height) throw new Error('pixel count does not match the picture size');
  for (const p of pixels) {
    if (p < 0 || p >= palette.length) throw new Error(`pixel value ${p} is outside the colour table`);
  }
  const flags = 0x80 | ((BITS_PER_PIXEL - 1) << 4) | (BITS_PER_PIXEL - 1);
  const head = Buffer.from([
    ...Buffer.from('GIF87a', 'latin1'),
    ...u16(width), ...u16(height), flags, 0, 0,
    ...palette.flat(),
    0x2c, ...u16(0), ...u16(0), ...u16(width), ...u16(height), 0,
    BITS_PER_PIXEL,
  ]);
  return Buffer.concat([head, lzwEncode(pixels, BITS_PER_PIXEL), Buffer.from([0x3b])]);
}

module.exports = { encodeGif87a };
