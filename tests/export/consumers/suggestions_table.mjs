// The suggestions that the X server's colour-vision test reads the details
// window against (tests/x11/suggestion_picks.json), found by colorjs.io
// alone: for each pair the window shows after a pick, and each of 正文 AA and
// AAA that the pair fails, the nearest passing text colour and background
// colour by a search over every lightness the window tries (0, 0.0001 … 1),
// the changed colour's OKLCH chroma and hue kept, gamut-mapped the CSS way by
// colorjs.io and rounded to bytes, each judged by WCAG's formula (luminance
// weighted 0.2126, 0.7152, 0.0722, the ratio cut to hundredths). The nearest
// is the passing colour whose own OKLCH lightness lies nearest the
// original's; ties go to the nearer by deltaE OK, then to the higher ratio,
// then to the lower value of 0xBBGGRR. Where nothing passes, the best ratio.
//
// The table starts from a palette and lists the cells picked in turn, each
// with a double-click: the press shows the cell in the details window, the
// pick makes it colour 1 or colour 2 and generates the palette again from
// it. Without --write the table's pairs are searched again and every
// suggestion compared; with --write the pairs are taken from shades-palette's
// palettes along the picks and the suggestions filled in.
//
//   node suggestions_table.mjs TABLE [--write SHADES_PALETTE]
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import Color from 'colorjs.io';
import { bytesOf, hexOf, hundredths, lightnessLine } from './wcag.mjs';

const [path, mode, program] = process.argv.slice(2);
const table = JSON.parse(readFileSync(path, 'utf8'));

const kSteps = 10000;
// The levels the window suggests for, with their least shown ratios.
const kLevels = [['aaNormal', 450], ['aaaNormal', 700]];
const kChanges = ['foreground', 'background'];
const kPairs = ['pairContrastCell', 'pairWhite', 'pairBlack', 'pairColours'];

const valueOf = ([r, g, b]) => r + 256 * g + 65536 * b;
const oklab = (bytes) => new Color('srgb', bytes.map((c) => c / 255)).to('oklab');

// Every colour a colour's lightness line gives, once each, with its OKLab.
const lines = new Map();
function lineOf(hex) {
  if (!lines.has(hex)) {
    const seen = new Map();
    for (const { bytes } of lightnessLine(hex, kSteps)) {
      if (!seen.has(hexOf(bytes))) seen.set(hexOf(bytes), { bytes, lab: oklab(bytes) });
    }
    lines.set(hex, [...seen.values()]);
  }
  return lines.get(hex);
}

function nearest(changed, kept, target) {
  const from = oklab(bytesOf(changed));
  const keptBytes = bytesOf(kept);
  let best = null;
  let highest = 0;
  for (const candidate of lineOf(changed)) {
    const shown = hundredths(candidate.bytes, keptBytes);
    highest = Math.max(highest, shown);
    if (shown < target) continue;
    const ranked = {
      colour: hexOf(candidate.bytes),
      distance: Math.abs(candidate.lab.coords[0] - from.coords[0]),
      deltaE: from.deltaE(candidate.lab, 'OK'),
      shown,
      value: valueOf(candidate.bytes),
    };
    const better = best === null || ranked.distance < best.distance ||
      (ranked.distance === best.distance && (ranked.deltaE < best.deltaE ||
        (ranked.deltaE === best.deltaE && (ranked.shown > best.shown ||
          (ranked.shown === best.shown && ranked.value < best.value)))));
    if (better) best = ranked;
  }
  return best === null ? { colour: null, ratio: (highest / 100).toFixed(2) }
    : { colour: best.colour, ratio: (best.shown / 100).toFixed(2) };
}

function suggestionsOf([text, background]) {
  const out = [];
  for (const [level, target] of kLevels) {
    if (hundredths(bytesOf(text), bytesOf(background)) >= target) continue;
    for (const change of kChanges) {
      const [changed, kept] = change === 'foreground' ? [text, background] : [background, text];
      out.push({ level, change, ...nearest(changed, kept, target) });
    }
  }
  return out;
}

// The cell's colour in shades-palette's design tokens: Label1(i) is the
// i-th ramp colour, Label3(i) the i-th contrast colour.
function paletteOf(colour) {
  const tokens = JSON.parse(execFileSync(program, ['--format', 'json', colour], { encoding: 'utf8' }));
  const values = (group) => Object.values(tokens[group]).map((token) => token.$value);
  return { Label1: values('ramp'), Label3: values('contrast') };
}
function cellColour(palette, cell) {
  const [, array, index] = cell.match(/^(Label1|Label3)\((\d+)\)$/);
  return palette[array][Number(index)];
}

if (mode === '--write') {
  let palette = paletteOf(table.start);
  let colour1 = '#000000';
  let colour2 = '#000000';
  table.picks.forEach((pick, i) => {
    const colour = cellColour(palette, pick.cell);
    const other = pick.cell.startsWith('Label1') ? pick.cell.replace('Label1', 'Label3') : pick.cell.replace('Label3', 'Label1');
    const contrastColour = cellColour(palette, other);
    if (i % 2 === 0) colour1 = colour; else colour2 = colour;
    const pairs = {
      pairContrastCell: [contrastColour, colour], pairWhite: ['#ffffff', colour],
      pairBlack: ['#000000', colour], pairColours: [colour1, colour2],
    };
    pick.colour = colour;
    pick.pairs = {};
    for (const name of kPairs) pick.pairs[name] = { text: pairs[name][0], background: pairs[name][1], suggestions: suggestionsOf(pairs[name]) };
    palette = paletteOf(colour);
  });
  writeFileSync(path, JSON.stringify(table, null, 2).replace(
    /\{\s+("level": [^{}]+?)\s+\}/g, (_, inside) => '{' + inside.split(/,\s+/).join(', ') + '}') + '\n');
  process.exit(0);
}

let compared = 0;
let wrong = 0;
for (const pick of table.picks) {
  for (const name of kPairs) {
    const pair = pick.pairs[name];
    const want = suggestionsOf([pair.text, pair.background]);
    compared += want.length;
    if (JSON.stringify(want) !== JSON.stringify(pair.suggestions)) {
      console.log(`${pick.cell} ${name}: table ${JSON.stringify(pair.suggestions)}, colorjs.io ${JSON.stringify(want)}`);
      ++wrong;
    }
  }
}
console.log(`${compared} suggestions of ${table.picks.length} picks checked, ${wrong} pairs differ`);
process.exit(wrong === 0 ? 0 : 1);
