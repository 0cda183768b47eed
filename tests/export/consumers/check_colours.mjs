// Measures shades-palette against independent readers of colour: colorjs.io
// computes every form it writes (the window's notations and the style
// sheet's hex and rgb() from the bytes, every other form in the colorjs.io
// space of its name), the WCAG 2.1 contrast ratio and APCA, and
// apca-w3, the reference APCA, the Lc. The colours are those of five palettes
// and 10,000 seeded random colours. Every figure must agree within the
// precision it is printed to. The contrast ratio is the exception that the
// two definitions of luminance make: colorjs.io takes it from its XYZ matrix
// (0.2126729 R + 0.7151522 G + 0.0721750 B), the guidelines from the rounded
// 0.2126, 0.7152 and 0.0722, which moves a ratio by at most 0.002; so the
// figure shown, truncated to two decimals, may stand 0.01 lower than
// colorjs.io's truncated one. How often it does, and every level that differs
// for it, is listed; a larger difference fails.
//
//   node check_colours.mjs SHADES_PALETTE
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import Color from 'colorjs.io';
import { APCAcontrast, sRGBtoY } from 'apca-w3';

const run = promisify(execFile);
const [, , program] = process.argv;
const kPalettes = ['#4682B4', '#FF0000', '#808080', '#00FF80', '#2A0F3C'];
const kRandomColours = 10000;

// mulberry32: the same 10,000 colours on every run.
function randomColours(seed, count) {
  const out = [];
  let a = seed >>> 0;
  for (let i = 0; i < count; ++i) {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    out.push(((t ^ (t >>> 14)) >>> 0) & 0xffffff);
  }
  return out;
}

const hex = (value) => '#' + value.toString(16).padStart(6, '0');
const bytesOf = (text) => [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16));
const srgb = (text) => new Color('srgb', bytesOf(text).map((c) => c / 255));

async function shades(args) {
  const { stdout } = await run(program, args, { maxBuffer: 1 << 24 });
  return JSON.parse(stdout);
}

// Runs `work` over `items`, four at a time.
async function eachOf(items, work) {
  let next = 0;
  await Promise.all(
    Array.from({ length: 4 }, async () => {
      while (next < items.length) await work(items[next++]);
    }),
  );
}

// The forms whose text follows from the colour's bytes alone: the window's
// four notations and the style sheet's hex and rgb().
const hex2 = (n) => n.toString(16).toUpperCase().padStart(2, '0');
const kExact = {
  LONG: ([r, g, b]) => String(r + 256 * g + 65536 * b),
  HTML: (c) => '#' + c.map(hex2).join(''),
  RGB: ([r, g, b]) => `RGB(${r},${g},${b})`,
  VB: ([r, g, b]) => '&H00' + [b, g, r].map(hex2).join('') + '&',
  hex: (c) => '#' + c.map(hex2).join('').toLowerCase(),
  rgb: ([r, g, b]) => `rgb(${r}, ${g}, ${b})`,
};

// Every other form is measured in the colorjs.io space of its name, number by
// number: the decimals it writes each number to are the most it writes over
// all the colours, and its hue is the number of the space's angle.
function spaceOf(name) {
  try {
    return Color.Space.get(name);
  } catch {
    return null;
  }
}
const numbersOf = (text) => text.match(/-?\d+(\.\d+)?/g) ?? [];
const decimalsOf = (number) => (number.split('.')[1] ?? '').length;
const tally = {};
function count(what, agrees, detail, informational = false) {
  tally[what] ??= { checked: 0, agreed: 0, worst: 0, failures: [], informational };
  const t = tally[what];
  t.checked += 1;
  if (agrees) t.agreed += 1;
  else if (t.failures.length < 10) t.failures.push(detail);
}
function worst(what, difference) {
  tally[what].worst = Math.max(tally[what].worst, difference);
}

function checkForm(name, text, colourHex, decimals) {
  if (kExact[name]) {
    count(name, text === kExact[name](bytesOf(colourHex)), `${colourHex}: ${text}`);
    return;
  }
  const space = spaceOf(name);
  if (!space) {
    count(`${name}: a form that nothing here reads independently`, false, text);
    return;
  }
  const hue = Object.values(space.coords).findIndex((coord) => coord.type === 'angle');
  const numbers = numbersOf(text).map(Number);
  const theirs = srgb(colourHex).to(space).coords;
  const what = `${name} (largest difference in last places)`;
  numbers.forEach((ours, i) => {
    const step = 10 ** -decimals[i];
    let difference;
    if (i === hue) {
      // A colour without a hue, or one the form shows as 0 where its chroma
      // shows 0; reading the text back below holds that one.
      if (theirs[i] === null || Number.isNaN(theirs[i]) || ours === 0) return;
      difference = Math.abs(((ours - theirs[i] + 540) % 360) - 180);
    } else {
      difference = Math.abs(ours - (theirs[i] ?? 0));
    }
    count(what, difference <= step / 2 + 1e-9, `${colourHex} ${text}: ${theirs}`);
    worst(what, difference / step);
  });
  // And colorjs.io reads a style sheet's text back to the same bytes.
  if (!styleSheetForms.has(name)) return;
  let bytes;
  try {
    const read = new Color(text).to('srgb').toGamut({ method: 'css' }).coords;
    bytes = read.map((c) => Math.round(c * 255));
  } catch (error) {
    bytes = [error.message];
  }
  count(name + ' read by colorjs.io', bytes.join() === bytesOf(colourHex).join(), `${text} -> ${bytes}`);
}

