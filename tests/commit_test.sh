#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake/Commit.cmake, which names the commit the outputs record: the commit
# of a checkout, marked when its tree is dirty, "unknown" outside one and in a
# folder that is only inside one, and the header left alone when its text
# stays, so that an unchanged tree rebuilds nothing.
set -uo pipefail
script=${1:?path to cmake/Commit.cmake}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
name() {
  cmake -DSOURCE_DIR="$1" -DOUT="$tmp/commit.h" -P "$script" &&
    sed -n 's/^#define TREFOMAT_COMMIT "\(.*\)"$/\1/p' "$tmp/commit.h"
}
expect() { [[ "$1" == "$2" ]] || { echo "FAIL: $3: expected [$2], got [$1]"; failures=$((failures + 1)); }; }

mkdir -p "$tmp/plain" "$tmp/repo/sub"
expect "$(name "$tmp/plain")" unknown "outside a checkout"
git -C "$tmp/repo" init -q
git -C "$tmp/repo" -c user.name=t -c user.email=t@t commit -q --allow-empty -m one
hash=$(git -C "$tmp/repo" rev-parse --short HEAD)
expect "$(name "$tmp/repo")" "$hash" "a clean checkout"
expect "$(name "$tmp/repo/sub")" unknown "a folder inside a checkout"
name "$tmp/repo" > /dev/null
touch -d '2000-01-01' "$tmp/commit.h"
name "$tmp/repo" > /dev/null
expect "$(stat -c %Y "$tmp/commit.h")" "$(date -d '2000-01-01' +%s)" "an unchanged header rewritten"
echo x > "$tmp/repo/file"
git -C "$tmp/repo" add file
expect "$(name "$tmp/repo")" "$hash-dirty" "a dirty checkout"
git -C "$tmp/repo" -c user.name=t -c user.email=t@t commit -q -m two
expect "$(name "$tmp/repo")" "$(git -C "$tmp/repo" rev-parse --short HEAD)" "a rebuild after a commit"
((failures == 0)) && echo "commit: all checks passed"
exit $((failures > 0))
