// The table that the X server's details-window test reads the window against
// (details_presses.json), computed by colorjs.io and apca-w3 from each row's
// colour and the colour of its contrast cell, the contrast cell's colour as
// text on the row's colour. Checks the table, or with --write fills it in.
//
//   node details_table.mjs details_presses.json [--write]
import { readFileSync, writeFileSync } from "node:fs";
import Color from "colorjs.io";
import { APCAcontrast, sRGBtoY } from "apca-w3";

const [path, mode] = process.argv.slice(2);
const rows = JSON.parse(readFileSync(path, "utf8"));

const hex2 = (n) => n.toString(16).toUpperCase().padStart(2, "0");
const bytes = (color) => color.to("srgb").coords.map((c) => Math.round(c * 255));

// The levels and their thresholds on the ratio cut to hundredths.
const levels = [
    ["正文 AA", 450], ["正文 AAA", 700], ["大字 AA", 300], ["大字 AAA", 450], ["图形与控件", 300],
];

// How many decimals of each style-sheet form the program shows; the table
// holds two more, so that it can tell the program's rounding.
const decimals = { rgb: 0, hsl: 2, hwb: 2, lab: 2, lch: 2, oklab: 5, oklch: 5 };
const kept = (value, d) => Number(value.toFixed(d + 2));

function computed(row) {
    const colour = new Color(row.colour);
    const text = new Color(row.contrastColour);
    const [r, g, b] = bytes(colour);
    const forms = {
        LONG: String(r + 256 * g + 65536 * b),
        HTML: "#" + [r, g, b].map(hex2).join(""),
        RGB: `RGB(${r},${g},${b})`,
        VB: "&H00" + [b, g, r].map(hex2).join("") + "&",
        hex: ("#" + [r, g, b].map(hex2).join("")).toLowerCase(),
        rgb: [r, g, b],
    };
    for (const space of ["hsl", "hwb", "lab", "lch", "oklab", "oklch"]) {
        const d = space === "oklch" ? [5, 5, 3] : Array(3).fill(decimals[space]);
        forms[space] = colour.to(space).coords.map((c, i) => kept(c, d[i]));
    }
    const hundredths = Math.floor(colour.contrast(text, "WCAG21") * 100 + 1e-9);
    const lc = APCAcontrast(sRGBtoY(bytes(text)), sRGBtoY([r, g, b]));
    let apca = (Math.sign(lc) * Math.round(Math.abs(lc) * 10) / 10).toFixed(1);
    if (apca === "-0.0") apca = "0.0";
    const named = (passed) =>
        levels.filter(([, at]) => (hundredths >= at) === passed).map(([name]) => name).join("、") || "无";
    return {
        ...row,
        forms,
        ratio: (hundredths / 100).toFixed(2),
        passed: named(true),
        failed: named(false),
        apca,
        // colorjs.io's own APCA, contrast cell as text, for the agreement.
        colorjsApca: Number(colour.contrast(text, "APCA").toFixed(4)),
    };
}

const table = rows.map(computed);
if (mode === "--write") {
    writeFileSync(path, JSON.stringify(table, null, 2).replace(
        /\[\s+([-0-9.,\s]+?)\s+\]/g, (_, inside) => "[" + inside.split(/,\s*/).join(", ") + "]") + "\n");
    process.exit(0);
}
let wrong = 0;
table.forEach((want, i) => {
    const have = rows[i];
    for (const key of ["ratio", "passed", "failed", "apca", "colorjsApca"]) {
        if (want[key] !== have[key]) {
            console.log(`${have.cell} ${key}: table ${have[key]}, colorjs.io/apca-w3 ${want[key]}`);
            ++wrong;
        }
    }
    for (const [form, value] of Object.entries(want.forms)) {
        if (JSON.stringify(value) !== JSON.stringify(have.forms[form])) {
            console.log(`${have.cell} ${form}: table ${JSON.stringify(have.forms[form])}, ` +
                        `colorjs.io ${JSON.stringify(value)}`);
            ++wrong;
        }
    }
});
console.log(`${table.length} rows checked, ${wrong} differences`);
process.exit(wrong === 0 ? 0 : 1);
