#!/usr/bin/env bash
# Has GIMP load a GIMP palette file as one of its own palettes, in batch mode
# with a private profile, and prints what it read: "name #rrggbb" a colour,
# after a first line "palette NAME COLUMNS".
set -euo pipefail
file=$1
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
mkdir -p "$profile/gimp/palettes"
cp "$file" "$profile/gimp/palettes/"
# Only this folder's palettes, not the ones GIMP brings.
printf '(palette-path "%s")\n' "$profile/gimp/palettes" >"$profile/gimp/gimprc"

# Script-Fu's messages are GIMP's only output in batch mode: the whole
# listing goes out as one message on standard error.
read -r -d '' listing <<'SCHEME' || true
(let* ((palettes (cadr (gimp-palettes-get-list "")))
       (out ""))
  (define (hex n) (string-append (if (< n 16) "0" "") (number->string n 16)))
  (for-each
    (lambda (palette)
      (let ((count (car (gimp-palette-get-info palette))))
        (set! out (string-append out "palette " palette " "
                                 (number->string (car (gimp-palette-get-columns palette))) "\n"))
        (let loop ((i 0))
          (when (< i count)
            (let ((rgb (car (gimp-palette-entry-get-color palette i))))
              (set! out (string-append out (car (gimp-palette-entry-get-name palette i)) " #"
                                       (hex (car rgb)) (hex (cadr rgb)) (hex (caddr rgb)) "\n")))
            (loop (+ i 1))))))
    palettes)
  (gimp-message out))
SCHEME

GIMP2_DIRECTORY="$profile/gimp" HOME="$profile" XDG_CONFIG_HOME="$profile" \
    gimp-console-2.10 --no-interface --no-fonts --batch-interpreter plug-in-script-fu-eval \
    --batch "$listing" --batch '(gimp-quit 0)' </dev/null >"$profile/out" 2>"$profile/err" || {
    cat "$profile/out" "$profile/err" >&2
    exit 1
}
# The message starts "script-fu-Warning: " and ends with a blank line; the
# palettes GIMP makes itself (its colour history) hold no colours.
sed -n 's/^script-fu-Warning: //; /^palette Color History /d; /^palette \|#[0-9a-f]\{6\}$/p' "$profile/err"
