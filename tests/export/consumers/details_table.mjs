// The contrast figures that the X server's details-window test reads the
// window against (details_presses.json), computed by colorjs.io and apca-w3
// from each row's colour and the colour of its contrast cell, the contrast
// cell's colour as text on the row's colour. Checks the table, or with
// --write fills it in. The forms the window shows of each colour are the
// registry's own texts, which check_colours.mjs measures against colorjs.io.
//
//   node details_table.mjs details_presses.json [--write]
import { readFileSync, writeFileSync } from "node:fs";
import Color from "colorjs.io";
import { APCAcontrast, sRGBtoY } from "apca-w3";

const [path, mode] = process.argv.slice(2);
const rows = JSON.parse(readFileSync(path, "utf8"));

const bytes = (color) => color.to("srgb").coords.map((c) => Math.round(c * 255));

// The levels and their thresholds on the ratio cut to hundredths.
const levels = [
    ["正文 AA", 450], ["正文 AAA", 700], ["大字 AA", 300], ["大字 AAA", 450], ["图形与控件", 300],
];

function computed(row) {
    const colour = new Color(row.colour);
    const text = new Color(row.contrastColour);
    const [r, g, b] = bytes(colour);
    const hundredths = Math.floor(colour.contrast(text, "WCAG21") * 100 + 1e-9);
    const lc = APCAcontrast(sRGBtoY(bytes(text)), sRGBtoY([r, g, b]));
    let apca = (Math.sign(lc) * Math.round(Math.abs(lc) * 10) / 10).toFixed(1);
    if (apca === "-0.0") apca = "0.0";
    const named = (passed) =>
        levels.filter(([, at]) => (hundredths >= at) === passed).map(([name]) => name).join("、") || "无";
    return {
        ...row,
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
});
console.log(`${table.length} rows checked, ${wrong} differences`);
process.exit(wrong === 0 ? 0 : 1);
