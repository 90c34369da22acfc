#!/usr/bin/env bash
# Fails when a tracked C++ file does not follow .clang-format; lists the files.
# Fix them with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted with .clang-format:\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: all C++ files follow .clang-format"
