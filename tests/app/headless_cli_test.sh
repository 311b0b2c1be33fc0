#!/usr/bin/env bash
# The real program: bad options exit 2 with one line; a headless session survives any input.
set -u
bin=$1
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for args in "--fly" "--seed x" "--size 3" "--bot 2:0" "--bot 0.5" "--headless --config $tmp/missing.json"; do
  # shellcheck disable=SC2086
  "$bin" $args </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 2 ] || fail "'$args' exited $status, not 2"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "'$args' printed more than one line: $(cat "$tmp/err")"
done

# Empty, binary and very long lines, then a real command: every line gets one JSON reply.
{
  echo ""
  head -c 3000 /dev/urandom | tr -d '\n'
  echo ""
  head -c 200000 /dev/zero | tr '\0' 'a'
  echo ""
  echo "tick 0.1"
  echo "quit"
} | "$bin" --headless --seed 1 --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 0 ] || fail "headless session exited $status"
[ "$(wc -l <"$tmp/out")" -eq 5 ] || fail "expected 5 replies, got: $(cat "$tmp/out")"
node -e '
  const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
  const replies = lines.map(l => JSON.parse(l));
  const oks = replies.map(r => r.ok);
  if (JSON.stringify(oks) !== "[false,false,false,true,true]") { console.log("FAIL: oks " + oks); process.exit(1); }
' "$tmp/out" || exit 1

# The end of input quits cleanly too.
echo "state" | "$bin" --headless >/dev/null 2>&1 || fail "end of input did not exit 0"
echo "ok"
