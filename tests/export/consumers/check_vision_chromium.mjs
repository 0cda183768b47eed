// Measures shades-palette --simulate against Chromium's own emulation of the
// four deficiencies (the DevTools protocol's
// Emulation.setEmulatedVisionDeficiency): a page of squares in the original
// colours of five palettes, rendered headless with each deficiency and read
// back from a screenshot, against the colours shades-palette writes for the
// palette so seen (severity 1). Every channel must agree within two steps of
// 8 bits; how many agree exactly and within one is reported, and every
// colour more than one step apart is named. Chromium's filters are the same
// model at severity 1 with the matrices cut to three decimals (0.152 for
// 0.152286), and achromatopsia weighted 0.213, 0.715, 0.072 rather than
// WCAG's 0.2126, 0.7152, 0.0722, applied in linear RGB by Skia; so a colour
// lying next to a half step may come out one step apart, and a dark channel,
// whose linear light the filter rounds to fewer levels, two.
//
// Chromium is driven over --remote-debugging-pipe (no port, no network):
// NUL-ended JSON messages on its file descriptors 3 and 4.
//
//   node check_vision_chromium.mjs SHADES_PALETTE
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';

const run = promisify(execFile);
const [, , program] = process.argv;
const kPalettes = ['#4682B4', '#FF0000', '#808080', '#00FF80', '#2A0F3C'];
const kDeficiencies = ['protanopia', 'deuteranopia', 'tritanopia', 'achromatopsia'];
const kSquare = 16;  // CSS pixels, at a device scale of 1
const kColumns = 32;

async function tokens(args) {
  const { stdout } = await run(program, ['--format', 'json', ...args], { maxBuffer: 1 << 24 });
  const out = {};
  for (const [group, members] of Object.entries(JSON.parse(stdout))) {
    for (const [name, token] of Object.entries(members)) out[`${group}-${name}`] = token.$value;
  }
  return out;
}

// Every original colour once, with what shades-palette says each deficiency
// makes of it.
const seenAs = new Map();  // original -> { deficiency: simulated }
for (const seed of kPalettes) {
  const original = await tokens([seed]);
  for (const deficiency of kDeficiencies) {
    const seen = await tokens(['--simulate', deficiency, seed]);
    for (const [name, colour] of Object.entries(original)) {
      if (!seenAs.has(colour)) seenAs.set(colour, {});
      seenAs.get(colour)[deficiency] = seen[name];
    }
  }
}
const colours = [...seenAs.keys()];
const rows = Math.ceil(colours.length / kColumns);

const work = mkdtempSync(join(tmpdir(), 'shades-vision-'));
const page = join(work, 'palette.html');
writeFileSync(page, `<!DOCTYPE html><html><head><style>
html, body { margin: 0; background: #000; }
div { position: absolute; width: ${kSquare}px; height: ${kSquare}px; }
</style></head><body>${colours
  .map((c, i) => `<div style="left:${(i % kColumns) * kSquare}px;top:${Math.floor(i / kColumns) * kSquare}px;background:${c}"></div>`)
  .join('')}</body></html>`);

const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--force-color-profile=srgb',
  `--user-data-dir=${join(work, 'profile')}`, '--remote-debugging-pipe', 'about:blank'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');  // Chromium refuses root without it
const chromium = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let log = '';
chromium.stderr.on('data', (data) => { log += data; });

// The protocol: each command answered by its id; events dropped but for the
// one awaited.
let nextId = 1;
const waiting = new Map();
const events = [];
let pending = '';
chromium.stdio[4].on('data', (data) => {
  pending += data.toString('utf8');
  let end;
  while ((end = pending.indexOf('\0')) >= 0) {
    const message = JSON.parse(pending.slice(0, end));
    pending = pending.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else if (message.method) {
      events.push(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  chromium.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
async function eventNamed(method) {
  for (;;) {
    const at = events.findIndex((e) => e.method === method);
    if (at >= 0) return events.splice(at, 1)[0];
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const timeout = setTimeout(() => {
  console.error('Chromium did not answer in time; its log:\n' + log);
  process.exit(1);
}, 120000);

let failed = false;
try {
  const { targetInfos } = await send('Target.getTargets');
  const target = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const width = kColumns * kSquare;
  const height = rows * kSquare;
  await send('Emulation.setDeviceMetricsOverride',
    { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Page.navigate', { url: 'file://' + page }, sessionId);
  await eventNamed('Page.loadEventFired');

  const browser = (await send('Browser.getVersion')).product;
  console.log(`${browser}: ${colours.length} colours of ${kPalettes.length} palettes`);
  for (const deficiency of kDeficiencies) {
    await send('Emulation.setEmulatedVisionDeficiency', { type: deficiency }, sessionId);
    const { data } = await send('Page.captureScreenshot',
      { format: 'png', clip: { x: 0, y: 0, width, height, scale: 1 } }, sessionId);
    const png = PNG.sync.read(Buffer.from(data, 'base64'));
    const counts = [0, 0, 0];  // the same, within one, within two
    const apart = [];
    const twoApart = [];
    colours.forEach((original, i) => {
      const x = (i % kColumns) * kSquare + kSquare / 2;
      const y = Math.floor(i / kColumns) * kSquare + kSquare / 2;
      const at = (y * png.width + x) * 4;
      const painted = [0, 1, 2].map((k) => png.data[at + k]);
      const ours = seenAs.get(original)[deficiency];
      const expected = [1, 3, 5].map((k) => parseInt(ours.slice(k, k + 2), 16));
      const difference = Math.max(...painted.map((c, k) => Math.abs(c - expected[k])));
      if (difference === 0) counts[0]++;
      if (difference <= 1) counts[1]++;
      if (difference <= 2) counts[2]++;
      const line = `${original}: ours ${ours}, Chromium #${painted.map((c) => c.toString(16).padStart(2, '0')).join('')} (${difference} apart)`;
      if (difference > 2) apart.push(line);
      else if (difference === 2) twoApart.push(line);
    });
    console.log(`  ${deficiency.padEnd(14)} ${counts[0]} the same, ${counts[1]} within one step, ${counts[2]} within two`);
    for (const line of twoApart) console.log('    two steps apart: ' + line);
    for (const line of apart) console.log('    further apart: ' + line);
    failed ||= apart.length > 0;
  }
} catch (error) {
  console.error(`${error.message}\nChromium's log:\n${log}`);
  failed = true;
} finally {
  clearTimeout(timeout);
  // Its profile is written until the browser and its helpers have gone,
  // which closing it waits for.
  const gone = new Promise((resolve) => chromium.once('exit', resolve));
  await send('Browser.close').catch(() => chromium.kill());
  await gone;
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
