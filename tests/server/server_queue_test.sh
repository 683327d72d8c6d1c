#!/bin/bash
# Two print services on one PostgreSQL queue: 200 one-label jobs posted to
# both reach the printer once each, both servers print some, a dead server's
# job is taken once its lease has run out (and not before), and a PDF job
# drawn by one server downloads from the other.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../common/cups_private.sh
source "$HERE/../common/cups_private.sh"
# shellcheck source=../common/service_files.sh
source "$HERE/../common/service_files.sh"
# shellcheck source=../common/pg_private.sh
source "$HERE/../common/pg_private.sh"
if why=$(cups_missing); then echo "SKIP: $why"; exit 77; fi
pg_private_bin >/dev/null || { echo "SKIP: PostgreSQL server (postgresql) is not installed"; exit 77; }
for tool in curl pdftotext pdfunite python3 psql; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
server="${QV_BINARY_DIR:?}/quorvane-server"
export QT_QPA_PLATFORM=offscreen
T=$(mktemp -d)
pids=() reader=
trap 'for p in "${pids[@]}" $reader; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
      cups_stop; pg_private_stop; rm -rf "$T"' EXIT
trap 'exit 143' INT TERM HUP
export XDG_RUNTIME_DIR="$T/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$T/labels" "$T/tmp"
export TMPDIR="$T/tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
started=$SECONDS

service_files "$T"
pg_private_start "$T" || { echo "FAIL: PostgreSQL did not start"; exit 1; }
pg_psql postgres -c "CREATE DATABASE jobs" -c "CREATE DATABASE unit" || exit 1
# The job store's own cases, on PostgreSQL (those about its SQLite file aside).
QV_TEST_QUEUE="postgresql://$PG_USER@/unit?host=$PG_SOCKET" "$QV_BINARY_DIR/tests/test_server" --gtest_brief=1 \
  --gtest_filter='JobStore.*:-JobStore.RefusesAFileOfANewerFormat:JobStore.AcceptedJobsSurviveAKill' >"$T/unit.log" 2>&1 ||
  { cat "$T/unit.log"; fail "the job store's cases on PostgreSQL"; }
cups_start "$T" || exit 1
# The queue writes into a pipe, so every job's document is kept, one after
# another (a file would hold the last one only).
mkfifo -m 666 "$T/office.pipe"
python3 - "$T/office.pipe" "$T/office.out" <<'PY' &
import os, sys
pipe = os.open(sys.argv[1], os.O_RDWR)  # a writer of its own: no end between jobs
with open(sys.argv[2], "ab") as out:
    while data := os.read(pipe, 1 << 16):
        out.write(data)
        out.flush()
PY
reader=$!
# A printer that takes the PDF as it comes: the usual filter would cost more
# than the printing of 200 labels.
ppd=$(cups_pdf_ppd) || exit 1
printf '#!/bin/sh\nexec cat ${6:+"$6"}\n' >"$T/passthrough"
chmod 755 "$T/passthrough"
sed "s|^\\*cupsFilter:.*|*cupsFilter: \"application/pdf 0 $T/passthrough\"|" "$ppd" >"$T/office.ppd"
cups_add_queue office "$T/office.pipe" "$T/office.ppd" 2>/dev/null || { echo "FAIL: cannot add a queue"; exit 1; }

queue="postgresql://$PG_USER@/jobs?host=$PG_SOCKET"
# A server that died left two jobs printing: number 200's lease has run out,
# so a live server takes it; number 201's has not, so nobody may.
held() { # number lease-seconds-from-now
  local body
  body=$(printf '{"label":"goods.lbl","printer":"office","records":[{"SKU":"N%03d","名称":"Q"}]}' "$1" | base64 -w0)
  pg_psql jobs -At -c "INSERT INTO jobs (state, body, labels_total, owner, lease_end, lease_seconds, accepted, started)
    SELECT 'printing', decode('$body', 'base64'), 1, 'gone/0/1', t + $2 * 1000, 60, t, t
    FROM (SELECT CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT) AS t) AS now RETURNING id" | head -1
}
ports=()
for n in 1 2; do
  service_files "$T" # a free port each
  ports+=("$port")
  "$server" --listen "127.0.0.1:$port" --state "$T/state$n" --labels "$T/labels" --tokens "$T/tokens" \
    --workers 2 --queue "$queue" 2>"$T/log$n" &
  pids+=($!)
done
for n in 0 1; do
  wait_up "http://127.0.0.1:${ports[n]}/v1" || { cat "$T/log$((n + 1))"; fail "server $((n + 1)) is not up"; exit 1; }
done

lapsed=$(held 200 -1) && leased=$(held 201 600) || fail "cannot store the dead server's jobs"

# 200 jobs, every other one to each server, eight at a time; then each is
# asked for at the server that did not take it until it has ended.
python3 - "${ports[@]}" "$lapsed" <<'PY' || fail "the jobs did not all end done"
import concurrent.futures, json, sys, time, urllib.request
ports = sys.argv[1:3]
auth = {"Authorization": "Bearer s3cret-token-0123456789"}
def call(port, path, body=None):
    req = urllib.request.Request(f"http://127.0.0.1:{port}/v1/{path}", data=body, headers=auth)
    with urllib.request.urlopen(req, timeout=30) as r:
        return r.status, json.load(r)
