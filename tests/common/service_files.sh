# Sourced by the print service's tests.
#
# service_setup TOOL...: exits 77 when a tool is missing; else sets server,
# T (a temporary folder with labels/ and a runtime folder of its own, removed
# at exit together with the server $pid and a private scheduler if one was
# started), failures and fail, and calls service_files "$T".
service_setup() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
  server="${QV_BINARY_DIR:?}/quorvane-server"
  export QT_QPA_PLATFORM=offscreen
  T=$(mktemp -d)
  pid=
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
        if declare -F cups_stop >/dev/null; then cups_stop; fi; rm -rf "$T"' EXIT
  trap 'exit 143' INT TERM HUP
  export XDG_RUNTIME_DIR="$T/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir "$T/labels"
  failures=0
  service_files "$T"
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The calls below talk to $base with $auth; curl_opts holds options every
# call needs (TLS ones for an HTTPS server).
curl_opts=()
# request EXPECTED_STATUS WHAT curl-arguments...: the body lands in $T/out.
request() {
  local want=$1 what=$2 got
  shift 2
  got=$(curl -s "${curl_opts[@]}" -o "$T/out" -w '%{http_code}' "$@")
  [ "$got" = "$want" ] || fail "$what: status $got, wanted $want: $(head -c 300 "$T/out")"
}
# field NAME: a string or number of the last answer (polled often: no python).
field() { sed -n 's/.*"'"$1"'":"\{0,1\}\([^",}]*\).*/\1/p' "$T/out"; }
# get ID: the job's state in $T/out.
get() { curl -s "${curl_opts[@]}" -o "$T/out" -H "$auth" "$base/jobs/$1"; }
# wait_job ID [SECONDS]: polls until the job has ended (20 s at most); its
# last state in $T/out.
wait_job() {
  local until=$((SECONDS + ${2:-20}))
  while [ $SECONDS -lt $until ]; do
    get "$1"
    case "$(field state)" in done | failed | cancelled) return ;; esac
    sleep 0.05
  done
}
# wait_up URL: true once the server's health answers there (10 s at most).
wait_up() {
  local until=$((SECONDS + 10))
  while [ $SECONDS -lt $until ]; do
    curl -sf -m 5 "${curl_opts[@]}" "$1/health" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# service_files DIR writes DIR/labels/
# goods.lbl (a text of the columns SKU and 名称) and DIR/tokens (one token,
# mode 600) and sets port (a free one), base (its /v1 address) and auth (the
# token's header).
service_files() {
  python3 - "$1/labels/goods.lbl" <<'PY'
import sys
label = """[FORMAT]
WIDTH=3
HEIGHT=1
TOPMARGIN=0
LEFTMARGIN=0
GAPHEIGHT=0
GAPWIDTH=0
METRIC=0
CONTROLS=1

[CNT_1]
TYPE=TEXT
TOP=0.1
LEFT=0.1
WIDTH=2.8
HEIGHT=0.4
AUTOSIZE=0
TRANSPARENT=1
ROTATE=0
HALIGN=0
VALIGN=3
FONT_NAME=WenQuanYi Zen Hei
FONT_SIZE=10
ADVANCED=1
ADV_COUNT=3
ADVTYPE_1=FIELD
ADVNUM_1=1
ADVNAME_1=SKU
ADVTYPE_2=TEXT
ADVTXT_2=-
ADVTYPE_3=FIELD
ADVNUM_3=2
ADVNAME_3=名称
"""
open(sys.argv[1], "wb").write(label.replace("\n", "\r\n").encode("gb18030"))
PY
  echo "s3cret-token-0123456789 erp" >"$1/tokens"
  chmod 600 "$1/tokens"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  base="http://127.0.0.1:$port/v1"
  auth="Authorization: Bearer s3cret-token-0123456789"
}
