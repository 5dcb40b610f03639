'use strict';
// An indexed raster (640 x 480 unless told) with the few drawing operations the map pictures need.
// Coordinates are continuous chart coordinates: pixel (x, y) covers [x, x+1) x [y, y+1),
// which is where the chart code's truncating projection puts a position.

const { SCREEN_WIDTH, SCREEN_HEIGHT } = require('./map_table');

// 3 x 5 digits and hemisphere letters for the graticule labels. Every glyph differs from every
// other, so that a letter never reads as a digit ("10S" must not read "105"), and N is an open
// arch, since a filled 3-pixel N reads as the W of the longitudes ("35N" as "35W").
const SMALL_GLYPHS = {
  0: ['###', '#.#', '#.#', '#.#', '###'],
  1: ['.#.', '##.', '.#.', '.#.', '###'],
  2: ['###', '..#', '###', '#..', '###'],
  3: ['###', '..#', '.##', '..#', '###'],
  4: ['#.#', '#.#', '###', '..#', '..#'],
  5: ['###', '#..', '###', '..#', '###'],
  6: ['###', '#..', '###', '#.#', '###'],
  7: ['###', '..#', '..#', '.#.', '.#.'],
  8: ['###', '#.#', '###', '#.#', '###'],
  9: ['###', '#.#', '###', '..#', '###'],
  N: ['##.', '#.#', '#.#', '#.#', '#.#'],
  S: ['.##', '#..', '.#.', '..#', '##.'],
  E: ['###', '#..', '##.', '#..', '###'],
  W: ['#.#', '#.#', '###', '###', '#.#'],
};
const GLYPH_WIDTH = 3;
const GLYPH_HEIGHT = 5;

class Raster {
  constructor(fill, width = SCREEN_WIDTH, height = SCREEN_HEIGHT) {
    this.width = width;
    this.height = height;
    this.pixels = new Uint8Array(this.width * this.height).fill(fill);
  }

  get(x, y) {
    return this.pixels[y * this.width + x];
  }

  set(x, y, value) {
    if (x >= 0 && y >= 0 && x < this.width && y < this.height) this.pixels[y * this.width + x] = value;
  }

  // Even-odd fill of a set of closed rings (arrays of {x, y}), sampled at pixel centres.
  fillRings(rings, value) {
    const rows = Array.from({ length: this.height }, () => []);
    for (const ring of rings) {
      for (let i = 0; i < ring.length; i++) {
        const a = ring[i];
        const b = ring[(i + 1) % ring.length];
        if (a.y === b.y) continue;
        const [lo, hi] = a.y < b.y ? [a, b] : [b, a];
        const first = Math.max(0, Math.ceil(lo.y - 0.5));
        const last = Math.min(this.height - 1, Math.ceil(hi.y - 0.5) - 1);
        for (let y = first; y <= last; y++) {
          const t = (y + 0.5 - lo.y) / (hi.y - lo.y);
          rows[y].push(lo.x + t * (hi.x - lo.x));
        }
      }
    }
    rows.forEach((crossings, y) => {
      crossings.sort((p, q) => p - q);
      for (let i = 0; i + 1 < crossings.length; i += 2) {
        const from = Math.max(0, Math.ceil(crossings[i] - 0.5));
        const to = Math.min(this.width - 1, Math.ceil(crossings[i + 1] - 0.5) - 1);
        if (from <= to) this.pixels.fill(value, y * this.width + from, y * this.width + to + 1);
      }
    });
  }

  // Walks the segment in half-pixel steps, so a coastline is drawn in the
  // very pixels its points project to.
  line(a, b, value) {
    const steps = Math.ceil(Math.max(Math.abs(b.x - a.x), Math.abs(b.y - a.y)) * 2) + 1;
    for (let i = 0; i <= steps; i++) {
      const x = Math.floor(a.x + ((b.x - a.x) * i) / steps);
      const y = Math.floor(a.y + ((b.y - a.y) * i) / steps);
      this.set(x, y, value);
    }
  }

  // Small label text with its top left corner at (x, y), one blank column between glyphs.
  text(label, x, y, value) {
    [...label].forEach((ch, k) => {
      const glyph = SMALL_GLYPHS[ch];
      if (!glyph) throw new Error(`no small glyph for "${ch}"`);
      glyph.forEach((row, dy) => {
        [...row].forEach((cell, dx) => {
          if (cell === '#') this.set(x + k * (GLYPH_WIDTH + 1) + dx, y + dy, value);
        });
      });
    });
  }

  static textWidth(label) {
    return label.length * (GLYPH_WIDTH + 1) - 1;
  }
}

module.exports = { Raster, GLYPH_HEIGHT, SMALL_GLYPHS };
