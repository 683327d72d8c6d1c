#!/bin/bash
# The print service as another system uses it: tokens, refusals naming the
# field, a PDF job from POST to download, a repeated key, a cancel refused,
# and (with a private CUPS scheduler) a job to a printer queue.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../common/cups_private.sh
source "$HERE/../common/cups_private.sh"
# shellcheck source=../common/service_files.sh
source "$HERE/../common/service_files.sh"
service_setup curl pdftotext python3

# A tokens file others may read is refused before anything listens.
chmod 644 "$T/tokens"
msg=$("$server" --listen "127.0.0.1:$port" --state "$T/state" --labels "$T/labels" --tokens "$T/tokens" 2>&1)
status=$?
[ $status -ne 0 ] || fail "started with a tokens file of mode 644"
[[ "$msg" == *"$T/tokens"*0644* ]] || fail "the refusal names neither the file nor its mode: $msg"
chmod 600 "$T/tokens"

# The server asks the private scheduler (CUPS_SERVER) about printers.
printer=
if ! cups_missing >/dev/null && cups_start "$T" && cups_add_queue office "$T/office.out" 2>/dev/null; then
  printer=office
  mkdir -p "$T/tmp" && export TMPDIR="$T/tmp"
fi
"$server" --listen "127.0.0.1:$port" --state "$T/state" --labels "$T/labels" --tokens "$T/tokens" --workers 2 \
  2>"$T/log" &
pid=$!
wait_up "$base" || { cat "$T/log"; fail "no health"; exit 1; }
# An HTTP/1.0 client asking to keep the connection (ApacheBench -k) is told
# so; otherwise it waits for a close that never comes.
curl -s --http1.0 -H "Connection: keep-alive" -D - -o /dev/null "$base/health" | grep -qi '^Connection: keep-alive' \
  || fail "no Connection: keep-alive for an HTTP/1.0 client that asked"

request 401 "no token" "$base/jobs"
request 401 "a wrong token" -H "Authorization: Bearer s3cret-token-0123456780" "$base/labels"
request 200 "labels" -H "$auth" "$base/labels"
grep -q '"columns":\["SKU","名称"\]' "$T/out" || fail "labels do not name the columns: $(cat "$T/out")"

post() { request "$1" "$2" -H "$auth" -H 'Content-Type: application/json' "${@:4}" --data-binary "$3" "$base/jobs"; }
post 400 "a label outside the folder" '{"label":"../x.lbl"}'
[ "$(field field)" = label ] || fail "the bad label's field: $(cat "$T/out")"
post 400 "records without a named column" '{"label":"goods.lbl","records":[{"SKU":"A1"},{"SKU":"A2"}]}'
[ "$(field field)" = records ] || fail "the missing column's field: $(cat "$T/out")"
head -c $((33 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >"$T/big"
request 413 "an oversized body" -H "$auth" --data-binary "@$T/big" "$base/jobs"

job='{"label":"goods.lbl","title":"三件","records":[{"SKU":"A1","名称":"甲"},{"SKU":"B2","名称":"乙"},{"SKU":"C3","名称":"丙"}]}'
post 201 "a PDF job" "$job" -H "Idempotency-Key: k-1"
id=$(field id)
wait_job "$id"
[ "$(field state)" = done ] || fail "job $id: $(cat "$T/out")"
[ "$(field labels_printed)" = 3 ] || fail "job $id printed: $(cat "$T/out")"
request 200 "the PDF" -H "$auth" "$base/jobs/$id/pdf"
text=$(pdftotext "$T/out" - 2>/dev/null)
for line in A1-甲 B2-乙 C3-丙; do
  [[ "$text" == *"$line"* ]] || fail "the PDF lacks $line: $text"
done
post 200 "the same key again" "$job" -H "Idempotency-Key: k-1"
[ "$(field id)" = "$id" ] || fail "the repeated key gave job $(field id), not $id"
request 409 "cancelling a done job" -X DELETE -H "$auth" "$base/jobs/$id"
request 404 "an unknown job" -H "$auth" "$base/jobs/999999"

# Metrics and printers need the token too; one job is done so far.
request 401 "metrics without a token" "${base%/v1}/metrics"
type=$(curl -s -o "$T/out" -w '%{content_type}' -H "$auth" "${base%/v1}/metrics")
[ "$type" = "text/plain; version=0.0.4" ] || fail "the metrics' type: $type"
for line in 'quorvane_jobs{state="done"} 1' 'quorvane_jobs{state="failed"} 0' 'quorvane_queue_depth 0' \
  'quorvane_labels_printed_total 3' 'quorvane_job_seconds_bucket{le="+Inf"} 1' 'quorvane_job_seconds_count 1'; do
  grep -qxF "$line" "$T/out" || fail "the metrics lack $line: $(cat "$T/out")"
done
request 200 "printers" -H "$auth" "$base/printers"
if [ -n "$printer" ]; then
  python3 -c 'import json, sys; sys.exit(not any(p["name"] == "office" and p["state"] == "idle" and p["accepting"]
                                             for p in json.load(open(sys.argv[1]))["printers"]))' "$T/out" \
    || fail "the printers lack office, idle: $(cat "$T/out")"
else
  grep -q '^{"printers":\[' "$T/out" || fail "the printers: $(cat "$T/out")"
fi
post 400 "an unknown printer" '{"label":"goods.lbl","printer":"nowhere","records":[{"SKU":"A1","名称":"甲"}]}'
[ "$(field field)" = printer ] || fail "the unknown printer's field: $(cat "$T/out")"
if [ -n "$printer" ]; then
  post 201 "a printer job" '{"label":"goods.lbl","printer":"office","records":[{"SKU":"D4","名称":"丁"}]}'
  wait_job "$(field id)"
  [ "$(field state)" = done ] && [ -n "$(field printer_job)" ] || fail "the printer job: $(cat "$T/out")"
  request 404 "a printer job's PDF" -H "$auth" "$base/jobs/$(field id)/pdf"
else
  echo "note: no private CUPS scheduler here; the printer job is not tried"
fi
grep -q s3cret "$T/log" && fail "the log shows a token"

kill -TERM "$pid"
wait "$pid" || fail "the server ended with $? on SIGTERM"
pid=
exit $((failures > 0))
