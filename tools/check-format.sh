#!/bin/bash
# Fails, naming the places, when a tracked .cpp or .h file differs from what
# clang-format makes of it with the project's .clang-format. To fix a file:
# clang-format -i FILE.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
