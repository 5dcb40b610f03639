'use strict';
// The graticule label glyphs: each 3 x 5, and no two alike, so that a hemisphere letter never
// reads as a digit.
const assert = require('node:assert');
const { SMALL_GLYPHS } = require('./raster');

const seen = new Map();
for (const [ch, rows] of Object.entries(SMALL_GLYPHS)) {
  assert.strictEqual(rows.length, 5, `glyph ${ch} has ${rows.length} rows`);
  for (const row of rows) assert.match(row, /^[#.]{3}$/, `glyph ${ch} has a row "${row}"`);
  const shape = rows.join('/');
  assert.ok(!seen.has(shape), `glyphs ${seen.get(shape)} and ${ch} look the same`);
  seen.set(shape, ch);
}
console.log(`${seen.size} distinct glyphs`);
