#!/usr/bin/env bash
# The label job a new user does, through the real program on an X server of its own: a workbook of 40 rows
# written by openpyxl (names in Latin, CJK, Devanagari, Greek, Cyrillic, Arabic and Hebrew script, SKUs of 5 to 16
# characters), a document on the 30-up address sheet (2.625 × 1 in labels on Letter) with a name text and a
# Code 128 fed by the two columns, a typed QR code, a counter, a picture and clip art, opened from the command
# line. The preview fills every row without being asked (two sheets); the labels are printed to PDF through the
# system print dialog and exported as PNG pictures. Label by label, zbarimg reads the row's SKU and the QR code, and
# pdftotext reads the row's name and counter inside the label's own rectangle. Then, after a run killed with
# unsaved work, the same file named at start opens, and the unsaved work is kept beside it and offered.
# Usage: whole_job_e2e.sh TAGWRIGHT SHOT_PROBE MAKE_JOB_LABEL ARTEFACT_FOLDER CLIPART_PICTURE
set -euo pipefail
exe=$1
probe=$2
make_label=$3
artefacts=$4
clipart=$5
mkdir -p "$artefacts"
failed_prefix=whole-job-e2e-failed-
source "$(dirname "$0")/e2e_session.sh"
start_xvfb

# The workbook, by a real spreadsheet library; rows.tsv keeps what each label must show.
/usr/bin/python3 - "$work/job.xlsx" "$work/rows.tsv" <<'EOF'
import sys
import openpyxl

names = [
    "Anna Schmidt", "José García", "Zoë Dubois", "Łukasz Nowak", "山田太郎", "王小明", "김민수", "कमला",
    "Νίκος Παπαδόπουλος", "Ελένη Γεωργίου", "Γιώργος Νικολάου", "Μαρία Κωνσταντίνου", "Δημήτρης Ιωάννου",
    "Σοφία Αλεξίου", "Άννα Πέτρου", "Κώστας Μαρκάκης",
    "Иван Петров", "Анна Смирнова", "Олег Кузнецов", "Мария Иванова", "Дмитрий Соколов", "Ольга Попова",
    "Сергей Лебедев", "Наталья Козлова",
    "محمد علي", "فاطمة حسن", "أحمد خالد", "ليلى يوسف", "عمر سعيد", "نور الهدى", "سارة إبراهيم", "يوسف منصور",
    "דוד כהן", "שרה לוי", "משה מזרחי", "רחל פרץ", "יוסף ביטון", "מרים דהן", "אברהם אזולאי", "לאה פרידמן",
]
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Sheet"
sheet.append(["Name", "SKU"])
with open(sys.argv[2], "w", encoding="utf-8") as rows:
    for i, name in enumerate(names, start=1):
        sku = "SKU-" + str(i * 7).rjust(1 + i % 9, "0") + ("-XL" if i % 3 == 0 else "")
        sheet.append([name, sku])
        rows.write(f"{name}\t{sku}\n")
book.save(sys.argv[1])
EOF
convert -size 60x60 gradient:red-blue "$work/picture.png"

TAGWRIGHT_DATA_DIR="$work/maker" "$make_label" "$work/job.labelxml" "$work/job.xlsx" "$work/picture.png" \
  "$clipart" >"$work/maker.log" 2>&1 || { cat "$work/maker.log" >&2; fail "could not write the job document"; }

mkdir "$work/data" "$work/home" "$work/pictures"
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" "$work/job.labelxml" >"$work/app.log" 2>&1 &
app=$!
wait_windows 1 '^job.labelxml'
wait_windows 1 '^Tagwright$'
focus_named '^Tagwright$'
xdotool key Return # the first-run tips
wait_windows 0 '^Tagwright$'
focus_named '^job.labelxml'
shot "$work/designer.png"
cp "$work/designer.png" "$artefacts/whole-job-designer-1280x800.png"

# The preview needs no count typed: every row has its label.
xdotool key ctrl+p
sleep 3
shot "$work/preview.png"
cp "$work/preview.png" "$artefacts/whole-job-preview-1280x800.png"
pdf=$work/labels.pdf
print_from_preview "$pdf"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 2 ] || fail "the 40 rows are not on two sheets"

# Export PNG: one picture per label.
focus_named '^job.labelxml'
export_pictures "$work/pictures" 40
sleep 1
focus_named '^Success'
xdotool key Return
pause

