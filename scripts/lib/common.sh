# What every script needs: places, progress lines, the Debian packages and the build itself.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CACHE=${TESSELO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tesselo}
JOBS=${JOBS:-$(nproc)}
PRESETS=(native asan native32 win64 win32)

export TESSELO_CACHE=$CACHE
export CCACHE_DIR=$CACHE/ccache CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=10G
mkdir -p "$CACHE"

say() { printf '== %s\n' "$*" >&2; }

die() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
  exit 2
}

# Runs a command and shows its output only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) && return
  printf '%s\n' "$output" | tail -n 60 >&2
  return 1
}

# locked NAME COMMAND...: runs a command that must not run twice at once on this cache.
locked() {
  (
    flock 9
    "${@:2}" 9>&-
  ) 9>"$CACHE/$1.lock"
}

# The reason why the x86 Windows tests cannot run here, given when they cannot.
NO_X86_REASON='this kernel cannot run 32-bit x86 programs'

# True when the kernel runs 32-bit x86 programs, as most x86-64 kernels do. A static program tells,
# since it needs no 32-bit library.
runs_x86() {
  local probe=$CACHE/x86-probe
  if [[ ! -x $probe ]]; then
    i686-linux-gnu-gcc -static -o "$probe.$$" -x c - <<<'int main(void) { return 0; }' || return
    mv "$probe.$$" "$probe"
  fi
  "$probe" &>/dev/null
}

is_installed() { [[ $(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]; }

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

apt_install() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 \
    install -y --no-install-recommends "$@" >&2
}

install_packages() {
  local missing
  mapfile -t missing < <(comm -23 \
    <(grep '^[a-z]' "$ROOT/scripts/packages.txt" | sort -u) \
    <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
  if ((${#missing[@]})); then
    say "Installing ${missing[*]}"
    # A broken third-party source must not stop us; the installation reports what really matters.
    as_root apt-get -qq update >&2 || true
    apt_install "${missing[@]}"
  fi

  # Wine runs x86 programs only with its 32-bit loader, which breaks the "wine" command on a kernel
  # that cannot run it.
  if ! is_installed wine32:i386 && runs_x86; then
    say "Installing wine32:i386"
    [[ " $(dpkg --print-foreign-architectures | xargs) " == *" i386 "* ]] ||
      as_root dpkg --add-architecture i386
    as_root apt-get -qq update >&2 || true
    apt_install wine32:i386
  fi
}

# Makes build/PRESET ready for Ninja, with everything that it needs.
configure() {
  local preset=$1
  [[ " ${PRESETS[*]} " == *" $preset "* ]] || die "no preset '$preset' (there are: ${PRESETS[*]})"
  install_packages
  "$ROOT/scripts/dependencies" "$preset"
  if [[ -f $ROOT/build/$preset/build.ninja ]]; then
    quietly ninja -C "$ROOT/build/$preset" build.ninja
  else
    quietly cmake -S "$ROOT" --preset "$preset"
  fi
}

# has_target PRESET TARGET
has_target() { ninja -C "$ROOT/build/$1" -t query "$2" &>/dev/null; }

# build PRESET [TARGET...]: builds in a configured preset.
build() { ninja -C "$ROOT/build/$1" -j "$JOBS" "${@:2}" >&2; }
