#!/bin/sh
# The meta-object file of a .cpp that includes "<name>.moc"; for one that does not, an empty
# file, so that adding the include later needs no new configure run. A grep costs far less than
# a moc run, and most sources include no .moc.
#     MocIfIncluded.sh MOC SOURCE OUT NAME [MOC OPTIONS...]
moc=$1 source=$2 out=$3 name=$4
shift 4
if grep -qF "#include \"$name.moc\"" "$source"; then
    exec "$moc" "$@" "$source" -o "$out" --output-dep-file --dep-file-path "$out.d"
fi
: > "$out"
printf '%s: %s\n' "$out" "$source" > "$out.d"