# Label by label. Letter in points: labels of 189 × 72 from (13.5, 36), columns 198 apart.
mkdir "$work/labels"
pdftoppm -r 300 -png "$pdf" "$work/labels/page"
codes() { zbarimg --quiet "$1" 2>/dev/null | sort || true; }
n=0
problems=()
while IFS=$'\t' read -r name sku; do
  n=$((n + 1))
  index=$((n - 1))
  page=$((index / 30 + 1))
  position=$((index % 30))
  row=$((position / 3))
  column=$((position % 3))
  x=$(awk -v c="$column" 'BEGIN { printf "%d", 13.5 + c * 198 }')
  y=$((36 + row * 72))
  # The label's own rectangle, cut out of the page at 300 dpi (300/72 pixels a point).
  convert "$work/labels/page-$page.png" -crop "$((189 * 300 / 72))x$((72 * 300 / 72))+$((x * 300 / 72))+$((y * 300 / 72))" \
    +repage "$work/labels/label-$n.png"
  expected=$(printf 'CODE-128:%s\nQR-Code:https://example.org/job' "$sku" | sort)
  [ "$(codes "$work/labels/label-$n.png")" = "$expected" ] ||
    problems+=("label $n reads [$(codes "$work/labels/label-$n.png" | tr '\n' ' ')]")
  picture=$(printf '%s/Label%04d.png' "$work/pictures" "$n")
  [ "$(codes "$picture")" = "$expected" ] || problems+=("picture $n reads [$(codes "$picture" | tr '\n' ' ')]")
  text=$(pdftotext -f "$page" -l "$page" -r 72 -x "$x" -y "$y" -W 189 -H 72 "$pdf" - 2>/dev/null)
  counter=$(printf '%05d' "$n")
  /usr/bin/python3 - "$name" "$counter" "$text" <<'EOF' || problems+=("label $n does not show $name and $counter")
import sys
import unicodedata

name, counter, text = sys.argv[1:]
flat = unicodedata.normalize("NFKC", text)
# Right-to-left words may come out in either order, and each word in either direction.
words = name.split()
ok = counter in flat and all(w in flat or w[::-1] in flat for w in words)
sys.exit(0 if ok else 1)
EOF
done <"$work/rows.tsv"
[ "$n" = 40 ] || fail "the workbook rows were not all read back ($n)"
[ "$(ls "$work/pictures" | wc -l)" = 40 ] || fail "exported $(ls "$work/pictures" | wc -l) pictures, not 40"
[ ${#problems[@]} -eq 0 ] || fail "$(printf '%s; ' "${problems[@]}")"

# ---- The same file named at the next start, after a run killed with unsaved work ----
# Back in the designer (Esc closes the command bar, Esc again leaves), every object deleted: unsaved work, which
# the autosave holds a few seconds later. Then the run is killed.
focus_named '^job.labelxml'
xdotool key Escape
pause
xdotool key Escape
sleep 1
focus_named '^job.labelxml'
xdotool key ctrl+a
sleep 0.2
xdotool key Delete
wait_windows 1 '^job.labelxml\* — Tagwright$'
sleep 4.5
kill -KILL "$app"
wait "$app" 2>/dev/null || true
app=
cp "$work/data/CurrentLabel.labelxml" "$work/unsaved.labelxml"
cmp -s "$work/unsaved.labelxml" "$work/job.labelxml" && fail "the deletion was not autosaved"

# The named file opens; the unsaved work is kept beside it and offered, not chosen in its place.
HOME="$work/home" TAGWRIGHT_DATA_DIR="$work/data" "$exe" "$work/job.labelxml" >>"$work/app.log" 2>&1 &
app=$!
wait_windows 1 '^Recovered File$'
wait_windows 1 '^job.labelxml — Tagwright$'
sleep 0.5
shot "$work/offered.png"
cp "$work/offered.png" "$artefacts/whole-job-recovery-offered-1280x800.png"
focus_named '^Recovered File$'
xdotool key Escape # "Keep Both"
wait_windows 0 '^Recovered File$'
wait_windows 1 '^job.labelxml — Tagwright$'
kept="$work/home/Recovered Label.labelxml"
[ -f "$kept" ] || fail "the unsaved work was not kept beside the named file"
cmp -s "$kept" "$work/unsaved.labelxml" || fail "the kept copy is not the unsaved work"

end_program
echo "whole job end-to-end: ok (40 labels printed and exported, every row read back; the recovery kept and offered)"
