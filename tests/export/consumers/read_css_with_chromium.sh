#!/usr/bin/env bash
# Chromium reads the style sheet that shades-palette writes in each of its
# notations, and paints every custom property as a background: each must come
# out as the same sRGB bytes as the GIMP palette of the same colour gives.
#   read_css_with_chromium.sh SHADES_PALETTE COLOUR
set -euo pipefail
program=$1
colour=$2
# Every notation of --notation, as the help text lists them.
listed=$("$program" --help | sed -n 's/.*css 格式中颜色的写法：\([a-z0-9、-]*\).*/\1/p')
mapfile -t notations < <(sed 's/、/\n/g' <<<"$listed")
if [[ ${#notations[@]} -lt 2 || ${notations[0]} != hex ]]; then
    echo "the help lists no notations, or not hex first: '$listed'" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the GIMP palette gives, one "name #rrggbb" line a colour.
"$program" --format gpl "$colour" |
    awk -F'\t' '/^ *[0-9]+ +[0-9]+ +[0-9]+\t/ { split($1, c, " "); printf "%s #%02x%02x%02x\n", $2, c[1], c[2], c[3] }' \
        >"$work/expected"
names=$(awk '{ printf "%s\"%s\"", (NR > 1 ? "," : ""), $1 }' "$work/expected")

flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
if [[ $(id -u) == 0 ]]; then
    flags+=(--no-sandbox)  # Chromium's sandbox refuses to run as root
fi

for notation in "${notations[@]}"; do
    "$program" --format css --notation "$notation" "$colour" >"$work/$notation.css"
    cat >"$work/$notation.html" <<HTML
<!DOCTYPE html>
<html><head><link rel="stylesheet" href="$notation.css"></head>
<body><div id="probe"></div><pre id="out"></pre>
<script>
const probe = document.getElementById('probe');
const context = Object.assign(document.createElement('canvas'), { width: 1, height: 1 })
    .getContext('2d', { willReadFrequently: true });
const lines = [];
for (const name of [$names]) {
  // The property as the style sheet set it, used as a background.
  probe.style.backgroundColor = 'var(--' + name + ')';
  const computed = getComputedStyle(probe).backgroundColor;
  context.clearRect(0, 0, 1, 1);
  context.fillStyle = computed;
  context.fillRect(0, 0, 1, 1);
  const [r, g, b, a] = context.getImageData(0, 0, 1, 1).data;
  lines.push(a === 255 ? name + ' #' + [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('')
                       : name + ' unreadable: ' + computed);
}
document.getElementById('out').textContent = lines.join('\n');
</script></body></html>
HTML
    chromium "${flags[@]}" --dump-dom "file://$work/$notation.html" 2>"$work/chromium.log" |
        sed -n '/<pre id="out">/,/<\/pre>/p' | sed -e 's/.*<pre id="out">//' -e 's/<\/pre>.*//' \
        >"$work/$notation.read" || { cat "$work/chromium.log" >&2; exit 1; }
    # The sRGB forms must come out byte for byte. Chromium converts the Lab
    # and OKLab forms less exactly than their defining matrices do: a channel
    # near 0 beside two near 255 (saturated cyans and greens) may come out
    # one lower, and such colours are counted; more than one is a failure.
    tolerance=0
    case $notation in lab | lch | oklab | oklch) tolerance=1 ;; esac
    if ! paste -d' ' "$work/expected" "$work/$notation.read" | awk -v tolerance=$tolerance -v notation=$notation '
        function digit(c) { return index("0123456789abcdef", c) - 1 }
        function channel(text, k) { return 16 * digit(substr(text, 2 * k, 1)) + digit(substr(text, 2 * k + 1, 1)) }
        {
            if ($1 != $3 || length($4) != 7) { print notation ": " $0; bad++; next }
            worst = 0
            for (k = 1; k <= 3; k++) {
                d = channel($2, k) - channel($4, k)
                if (d < 0) d = -d
                if (d > worst) worst = d
            }
            if (worst > tolerance) { print notation ": " $1 " is " $2 ", Chromium paints " $4; bad++ }
            else if (worst > 0) { print notation ": " $1 " is " $2 ", Chromium paints " $4 " (one apart)"; near++ }
            n++
        }
        END {
            if (n == 0) { print notation ": nothing read"; exit 1 }
            printf "%s: %d colours, %d painted as the GIMP palette gives them, %d one apart\n", notation, n, n - near - bad, near
            exit bad > 0
        }' ; then
        failed=1
    fi
done
exit ${failed:-0}
