'use strict';
// Reads a MAPS.DAT map table: ten comma- or line-separated items per map,
// a text item in double quotes may hold commas.
const fs = require('fs');

const ITEMS_PER_MAP = 10;
const SCREEN_WIDTH = 640;
const SCREEN_HEIGHT = 480;
const ASPECT_DIVISOR = 1.1;

function splitItems(text) {
  const items = [];
  let i = 0;
  while (i < text.length) {
    while (i < text.length && (text[i] === ' ' || text[i] === '\r' || text[i] === '\n')) i++;
    if (i >= text.length) break;
    let item;
    if (text[i] === '"') {
      const close = text.indexOf('"', i + 1);
      if (close < 0) throw new Error('a quoted text has no closing quote');
      item = text.slice(i + 1, close);
      i = close + 1;
      while (i < text.length && text[i] !== ',' && text[i] !== '\n') i++;
    } else {
      let end = i;
      while (end < text.length && text[end] !== ',' && text[end] !== '\n' && text[end] !== '\r') end++;
      item = text.slice(i, end).trimEnd();
      i = end;
    }
    items.push(item);
    if (text[i] === '\r') i++;
    if (text[i] === ',' || text[i] === '\n') i++;
  }
  return items;
}

function toNumber(item, what, file, mapNumber) {
  const value = Number(item);
  if (item === '' || !Number.isFinite(value)) {
    throw new Error(`${file}: map ${mapNumber}: ${what} "${item}" is not a number`);
  }
  return value;
}

// Returns one record per map, longitudes as positive degrees west.
function readMapTable(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'latin1');
  } catch (err) {
    throw new Error(`${file}: cannot be read (${err.code || err.message})`);
  }
  let items;
  try {
    items = splitItems(text);
  } catch (err) {
    throw new Error(`${file}: ${err.message}`);
  }
  if (items.length === 0 || items.length % ITEMS_PER_MAP !== 0) {
    throw new Error(`${file}: holds ${items.length} items, not a whole number of ten-item map records`);
  }
  const maps = [];
  for (let at = 0; at < items.length; at += ITEMS_PER_MAP) {
    const n = maps.length + 1;
    const num = (k, what) => toNumber(items[at + k], what, file, n);
    const map = {
      number: n,
      scale: num(0, 'scale'),
      north: num(2, 'north edge'),
      west: Math.abs(num(3, 'west edge')),
      south: num(4, 'south edge'),
      east: Math.abs(num(5, 'east edge')),
      centreLat: num(6, 'centre latitude'),
      centreLon: Math.abs(num(7, 'centre longitude')),
      width: num(8, 'width'),
      stem: items[at + 9],
    };
    if (!(map.width > 0) || !(map.scale > 0) || map.west <= map.east || map.north <= map.south) {
      throw new Error(`${file}: map ${n}: edges, width or scale do not describe a map window`);
    }
    if (!/^[A-Za-z0-9_]{1,8}$/.test(map.stem)) {
      throw new Error(`${file}: map ${n}: picture name "${map.stem}" is not a short file-name stem`);
    }
    maps.push(map);
  }
  return maps;
}

// Continuous chart coordinates of a position (degrees north, degrees west);
// the chart code truncates these to whole pixels.
function projectExact(map, lat, lonWest) {
  return {
    x: (map.west - lonWest) * map.scale,
    y: ((map.north - lat) * map.scale) / ASPECT_DIVISOR,
  };
}

// The area all maps of the table cover together, with the centre of map 1 (which lies in the
// basin's sea). Map 1 need not hold the others: the Eastern Pacific's central Pacific maps lie
// west of it, and their towns and places belong to the basin all the same.
function coverage(maps) {
  return {
    north: Math.max(...maps.map((m) => m.north)),
    south: Math.min(...maps.map((m) => m.south)),
    west: Math.max(...maps.map((m) => m.west)),
    east: Math.min(...maps.map((m) => m.east)),
    centreLat: maps[0].centreLat,
    centreLon: maps[0].centreLon,
  };
}

module.exports = { readMapTable, coverage, projectExact, SCREEN_WIDTH, SCREEN_HEIGHT, ASPECT_DIVISOR };
