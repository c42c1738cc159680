#!/bin/sh
# kestrava-cli info, item and search with --json: valid JSON (python3 -m
# json.tool) carrying the same figures as the text output.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
TMP=$(mktemp -d); trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
"$CLI" item 16060-00 >"$TMP/item.txt" 2>/dev/null
if [ $? -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi

"$CLI" info >"$TMP/info.txt" || fail "info"
"$CLI" info --json >"$TMP/info.json" || fail "info --json"
"$CLI" item 16060-00 --json >"$TMP/item.json" || fail "item --json"
"$CLI" search "glass beaker" >"$TMP/search.txt" || fail "search"
"$CLI" search --json "glass beaker" >"$TMP/search.json" || fail "search --json"
for f in info item search; do
    python3 -m json.tool "$TMP/$f.json" >/dev/null || fail "$f --json is not JSON: $(cat "$TMP/$f.json")"
done

python3 - "$TMP" <<'PY' || fail "JSON and text disagree"
import json, re, sys
d = sys.argv[1]
def text(name): return open(f"{d}/{name}.txt", encoding="utf-8").read()
def data(name): return json.load(open(f"{d}/{name}.json", encoding="utf-8"))
info, t = data("info"), text("info")
def field(label): return int(re.search(r"^" + label + r":\s+(\d+)", t, re.M).group(1))
assert info["items"] == field("Items"), "items"
assert info["catalog_pages"] == field("Catalog pages"), "pages"
assert info["help_topics"] == field("Help topics"), "help topics"
stamp = re.search(r"^Catalog stamp:\s+(-?\d+)", t, re.M)
assert info["catalog_stamp"] == (int(stamp.group(1)) if stamp else None), "stamp"
item, t = data("item"), text("item")
assert "$" + item["unit_price"] in t.split("Unit price:")[1].splitlines()[0], "unit price"
assert item["page"] == int(re.search(r"^Page:\s+(\d+)", t, re.M).group(1)), "page"
assert item["description"][0] in t.splitlines()[1], "description"
assert item["package_text"] in t, "package text"
search, t = data("search"), text("search").splitlines()
assert search["description"] == t[0], "description"
assert f'{search["count"]} items' == t[1], "count"
rows = [line.split("\t") for line in t[2:]]
assert [[r["item"], r["page"], r["description"]] for r in search["items"]] == rows, "rows"
PY
echo "ok"
