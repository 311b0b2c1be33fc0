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

# A tuning file that is not one is named for what it is, at once and without reading it whole:
# a named pipe would wait for a writer, /dev/zero never ends.
mkfifo "$tmp/pipe"
head -c 2000000 /dev/zero | tr '\0' ' ' >"$tmp/big.json"
{ printf '{"roundTime_s":'; head -c 100000 /dev/zero | tr '\0' '['; head -c 100000 /dev/zero | tr '\0' ']'
  printf ',"answerTime_s":1}'; } >"$tmp/deep.json"
while IFS='|' read -r config says; do
  timeout 20 "$bin" --headless --config "$config" </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 2 ] || fail "--config $config exited $status, not 2"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "--config $config printed more than one line: $(head -c 300 "$tmp/err")"
  grep -qF -- "$says" "$tmp/err" || fail "--config $config: expected \"$says\", got: $(cat "$tmp/err")"
done <<EOF2
$tmp|is a folder, not a file
$tmp/pipe|is a named pipe, not a file
/dev/zero|is a device, not a file
/dev/null|is a device, not a file
$tmp/big.json|is 2000000 bytes, more than the 1048576 bytes a tuning file may have
$tmp/deep.json|nested deeper than 256 levels
$tmp/missing.json|cannot be read (No such file or directory)
EOF2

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
