# Shared by scripts/play, scripts/test and scripts/bench: installs what is missing, quietly when
# nothing is, and configures a preset once.

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

APT_UPDATED=0
# need_packages "why they are needed" pkg...
need_packages() {
  local why=$1; shift
  local missing=()
  local provided
  # Some packages come from another that provides them (nodejs from NodeSource provides npm).
  provided=$(dpkg-query -W -f='${Provides}\n' 2>/dev/null | tr ',' '\n' | sed 's/ (.*//; s/^ *//')
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || grep -qx "$p" <<<"$provided" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]} (${why})."
  if [ $APT_UPDATED -eq 0 ]; then
    as_root apt-get update -qq
    APT_UPDATED=1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

NATIVE_PACKAGES=(build-essential cmake ninja-build pkg-config libglfw3-dev libgles-dev libegl-dev
  nlohmann-json3-dev libstb-dev libgtest-dev libbenchmark-dev libopenal-dev
  xvfb libgl1-mesa-dri)
WEB_PACKAGES=(emscripten node-acorn nodejs npm zopfli)
BROWSER_PACKAGES=(chromium)
FUZZ_PACKAGES=(libclang-rt-14-dev)
# The window benchmark presses a key in the game's window.
BENCH_PACKAGES=(xdotool)

# npm packages of the web build and its browser tests, installed once into web/node_modules.
need_web_node_modules() {
  local root=$1
  [ -f "$root/web/package.json" ] || return 0
  if [ ! -d "$root/web/node_modules" ] || [ "$root/web/package.json" -nt "$root/web/node_modules" ]; then
    echo "Installing the web build's npm packages (terser, to minify the page's script; playwright-core, to drive Chromium)."
    (cd "$root/web" && npm install --no-audit --no-fund --silent >/dev/null) && touch "$root/web/node_modules"
  fi
}

# configure_preset NAME: configures build/NAME once; later builds are incremental.
configure_preset() {
  local root=$1 preset=$2
  if [ ! -f "$root/build/$preset/CMakeCache.txt" ]; then
    (cd "$root" && NODE_PATH=/usr/share/nodejs cmake --preset "$preset" >/dev/null)
  fi
}

build_preset() {
  local root=$1 preset=$2 status=0
  configure_preset "$root" "$preset"
  local log="$root/build/$preset/build-output.txt"
  (cd "$root" && NODE_PATH=/usr/share/nodejs cmake --build --preset "$preset" -- -j"$(build_jobs)") >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    grep -vE '^\[[0-9]+/[0-9]+\]' "$log" | tail -n 60
    echo "The $preset build failed (whole log: $log)."
    return 1
  fi
}

build_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  # Linking the sanitizer and wasm builds takes a lot of memory; 8 jobs fit in 24 GiB.
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}
