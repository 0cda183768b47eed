// Measures the suggestions of shades-palette --contrast (the same as
// --suggest gives each pair) against a brute-force search in colorjs.io:
// for every suggestion of five palettes' failing pairs, every OKLCH
// lightness in steps of 0.0005 with the changed colour's chroma and hue,
// gamut-mapped the CSS way by colorjs.io and rounded to bytes, is judged by
// WCAG's formula (luminance weighted 0.2126, 0.7152, 0.0722, the ratio cut
// to hundredths). No passing colour may lie nearer the original's lightness
// (colorjs.io's OKLCH) than the suggestion, the suggestion must reach its
// level by that formula, its deltaEOK must be colorjs.io's deltaE(…, 'OK')
// to the four decimals written, and where shades-palette finds no colour,
// the search must find none either, and the same best ratio.
//
// colorjs.io's own WCAG21 contrast weighs luminance by its XYZ matrix
// (0.2126729, 0.7151522, 0.0721750); how many suggestions pass their level
// by it is reported beside, not required.
//
//   node check_suggestions_colorjs.mjs SHADES_PALETTE
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import Color from 'colorjs.io';

const run = promisify(execFile);
const [, , program] = process.argv;
const kPalettes = ['#4682B4', '#FF0000', '#808080', '#00FF80', '#2A0F3C'];
const kSteps = 2000;  // lightness 0, 0.0005 … 1
const kThresholds = { aaNormal: 450, aaaNormal: 700, aaLarge: 300, aaaLarge: 450, graphics: 300 };

const bytesOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const hexOf = (bytes) => '#' + bytes.map((c) => c.toString(16).padStart(2, '0')).join('');

// WCAG 2's relative luminance and the ratio as shown.
function luminance(bytes) {
  const [r, g, b] = bytes.map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function hundredths(a, b) {
  const [la, lb] = [luminance(a), luminance(b)];
  const ratio = (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
  return Math.floor(ratio * 100 + 1e-9);
}
const lightnessOf = (bytes) => new Color('srgb', bytes.map((c) => c / 255)).to('oklch').coords[0];

// Every colour the lightness line of a colour gives, by colorjs.io.
const lines = new Map();
function lineOf(hex) {
  if (lines.has(hex)) return lines.get(hex);
  const [, chroma, hue] = new Color(hex).to('oklch').coords;
  const line = [];
  for (let step = 0; step <= kSteps; ++step) {
    const lightness = step / kSteps;
    const mapped = new Color('oklch', [lightness, chroma, Number.isNaN(hue) || hue === null ? 0 : hue])
      .toGamut({ space: 'srgb', method: 'css' }).to('srgb');
    const bytes = mapped.coords.map((c) => Math.floor(Math.min(1, Math.max(0, c)) * 255 + 0.5));
    line.push({ lightness, bytes, own: lightnessOf(bytes) });
  }
  lines.set(hex, line);
  return line;
}

const tally = { suggestions: 0, colours: 0, unreachable: 0, reached: 0, colorjsReached: 0,
  deltaE: 0, bestRatio: 0 };
const disagreements = [];
const colorjsBelow = [];

for (const seed of kPalettes) {
  const { stdout } = await run(program, ['--contrast', '--format', 'json', seed], { maxBuffer: 1 << 24 });
  for (const pair of JSON.parse(stdout)) {
    for (const suggestion of pair.suggestions) {
      tally.suggestions += 1;
      const original = suggestion.change === 'foreground' ? pair.foreground : pair.background;
      const kept = bytesOf(suggestion.change === 'foreground' ? pair.background : pair.foreground);
      const target = kThresholds[suggestion.level];
      const where = `${seed} ${pair.name} ${suggestion.level} ${suggestion.change} ${original}`;
      const line = lineOf(original);
      const from = lightnessOf(bytesOf(original));
      const passing = line.filter((c) => hundredths(c.bytes, kept) >= target);
      if (suggestion.colour === null) {
        tally.unreachable += 1;
        const best = Math.max(...line.map((c) => hundredths(c.bytes, kept)));
        if (passing.length > 0) {
          disagreements.push(`${where}: none passes, colorjs.io finds ${hexOf(passing[0].bytes)} at lightness ${passing[0].lightness}`);
        } else if (best !== Math.round(suggestion.ratio * 100)) {
          disagreements.push(`${where}: the best is ${suggestion.ratio}, colorjs.io's search ${best / 100}`);
        } else {
          tally.bestRatio += 1;
        }
        continue;
      }
      tally.colours += 1;
      const colour = bytesOf(suggestion.colour);
      const reached = hundredths(colour, kept);
      if (reached >= target && reached === Math.round(suggestion.ratio * 100)) tally.reached += 1;
      else disagreements.push(`${where}: ${suggestion.colour} shows ${suggestion.ratio}, WCAG's formula ${reached / 100}`);
      const theirs = Math.floor(Color.contrast(new Color(suggestion.colour), new Color(hexOf(kept)), 'WCAG21') * 100 + 1e-9);
      if (theirs >= target) tally.colorjsReached += 1;
      else colorjsBelow.push(`${where}: ${suggestion.colour} ${suggestion.ratio}, colorjs.io's WCAG21 ${theirs / 100}`);
      const distance = Math.abs(lightnessOf(colour) - from);
      const nearer = passing.filter((c) => Math.abs(c.own - from) < distance - 1e-9);
      if (nearer.length > 0) {
        const n = nearer.reduce((a, b) => (Math.abs(a.own - from) <= Math.abs(b.own - from) ? a : b));
        disagreements.push(`${where}: ${suggestion.colour} lies ${distance.toFixed(5)} from the original's lightness, colorjs.io's ${hexOf(n.bytes)} (at ${n.lightness}) ${Math.abs(n.own - from).toFixed(5)}`);
      }
      const deltaE = new Color(original).deltaE(new Color(suggestion.colour), 'OK');
      if (Math.abs(deltaE - suggestion.deltaEOK) <= 0.00005 + 1e-9) tally.deltaE += 1;
      else disagreements.push(`${where}: deltaEOK ${suggestion.deltaEOK}, colorjs.io ${deltaE}`);
    }
  }
}

const nearest = tally.colours - disagreements.filter((d) => d.includes('from the original')).length;
console.log(`${tally.suggestions} suggestions of ${kPalettes.length} palettes' failing pairs`);
console.log(`  ${tally.colours} colours: ${nearest} with no passing colour nearer in colorjs.io's search (${lines.size} lines of ${kSteps + 1} lightnesses)`);
console.log(`  ${tally.reached} reach their level by WCAG's formula; ${tally.colorjsReached} by colorjs.io's WCAG21`);
console.log(`  ${tally.deltaE} with colorjs.io's deltaE OK to four decimals`);
console.log(`  ${tally.unreachable} out of reach: ${tally.bestRatio} with colorjs.io's search finding none and the same best ratio`);
for (const line of colorjsBelow) console.log('  below by colorjs.io\'s weights: ' + line);
for (const line of disagreements) console.log('  disagrees: ' + line);
process.exit(disagreements.length > 0 ? 1 : 0);
