#!/usr/bin/env bash
# One build after an edit of the dialog's form must rebuild every program that shows the form: the
# form header is the declared output of a rule that reads the form, and every object that includes
# it depends on that one file, not on a copy generated beside a target.
set -euo pipefail
build=$1 header=$2
fail() { echo "$*" >&2; exit 1; }

rule=$(ninja -C "$build" -t query "$(realpath --relative-to="$build" "$header")")
grep -q 'dialog/Dlg_QT_Kurvel.ui' <<<"$rule" ||
  fail "$header is not the output of a rule that reads the form"
copies=$(find "$build" -name "$(basename "$header")" ! -path "$header")
[ -z "$copies" ] || fail "other copies of the form header: $copies"
objects=$(ninja -C "$build" -t targets all | grep -oE '^[^:]*/(Dlg_QT_Kurvel|test_form)\.cpp\.o')
[ -n "$objects" ] || fail "no object includes the form"
for object in $objects; do
  deps=$(ninja -C "$build" -t deps "$object")
  grep -qF "$header" <<<"$deps" || fail "$object does not depend on $header"
done
echo "the form header is built from the form and every user depends on it: $(wc -w <<<"$objects") objects"
