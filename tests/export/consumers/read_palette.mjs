// Reads an exported palette with a real program of its format's world and
// prints what that program found, one colour a line: "name #rrggbb". The
// consumers tests compare this with the colours the window shows.
//
//   node read_palette.mjs css FILE               css-tree parses the style sheet
//   node read_palette.mjs style-dictionary FILE  Style Dictionary builds the tokens into CSS
//   node read_palette.mjs terrazzo FILE          Terrazzo's parser validates the tokens
//   node read_palette.mjs ase FILE               ase-utils decodes the swatches
//   node read_palette.mjs terrazzo-contrast FILE  the contrast each token carries, as
//   node read_palette.mjs style-dictionary-contrast FILE  Terrazzo or Style Dictionary read it:
//                                                "name text-colour ratio apca"
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const [, , reader, file] = process.argv;

function fail(message) {
  console.error(message);
  process.exit(1);
}

function hex(channels) {
  return '#' + channels.map((c) => Math.round(c * 255).toString(16).padStart(2, '0')).join('');
}

// The custom properties of the one ":root" rule, as css-tree reads them.
async function customProperties(text) {
  const csstree = await import('css-tree');
  const errors = [];
  const ast = csstree.parse(text, { onParseError: (error) => errors.push(error.formattedMessage) });
  if (errors.length) fail(errors.join('\n'));
  const rules = [];
  csstree.walk(ast, { visit: 'Rule', enter: (rule) => rules.push(rule) });
  if (rules.length !== 1 || csstree.generate(rules[0].prelude) !== ':root') {
    fail('expected one :root rule, found ' + rules.map((r) => csstree.generate(r.prelude)));
  }
  const lines = [];
  csstree.walk(rules[0].block, {
    visit: 'Declaration',
    enter: (declaration) => {
      if (!declaration.property.startsWith('--')) fail('not a custom property: ' + declaration.property);
      lines.push(declaration.property.slice(2) + ' ' + csstree.generate(declaration.value).trim());
    },
  });
  return lines;
}

async function styleDictionary(tokens) {
  const { default: StyleDictionary } = await import('style-dictionary');
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'shades-sd-'));
  try {
    const sd = new StyleDictionary({
      source: [tokens],
      log: { warnings: 'error', verbosity: 'silent' },
      platforms: {
        css: {
          transformGroup: 'css',
          buildPath: out + '/',
          files: [{ destination: 'variables.css', format: 'css/variables' }],
        },
      },
    });
    await sd.buildAllPlatforms();
    return await customProperties(fs.readFileSync(path.join(out, 'variables.css'), 'utf8'));
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
}

async function terrazzo(tokens) {
  const { parse } = await import('@terrazzo/parser');
  const src = fs.readFileSync(tokens, 'utf8');
  // Terrazzo reports through its logger and throws on an error; a warning
  // (string colours are an older form it still reads) does not fail.
  const result = await parse([{ filename: new URL('file://' + path.resolve(tokens)), src }], {
    config: { lint: { rules: {} } },
  });
  return Object.entries(result.tokens).map(([id, token]) => {
    if (token.$type !== 'color') fail(id + ' is ' + token.$type);
    const value = token.$value;
    if (value.colorSpace !== 'srgb' || value.alpha !== 1) fail(id + ': ' + JSON.stringify(value));
    return id.replace('.', '-') + ' ' + hex(value.components);
  });
}

// The contrast that the program keeps in a token's $extensions, one line a
// token that carries it.
const kExtension = 'org.uishadepalette.shades';
function contrastLine(name, extensions) {
  const ours = extensions?.[kExtension];
  return ours && `${name} ${ours.text} ${ours.contrastRatio.toFixed(2)} ${ours.apcaLc.toFixed(1)}`;
}

async function terrazzoContrast(tokens) {
  const { parse } = await import('@terrazzo/parser');
  const src = fs.readFileSync(tokens, 'utf8');
  const result = await parse([{ filename: new URL('file://' + path.resolve(tokens)), src }], {
    config: { lint: { rules: {} } },
  });
  return Object.entries(result.tokens)
    .map(([id, token]) => contrastLine(id.replace('.', '-'), token.$extensions))
    .filter(Boolean);
}

async function styleDictionaryContrast(tokens) {
  const { default: StyleDictionary } = await import('style-dictionary');
  const sd = new StyleDictionary({ source: [tokens], log: { warnings: 'error', verbosity: 'silent' } });
  await sd.hasInitialized;
  const lines = [];
  for (const [role, group] of Object.entries(sd.tokens)) {
    for (const [name, token] of Object.entries(group)) {
      const line = contrastLine(role + '-' + name, token.$extensions);
      if (line) lines.push(line);
    }
  }
  return lines;
}

// ase-utils decodes colour blocks only, so the group blocks are taken out by
// their framing (type, length) before it reads the file; and its encoder
// must give back each colour block exactly as exported.
function ase(file) {
  const ase = require('ase-utils');
  const bytes = fs.readFileSync(file);
  if (bytes.toString('latin1', 0, 4) !== 'ASEF') fail('no ASEF signature');
  const count = bytes.readUInt32BE(8);
  const colourBlocks = [];
  const groups = [];
  let depth = 0;
  let at = 12;
  for (let block = 0; block < count; ++block) {
    const type = bytes.readUInt16BE(at);
    const length = bytes.readUInt32BE(at + 2);
    const whole = bytes.subarray(at, at + 6 + length);
    if (type === 0xc001) {
      groups.push(whole);
      ++depth;
    } else if (type === 0xc002) {
      if (length !== 0 || depth-- !== 1) fail('group end at byte ' + at);
    } else if (type === 0x0001) {
      if (depth !== 1) fail('colour outside a group at byte ' + at);
      colourBlocks.push(whole);
    } else {
      fail('block type ' + type);
    }
    at += 6 + length;
  }
  if (at !== bytes.length) fail('bytes after the last block');

  const header = Buffer.alloc(12);
  bytes.copy(header, 0, 0, 8);
  header.writeUInt32BE(colourBlocks.length, 8);
  const decoded = ase.decode(Buffer.concat([header, ...colourBlocks]));
  if (decoded.version !== '1.0') fail('version ' + decoded.version);

  const encoded = ase.encode({ colors: decoded.colors });
  let e = 12;
  for (const block of colourBlocks) {
    if (!encoded.subarray(e, e + block.length).equals(block)) fail('ase-utils encodes differently: ' + block.toString('hex'));
    e += block.length;
  }
  console.error(groups.length + ' groups');
  return decoded.colors.map((colour) => {
    if (colour.model !== 'RGB' || colour.type !== 'normal') fail(JSON.stringify(colour));
    return colour.name + ' ' + hex(colour.color);
  });
}

const readers = {
  css: async () => customProperties(fs.readFileSync(file, 'utf8')),
  'style-dictionary': async () => styleDictionary(file),
  terrazzo: async () => terrazzo(file),
  ase: async () => ase(file),
  'terrazzo-contrast': async () => terrazzoContrast(file),
  'style-dictionary-contrast': async () => styleDictionaryContrast(file),
};
if (!readers[reader] || !file) fail('usage: node read_palette.mjs css|style-dictionary|terrazzo|ase FILE');
console.log((await readers[reader]()).join('\n'));
