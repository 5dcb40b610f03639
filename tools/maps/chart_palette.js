'use strict';
// The chart palette (6-bit components) and the attributes a map picture may use.
// The program loads its own chart palette over the picture's colours, so the
// picture's table only matters to other viewers; it is the same palette at 8 bits.

const CHART_PALETTE_6BIT = [
  [50, 40, 15], [25, 25, 25], [20, 50, 20], [63, 63, 25],
  [15, 35, 15], [47, 0, 0], [47, 16, 10], [40, 60, 40],
  [33, 58, 15], [0, 0, 0], [0, 0, 0], [27, 38, 32],
  [47, 0, 0], [55, 55, 55], [63, 63, 63], [50, 63, 50],
];

const to8Bit = (v) => Math.round((v * 255) / 63);
const CHART_PALETTE_8BIT = CHART_PALETTE_6BIT.map((rgb) => rgb.map(to8Bit));

// Land and sea print light; the line work is dark and prints black.
const ATTR = Object.freeze({
  LAND: 0,
  SEA: 11,
  COAST: 4,
  BORDER: 2,
  GRATICULE: 7,
  LABEL: 12,
});

// Attributes the charts draw tracks, labels and markers in; a picture never uses them.
const RESERVED_ATTRIBUTES = [1, 3, 6, 8, 9, 10, 13, 14, 15];

module.exports = { CHART_PALETTE_8BIT, ATTR, RESERVED_ATTRIBUTES };
