#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the dictionary data
# need, when they are missing. Sourced by run.sh and test.sh.
set -euo pipefail

QUIBLOX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openthesaurus-de-text dict-de-en dict-freedict-eng-deu dict-freedict-fra-deu dict-freedict-lat-deu
  dict-freedict-ita-deu dict-freedict-spa-deu iso-codes zlib1g-dev
  python3 python3-pexpect python3-pyte tmux
  libcairo2-dev libpango1.0-dev libhyphen-dev hyphen-de fonts-dejavu-core poppler-utils
  libpaper-utils cups-client
  nlohmann-json3-dev
)

# What scripts/fuzz.sh adds: clang and its libFuzzer runtime.
QUIBLOX_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

quiblox_install_packages() {
  local missing=()
  for package in "${QUIBLOX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
