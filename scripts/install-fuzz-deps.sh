#!/usr/bin/env bash
# Installs the Debian packages the fuzz targets need: clang and its libFuzzer and sanitizer
# runtimes.
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" clang libclang-rt-14-dev cmake make
