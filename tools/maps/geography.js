'use strict';
// Natural Earth land (1:10m) and country borders from the world-atlas package,
// placed on a chart window.
const topojson = require('topojson-client');
const { projectExact } = require('./map_table');

function loadGeography() {
  const landTopo = require('world-atlas/land-10m.json');
  const countriesTopo = require('world-atlas/countries-10m.json');
  const land = topojson.feature(landTopo, landTopo.objects.land);
  const borders = topojson.mesh(countriesTopo, countriesTopo.objects.countries, (a, b) => a !== b);
  const rings = land.features
    .flatMap((f) => (f.geometry.type === 'Polygon' ? f.geometry.coordinates : f.geometry.coordinates.flat()))
    .map(unwrapLongitudes)
    .filter((ring) => Math.abs(ring[0][0] - ring[ring.length - 1][0]) < 180);
  return { rings, borderLines: borders.coordinates.map(unwrapLongitudes) };
}

// A line that crosses the antimeridian jumps between +180 and -180 east; shifting
// the positions after each jump by a whole turn makes it continuous. A ring that
// still does not close afterwards goes round a pole (Antarctica) and is left out:
// no chart reaches that far south.
function unwrapLongitudes(line) {
  let shift = 0;
  return line.map(([lon, lat], i) => {
    const step = i > 0 ? lon - line[i - 1][0] : 0;
    if (step > 180) shift -= 360;
    else if (step < -180) shift += 360;
    return [lon + shift, lat];
  });
}

// Natural Earth positions are [longitude east, latitude]; the charts count degrees
// west, and Pacific maps run past 180 W, so a line is tried at each whole-turn
// shift that can reach the map.
function placements(map, line) {
  let minW = Infinity, maxW = -Infinity, minLat = Infinity, maxLat = -Infinity;
  for (const [lonE, lat] of line) {
    minW = Math.min(minW, -lonE); maxW = Math.max(maxW, -lonE);
    minLat = Math.min(minLat, lat); maxLat = Math.max(maxLat, lat);
  }
  if (maxLat < map.south - 1 || minLat > map.north + 1) return [];
  return [-360, 0, 360]
    .filter((shift) => maxW + shift >= map.east - 1 && minW + shift <= map.west + 1)
    .map((shift) => line.map(([lonE, lat]) => projectExact(map, lat, -lonE + shift)));
}

// Natural Earth closes polygons cut at the antimeridian along the 180 meridian;
// that edge is no coastline.
const onMeridian180 = (lon) => Math.abs((((lon % 360) + 360) % 360) - 180) < 1e-6;
const onAntimeridian = (p, q) => p[0] === q[0] && onMeridian180(p[0]);

module.exports = { loadGeography, placements, onAntimeridian, unwrapLongitudes };