const kThresholds = { aaNormal: 4.5, aaaNormal: 7, aaLarge: 3, aaaLarge: 4.5, graphics: 3 };
const levelDisagreements = [];

function checkPair(name, pair) {
  const fg = srgb(pair.foreground);
  const bg = srgb(pair.background);
  const ratio = Color.contrast(bg, fg, 'WCAG21');
  // Ours is truncated to two decimals: it lies up to 0.01 below theirs, give
  // or take the 0.002 of the luminance weights.
  const below = ratio - pair.ratio;
  const within = 'WCAG 2.1 ratio within 0.01 (truncated) and 0.002 (weights)';
  count(within, below > -0.002 && below < 0.012, `${name}: ${pair.ratio} vs ${ratio}`);
  worst(within, Math.max(-below, below - 0.01, 0));
  const shown = Math.floor(ratio * 100 + 1e-9) / 100;
  count('WCAG 2.1 ratio, the same two decimals shown', shown === pair.ratio,
        `${name}: ${pair.ratio} vs ${ratio}`, true);
  count('every level the program judges has its threshold here',
        Object.keys(pair.levels).join() === Object.keys(kThresholds).join(),
        `${name}: ${Object.keys(pair.levels)}`);
  for (const [level, threshold] of Object.entries(kThresholds)) {
    if ((shown >= threshold) !== pair.levels[level]) {
      levelDisagreements.push(`${name} ${pair.foreground} on ${pair.background}: ${level}, ours ${pair.ratio}, colorjs.io ${ratio}`);
    }
  }
  const lc = Color.contrast(bg, fg, 'APCA');
  count('APCA Lc, colorjs.io', Math.abs(lc - pair.apca) <= 0.05 + 1e-9, `${name}: ${pair.apca} vs ${lc}`);
  const reference = APCAcontrast(sRGBtoY(bytesOf(pair.foreground)), sRGBtoY(bytesOf(pair.background)));
  count('APCA Lc, apca-w3', Math.abs(reference - pair.apca) <= 0.05 + 1e-9, `${name}: ${pair.apca} vs ${reference}`);
}

// The forms that style sheets read, as the help lists them for --notation.
const { stdout: help } = await run(program, ['--help']);
const styleSheetForms = new Set(help.match(/css 格式中颜色的写法：([a-z0-9、-]+)/)[1].split('、'));

const colours = new Set(randomColours(20261225, kRandomColours).map(hex));
for (const seed of kPalettes) {
  const tokens = await shades(['--format', 'json', seed]);
  for (const group of Object.values(tokens)) {
    for (const token of Object.values(group)) colours.add(token.$value);
  }
  const pairs = await shades(['--contrast', '--format', 'json', seed]);
  if (pairs.length !== 62) throw new Error(`${seed}: ${pairs.length} pairs`);
  for (const pair of pairs) checkPair(`${seed} ${pair.name}`, pair);
}
// Every form that --describe gives, which are all the forms the program
// writes, in the order of its registry.
const described = new Map();
await eachOf([...colours], async (colourHex) => {
  const forms = await shades(['--describe', '--format', 'json', colourHex]);
  for (const [against, pair] of Object.entries(forms.contrast)) {
    checkPair(`${colourHex} with ${against}`, pair);
  }
  // What colour-vision deficiencies make of it is measured elsewhere
  // (check_vision_colorspacious.py).
  delete forms.contrast;
  delete forms.simulated;
  described.set(colourHex, forms);
});
const decimals = {};
for (const forms of described.values()) {
  for (const [name, text] of Object.entries(forms)) {
    decimals[name] ??= [];
    numbersOf(text).forEach((number, i) => {
      decimals[name][i] = Math.max(decimals[name][i] ?? 0, decimalsOf(number));
    });
  }
}
for (const [colourHex, forms] of described) {
  for (const [name, text] of Object.entries(forms)) checkForm(name, text, colourHex, decimals[name]);
}

let failed = false;
console.log(`${colours.size} colours, five palettes of 62 pairs`);
for (const [what, t] of Object.entries(tally)) {
  const line = `${what}: ${t.agreed} of ${t.checked} agree`;
  console.log(t.worst ? `${line}; largest difference ${t.worst.toFixed(4)}` : line);
  for (const failure of t.failures.slice(0, t.informational ? 3 : 10)) {
    console.log((t.informational ? '  for example: ' : '  disagrees: ') + failure);
  }
  failed ||= !t.informational && t.agreed !== t.checked;
}
console.log(`levels that differ on a threshold: ${levelDisagreements.length}`);
for (const line of levelDisagreements) console.log('  ' + line);
process.exit(failed ? 1 : 0);
