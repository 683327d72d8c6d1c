#!/bin/bash
# The print service killed with SIGKILL: a job cut off while it was drawn is
# printed again, once and whole; a job the scheduler already took is not sent
# a second time.
# Run by hand (QV_BINARY_DIR=build bash tests/server/server_crash_check.sh);
# not yet in the suite: one run in ten once failed early without a word.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../common/cups_private.sh
source "$HERE/../common/cups_private.sh"
if why=$(cups_missing); then echo "SKIP: $why"; exit 77; fi
for tool in curl pdftotext python3 cupsdisable; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "SKIP: $tool is missing"; exit 77; }
done
server="${QV_BINARY_DIR:?}/quorvane-server"
export QT_QPA_PLATFORM=offscreen
T=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; cups_stop; rm -rf "$T"' EXIT
trap 'exit 143' INT TERM HUP
export XDG_RUNTIME_DIR="$T/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$T/labels" "$T/tmp"
export TMPDIR="$T/tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cups_start "$T" || exit 1
cups_add_queue office "$T/office.out" 2>/dev/null || { echo "FAIL: cannot add a queue"; exit 1; }
cupsdisable=$(command -v cupsdisable || echo /usr/sbin/cupsdisable)
cupsenable=$(command -v cupsenable || echo /usr/sbin/cupsenable)

# Each label has many texts, so that drawing 2,000 takes long enough to be
# cut off; only the first carries the number counted on paper.
python3 - "$T/labels/goods.lbl" <<'PY'
import sys
items = 40
label = "[FORMAT]\nWIDTH=3\nHEIGHT=1\nTOPMARGIN=0\nLEFTMARGIN=0\nGAPHEIGHT=0\nGAPWIDTH=0\nMETRIC=0\n"
label += "CONTROLS=%d\n" % items
for n in range(1, items + 1):
    label += f"""
[CNT_{n}]
TYPE=TEXT
TOP={0.02 * n:.2f}
LEFT=0.1
WIDTH=2.8
HEIGHT=0.3
AUTOSIZE=0
TRANSPARENT=1
ROTATE=0
HALIGN=0
VALIGN=3
FONT_NAME=DejaVu Sans
FONT_SIZE=8
ADVANCED=1
ADV_COUNT=2
ADVTYPE_1=TEXT
ADVTXT_1={"N" if n == 1 else "M"}
ADVTYPE_2=FIELD
ADVNUM_2=1
ADVNAME_2=SKU
"""
open(sys.argv[1], "wb").write(label.replace("\n", "\r\n").encode("gb18030"))
PY
echo "s3cret-token-0123456789 erp" >"$T/tokens"
chmod 600 "$T/tokens"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port/v1"
auth="Authorization: Bearer s3cret-token-0123456789"

start_server() {
  "$server" --listen "127.0.0.1:$port" --state "$T/state" --labels "$T/labels" --tokens "$T/tokens" --workers 1 \
    2>>"$T/log" &
  pid=$!
  for _ in $(seq 100); do
    curl -sf "$base/health" >/dev/null 2>&1 && return
    sleep 0.1
  done
  cat "$T/log"
  fail "no health"
  exit 1
}
crash() {
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=
}
get() { curl -s -H "$auth" "$base/jobs/$1" >"$T/out"; }
field() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], ""))' "$T/out" "$1"; }
wait_job() {
  for _ in $(seq 200); do
    get "$1"
    case "$(field state)" in done | failed | cancelled) return ;; esac
    sleep 0.1
  done
}
post() {
  curl -s -o "$T/out" -H "$auth" -H 'Content-Type: application/json' --data-binary "@$1" "$base/jobs"
  field id
}
queued() { lpstat -W all -o office 2>/dev/null | wc -l; }

# 2,000 labels of distinct numbers, killed while they are drawn.
python3 - "$T/big.json" <<'PY'
import json, sys
records = [{"SKU": "%05d" % i} for i in range(2000)]
json.dump({"label": "goods.lbl", "printer": "office", "records": records}, open(sys.argv[1], "w"))
PY
start_server
id=$(post "$T/big.json")
[ -n "$id" ] || { fail "the big job was refused: $(cat "$T/out")"; exit 1; }
# Killed at the first sight of it printing: the drawing takes about a second.
seen=
for _ in $(seq 1000); do
  if curl -s -H "$auth" "$base/jobs/$id" | grep -q '"state":"printing"'; then seen=1; break; fi