def post(n):
    body = {"label": "goods.lbl", "printer": "office", "records": [{"SKU": "N%03d" % n, "名称": "Q"}]}
    status, reply = call(ports[n % 2], "jobs", json.dumps(body).encode())
    assert status == 201, (status, reply)
    return reply["id"]
with concurrent.futures.ThreadPoolExecutor(8) as pool:
    ids = list(pool.map(post, range(200))) + [int(sys.argv[3])]
deadline = time.time() + 60
for n, id in enumerate(ids):
    while True:
        job = call(ports[(n + 1) % 2], f"jobs/{id}")[1]
        if job["state"] in ("done", "failed", "cancelled") or time.time() > deadline:
            break
        time.sleep(0.05)
    if job["state"] != "done":
        sys.exit(f"job {id}: {job}")
PY
cups_wait_idle 60 || fail "the scheduler still has jobs: $(lpstat -o)"

# Each document at the printer, as text: every number once.
python3 - "$T/office.out" "$T/doc" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"%PDF-")[1:]
for i, part in enumerate(parts):
    open("%s%03d.pdf" % (sys.argv[2], i), "wb").write(b"%PDF-" + part)
PY
pdfunite "$T"/doc*.pdf "$T/office.pdf" && pdftotext "$T/office.pdf" "$T/office.txt" ||
  fail "the printer's documents do not read"
python3 - "$T/office.txt" <<'PY' || fail "the printer did not get each of the 200 labels once"
import collections, re, sys
found = collections.Counter(re.findall(r"N(\d{3})-Q", open(sys.argv[1], encoding="utf-8").read()))
twice = sorted(n for n, c in found.items() if c > 1)
missing = sorted(set("%03d" % i for i in range(201)) - set(found))
twice += ["201 (its lease holds)"] if "201" in found else []
print("labels at the printer:", sum(found.values()), "twice:", twice[:10], "missing:", missing[:10])
sys.exit(1 if twice or missing else 0)
PY
# Workers are HOST/INSTANCE/N: both instances took some.
taken=$(pg_psql jobs -At -c "SELECT count(DISTINCT split_part(owner, '/', 2)) FROM jobs WHERE state = 'done'")
state=$(pg_psql jobs -At -c "SELECT state, owner FROM jobs WHERE id = $leased")
[ "$state" = "printing|gone/0/1" ] || fail "the job under another's lease became $state"
[ "$taken" = 2 ] || fail "not both servers printed: $(pg_psql jobs -At -c "SELECT owner, count(*) FROM jobs GROUP BY owner")"

# Either server counts the shared queue's jobs.
curl -s -H "$auth" "http://127.0.0.1:${ports[1]}/metrics" | grep -q '^quorvane_jobs{state="done"} 201$' ||
  fail "the metrics do not count 201 jobs done: $(curl -s -H "$auth" "http://127.0.0.1:${ports[1]}/metrics" | head -20)"

# A PDF job drawn by whichever server takes it downloads from either; its
# key, sent again to the other server, gives the same job.
ids=()
for p in "${ports[@]}"; do
  curl -s -o "$T/out" -H "$auth" -H 'Content-Type: application/json' -H 'Idempotency-Key: pdf-1' \
    --data-binary '{"label":"goods.lbl","records":[{"SKU":"P1","名称":"甲"}]}' "http://127.0.0.1:$p/v1/jobs"
  ids+=("$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("id"))' "$T/out")")
done
id=${ids[0]}
[ "${ids[1]}" = "$id" ] || fail "the key sent again gave job ${ids[1]}, not $id"
for _ in $(seq 100); do
  curl -s -H "$auth" "http://127.0.0.1:${ports[0]}/v1/jobs/$id" | grep -q '"state":"done"' && break
  sleep 0.1
done
for p in "${ports[@]}"; do
  curl -s -o "$T/job.pdf" -H "$auth" "http://127.0.0.1:$p/v1/jobs/$id/pdf"
  [[ "$(pdftotext "$T/job.pdf" - 2>/dev/null)" == *P1-甲* ]] || fail "the PDF from port $p: $(head -c 200 "$T/job.pdf")"
done
code=$(curl -s -o /dev/null -w '%{http_code}' -X DELETE -H "$auth" "http://127.0.0.1:${ports[1]}/v1/jobs/$id")
[ "$code" = 409 ] || fail "cancelling the done job answered $code"

# The password goes to the database only: never into the log or a message.
msg=$("$server" --labels "$T/labels" --tokens "$T/tokens" --state "$T/state3" --listen 127.0.0.1:0 \
  --queue "postgresql://$PG_USER:hunter2-secret@/nosuchdb?host=$PG_SOCKET" 2>&1)
[ $? -ne 0 ] || fail "started on a database that does not exist"
[[ "$msg" == *nosuchdb* ]] || fail "the refusal does not name the database: $msg"
[[ "$msg" == *hunter2* ]] && fail "the refusal shows the password: $msg"
grep -q hunter2 "$T"/log* && fail "a log shows the password"

for p in "${pids[@]}"; do
  kill -TERM "$p"
  wait "$p" || fail "a server ended with $? on SIGTERM"
done
pids=()
echo "took $((SECONDS - started)) s"
[ $((SECONDS - started)) -lt 120 ] || fail "the test took $((SECONDS - started)) s"
exit $((failures > 0))
