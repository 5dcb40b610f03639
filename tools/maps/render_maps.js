'use strict';
// Renders the background picture of every map of a MAPS.DAT map table from
// Natural Earth land and country borders, in the chart projection of the map's row:
//   node render_maps.js MAPS.DAT OUTPUT_DIR
// writes OUTPUT_DIR/<stem>.GIF for each map.
const fs = require('fs');
const path = require('path');
const { readMapTable, projectExact } = require('./map_table');
const { loadGeography, placements, onAntimeridian } = require('./geography');
const { Raster, GLYPH_HEIGHT } = require('./raster');
const { encodeGif87a } = require('./gif87a');
const { CHART_PALETTE_8BIT, ATTR } = require('./chart_palette');

const LABEL_MARGIN = 1;
const BOTTOM_TEXT_ROW_TOP = 464; // the chart prints its key line over the last text row

function drawLines(raster, map, lines, value, skipEdge = () => false) {
  for (const line of lines) {
    for (const projected of placements(map, line)) {
      for (let i = 0; i + 1 < line.length; i++) {
        if (skipEdge(line[i], line[i + 1])) continue;
        const a = projected[i], b = projected[i + 1];
        if (Math.max(a.x, b.x) < -1 || Math.min(a.x, b.x) > raster.width + 1 ||
            Math.max(a.y, b.y) < -1 || Math.min(a.y, b.y) > raster.height + 1) continue;
        raster.line(a, b, value);
      }
    }
  }
}

function graticuleStep(map) {
  if (map.width >= 60) return 10;
  if (map.width >= 20) return 5;
  return 2;
}

function lonLabel(lonWest) {
  const west = (((lonWest % 360) + 540) % 360) - 180; // -180 <= west < 180
  if (west === 0 || west === -180) return String(Math.abs(west));
  return west > 0 ? `${west}W` : `${-west}E`;
}

const latLabel = (lat) => (lat === 0 ? '0' : `${Math.abs(lat)}${lat > 0 ? 'N' : 'S'}`);

function labelBox(raster, label, x, y) {
  const w = Raster.textWidth(label);
  for (let dy = -LABEL_MARGIN; dy < GLYPH_HEIGHT + LABEL_MARGIN; dy++) {
    for (let dx = -LABEL_MARGIN; dx < w + LABEL_MARGIN; dx++) raster.set(x + dx, y + dy, ATTR.SEA);
  }
  raster.text(label, x, y, ATTR.LABEL);
}

// Dotted meridians and parallels; their labels go along the top and left edges.
function drawGraticule(raster, map) {
  const step = graticuleStep(map);
  const meridians = [], parallels = [];
  for (let lon = Math.ceil(map.east / step) * step; lon <= map.west; lon += step) {
    const x = Math.floor(projectExact(map, 0, lon).x);
    if (x < 0 || x >= raster.width) continue;
    for (let y = 0; y < raster.height; y += 2) raster.set(x, y, ATTR.GRATICULE);
    meridians.push([x, lonLabel(lon)]);
  }
  for (let lat = Math.ceil(map.south / step) * step; lat <= map.north; lat += step) {
    const y = Math.floor(projectExact(map, lat, 0).y);
    if (y < 0 || y >= raster.height) continue;
    for (let x = 0; x < raster.width; x += 2) raster.set(x, y, ATTR.GRATICULE);
    parallels.push([y, latLabel(lat)]);
  }
  return () => {
    for (const [x, label] of meridians) {
      if (x >= 24 && x + 3 + Raster.textWidth(label) < raster.width) labelBox(raster, label, x + 3, 3);
    }
    for (const [y, label] of parallels) {
      if (y >= 12 && y + 3 + GLYPH_HEIGHT < BOTTOM_TEXT_ROW_TOP) labelBox(raster, label, 3, y + 3);
    }
  };
}

function renderMap(map, geography) {
  const raster = new Raster(ATTR.SEA);
  raster.fillRings(geography.rings.flatMap((ring) => placements(map, ring)), ATTR.LAND);
  const drawLabels = drawGraticule(raster, map);
  drawLines(raster, map, geography.borderLines, ATTR.BORDER);
  drawLines(raster, map, geography.rings, ATTR.COAST, onAntimeridian);
  drawLabels();
  return raster;
}

function main(argv) {
  if (argv.length !== 2) {
    console.error('usage: node render_maps.js MAPS.DAT OUTPUT_DIR');
    return 2;
  }
  const [tableFile, outDir] = argv;
  try {
    const maps = readMapTable(tableFile);
    const geography = loadGeography();
    fs.mkdirSync(outDir, { recursive: true });
    for (const map of maps) {
      const raster = renderMap(map, geography);
      const file = path.join(outDir, `${map.stem}.GIF`);
      fs.writeFileSync(file, encodeGif87a(raster.width, raster.height, CHART_PALETTE_8BIT, raster.pixels));
    }
  } catch (err) {
    console.error(`render_maps: ${err.message}`);
    return 1;
  }
  return 0;
}

process.exitCode = main(process.argv.slice(2));