done
crash
[ -n "$seen" ] || fail "the big job was not seen printing"
case "$(queued)" in
  0) ;;
  1) echo "note: the scheduler took the big job before the kill; the restart must not send it again" ;;
  *) fail "the scheduler got $(queued) jobs: $(lpstat -W all -o office)" ;;
esac
start_server
wait_job "$id"
[ "$(field state)" = done ] || fail "the big job after the restart: $(cat "$T/out")"
[ "$(field labels_printed)" = 2000 ] || fail "the big job printed $(field labels_printed) labels"
for _ in $(seq 300); do
  [ -z "$(lpstat -o office 2>/dev/null)" ] && break
  sleep 0.1
done
[ "$(queued)" = 1 ] || fail "the scheduler got $(queued) jobs for one: $(lpstat -W all -o office)"
pdftotext "$T/office.out" "$T/office.txt" 2>/dev/null || fail "the printed output is not a document"
python3 - "$T/office.txt" <<'PY' || fail "the labels printed are not 2,000 distinct ones"
import re, sys
found = re.findall(r"N(\d{5})", open(sys.argv[1], encoding="utf-8").read())
print("labels on paper:", len(found), "distinct:", len(set(found)))
sys.exit(0 if len(found) == 2000 and set(found) == {"%05d" % i for i in range(2000)} else 1)
PY

# The same labels into a PDF, killed while drawn: drawn again, whole, and the
# piece the kill left is gone.
python3 - "$T/big.json" <<'PY'
import json, sys
job = json.load(open(sys.argv[1]))
del job["printer"]
json.dump(job, open(sys.argv[1], "w"))
PY
id=$(post "$T/big.json")
for _ in $(seq 1000); do
  curl -s -H "$auth" "$base/jobs/$id" | grep -q '"state":"printing"' && break
done
sleep 0.3
crash
start_server
wait_job "$id"
[ "$(field state)" = done ] || fail "the PDF job after the restart: $(cat "$T/out")"
curl -s -H "$auth" -o "$T/job.pdf" "$base/jobs/$id/pdf"
pdftotext "$T/job.pdf" "$T/job.txt" 2>/dev/null || fail "the job's PDF is not a document"
python3 - "$T/job.txt" <<'PY' || fail "the PDF does not hold the 2,000 labels once each"
import re, sys
found = re.findall(r"N(\d{5})", open(sys.argv[1], encoding="utf-8").read())
sys.exit(0 if sorted(found) == ["%05d" % i for i in range(2000)] else 1)
PY
leftover=$(find "$T/state/pdf" -type f ! -name '*.pdf')
[ -z "$leftover" ] || fail "pieces left in the PDF folder: $leftover"

# A job the scheduler holds, the server killed before it wrote that down
# (the state it leaves: printing, with no printer job stored).
"$cupsdisable" office
echo '{"label":"goods.lbl","printer":"office","records":[{"SKU":"77777"}]}' >"$T/small.json"
id=$(post "$T/small.json")
wait_job "$id"
spooled=$(field printer_job)
[ "$(field state)" = done ] && [ -n "$spooled" ] || fail "the held job: $(cat "$T/out")"
crash
python3 - "$T/state/jobs.db" "$id" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE jobs SET state = 'printing', printer_job = '', finished = NULL WHERE id = ?", (int(sys.argv[2]),))
db.commit()
PY
start_server
wait_job "$id"
[ "$(field state)" = done ] || fail "the held job after the restart: $(cat "$T/out")"
[ "$(field printer_job)" = "$spooled" ] || fail "the held job names printer job $(field printer_job), not $spooled"
[ "$(queued)" = 2 ] || fail "the held job was sent again: $(lpstat -W all -o office)"
"$cupsenable" office

kill -TERM "$pid"
wait "$pid" || fail "the server ended with $? on SIGTERM"
pid=
exit $((failures > 0))
