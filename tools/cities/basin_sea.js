'use strict';
// The basin's sea on a fine grid over the whole-basin map: Natural Earth land filled in,
// then the sea reachable from the map's centre without crossing land. Seas beyond a
// continent (the Pacific side of the Atlantic map, the Gulf of Mexico on the Pacific map)
// are not the basin's, so their coasts are not its coasts.
const { loadGeography, placements } = require('../maps/geography');
const { Raster } = require('../maps/raster');
const { ASPECT_DIVISOR } = require('../maps/map_table');

const CELLS_PER_DEGREE = 20;
const MARGIN_DEGREES = 1;
const LAND = 1;
const OTHER_SEA = 0;
const BASIN_SEA = 2;

function basinSeaMask(map, tableFile) {
  const grid = {
    west: map.west + MARGIN_DEGREES,
    east: map.east - MARGIN_DEGREES,
    north: map.north + MARGIN_DEGREES,
    south: map.south - MARGIN_DEGREES,
    scale: CELLS_PER_DEGREE,
  };
  const width = Math.ceil((grid.west - grid.east) * CELLS_PER_DEGREE);
  const height = Math.ceil(((grid.north - grid.south) * CELLS_PER_DEGREE) / ASPECT_DIVISOR);
  const raster = new Raster(OTHER_SEA, width, height);
  raster.fillRings(loadGeography().rings.flatMap((ring) => placements(grid, ring)), LAND);

  const cell = (lat, lonWest) => [
    Math.floor((grid.west - lonWest) * CELLS_PER_DEGREE),
    Math.floor(((grid.north - lat) * CELLS_PER_DEGREE) / ASPECT_DIVISOR),
  ];
  const [cx, cy] = cell(map.centreLat, map.centreLon);
  if (raster.get(cx, cy) !== OTHER_SEA) {
    throw new Error(`${tableFile}: the centre of map 1 is on land, so the basin's sea cannot be found`);
  }
  floodFill(raster, cx, cy, BASIN_SEA);

  return {
    // Whether basin sea lies within `radius` degrees (of latitude) of the position.
    within(lat, lonWest, radius) {
      const [x, y] = cell(lat, lonWest);
      const rx = Math.ceil((radius * CELLS_PER_DEGREE) / Math.max(Math.cos((lat * Math.PI) / 180), 0.1));
      const ry = Math.ceil((radius * CELLS_PER_DEGREE) / ASPECT_DIVISOR);
      for (let dy = -ry; dy <= ry; dy++) {
        for (let dx = -rx; dx <= rx; dx++) {
          const inside = (dx / rx) ** 2 + (dy / ry) ** 2 <= 1;
          const px = x + dx, py = y + dy;
          if (inside && px >= 0 && py >= 0 && px < width && py < height && raster.get(px, py) === BASIN_SEA) {
            return true;
          }
        }
      }
      return false;
    },
  };
}

// Four-way fill of the cells holding the seed's value, with an explicit stack.
function floodFill(raster, x0, y0, value) {
  const from = raster.get(x0, y0);
  const stack = [[x0, y0]];
  while (stack.length > 0) {
    const [x, y] = stack.pop();
    if (x < 0 || y < 0 || x >= raster.width || y >= raster.height || raster.get(x, y) !== from) continue;
    raster.set(x, y, value);
    stack.push([x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]);
  }
}

module.exports = { basinSeaMask };
