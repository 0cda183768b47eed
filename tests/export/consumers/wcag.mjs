// WCAG 2's contrast as the program shows it, and the lightness lines that
// its suggestions search, by colorjs.io: shared by the scripts that measure
// the suggestions.
import Color from 'colorjs.io';

export const bytesOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
export const hexOf = (bytes) => '#' + bytes.map((c) => c.toString(16).padStart(2, '0')).join('');

// Relative luminance, weighted 0.2126, 0.7152, 0.0722.
export function luminance(bytes) {
  const [r, g, b] = bytes.map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The ratio of two colours' bytes as shown: cut to hundredths.
export function hundredths(a, b) {
  const [la, lb] = [luminance(a), luminance(b)];
  const ratio = (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
  return Math.floor(ratio * 100 + 1e-9);
}

// The colour at each of steps + 1 OKLCH lightnesses 0 … 1 with the colour's
// chroma and hue, gamut-mapped the CSS way by colorjs.io and rounded to
// bytes, with the lightness it was made at.
export function lightnessLine(hex, steps) {
  const [, chroma, hue] = new Color(hex).to('oklch').coords;
  const line = [];
  for (let step = 0; step <= steps; ++step) {
    const lightness = step / steps;
    const mapped = new Color('oklch', [lightness, chroma, Number.isNaN(hue) || hue === null ? 0 : hue])
      .toGamut({ space: 'srgb', method: 'css' }).to('srgb');
    line.push({ lightness, bytes: mapped.coords.map((c) => Math.floor(Math.min(1, Math.max(0, c)) * 255 + 0.5)) });
  }
  return line;
}
