#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it under .clang-format.
set -euo pipefail
root=$1
formatter=$2
cd "$root"
find src tests bench tools -name '*.cpp' -o -name '*.h' | sort | xargs "$formatter" --dry-run --Werror
