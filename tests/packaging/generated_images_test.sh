#!/usr/bin/env bash
# The side picture, the icons and the places of the picture's scan frame
# in the tree are what tools/make-images.py makes, byte for byte: none
# edited by hand, none left as it was when the script changed.
#   generated_images_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources/icons" "$work/src/form"
(cd "$work" && python3 "$source_dir/tools/make-images.py")
made=0 differ=0
while IFS= read -r -d '' file; do
  name=${file#"$work"/}
  made=$((made + 1))
  if ! cmp -s "$file" "$source_dir/$name"; then
    echo "FAIL: $name is not what tools/make-images.py makes" >&2
    differ=$((differ + 1))
  fi
done < <(find "$work" -type f -print0)
if [ "$made" -eq 0 ]; then
  echo "FAIL: tools/make-images.py made nothing" >&2
  exit 1
fi
echo "$made files made, $differ differ from the tree"
[ "$differ" -eq 0 ]
