#!/bin/sh
# Installs the build into a temporary root (DESTDIR) and runs the programs from there as an
# installed program runs: no --home and no CORVANE_HOME, so the home is made in the user's data
# folder, and the dictionary is the one installed with the program.
# Usage: install_test.sh CMAKE BUILD-FOLDER
set -eu
cmake=$1
build=$2
work=$(mktemp -d)
corvane_pid=""
cleanup() {
    [ -n "$corvane_pid" ] && kill "$corvane_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
usr=$work/root/usr
for file in bin/corvane bin/corvane-tool share/corvane/corvan.dct \
    share/applications/org.corvane.corvane.desktop share/metainfo/org.corvane.corvane.metainfo.xml \
    share/icons/hicolor/48x48/apps/corvane.png share/icons/hicolor/scalable/apps/corvane.svg \
    share/man/man1/corvane.1.gz share/man/man1/corvane-tool.1.gz \
    share/bash-completion/completions/corvane-tool share/doc/corvane/copyright \
    share/doc/corvane/changelog.gz; do
    [ -s "$usr/$file" ] || fail "$file is not installed"
done

# The desktop entry and its AppStream description are valid; the entry opens .dbf files.
desktop-file-validate "$usr/share/applications/org.corvane.corvane.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.corvane.corvane.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -qx 'Exec=corvane %f' "$usr/share/applications/org.corvane.corvane.desktop" ||
    fail "the desktop entry does not pass the file on"
grep -qx 'MimeType=application/x-dbf;' "$usr/share/applications/org.corvane.corvane.desktop" ||
    fail "the desktop entry does not open .dbf files"
gzip -dc "$usr/share/man/man1/corvane-tool.1.gz" | grep -q 'letters list' ||
    fail "the manual page of corvane-tool lacks the commands"

unset CORVANE_HOME
export HOME="$work/user" XDG_DATA_HOME="$work/user/data"
home=$XDG_DATA_HOME/corvane
tool=$usr/bin/corvane-tool

"$tool" --help | grep -q '^Usage: corvane-tool' || fail "corvane-tool --help"
# The dictionary installed with the program serves a home that has none.
suggestion=$("$tool" spell suggest recieve --max 1) || fail "corvane-tool spell suggest"
[ "$suggestion" = "$(printf '85\treceive')" ] || fail "spell suggest gave '$suggestion'"
# A command that makes its tables makes the home in the user's data folder.
letters=$("$tool" letters list) || fail "corvane-tool letters list"
printf '%s\n' "$letters" | grep -qx "Thank you for staying in touch" ||
    fail "letters list gave '$letters'"
[ -f "$home/sysdata/LETTER.DBF" ] || fail "no LETTER.DBF in $home/sysdata"

# Completion offers the tool's own command groups, commands and options.
completions=$(bash -c ". '$usr/share/bash-completion/completions/corvane-tool'
    complete_words() { COMP_WORDS=(\"\$@\"); COMP_CWORD=\$((\$# - 1)); _corvane_tool; echo \"\${COMPREPLY[*]}\"; }
    complete_words '$tool' le
    complete_words '$tool' letters ''
    complete_words '$tool' letters merge --o") || fail "bash completion"
[ "$completions" = "$(printf 'letters\nlist merge\n--out')" ] ||
    fail "bash completion gave: $completions"

# The program starts on a new home in the user's data folder: it makes the system tables and
# the first address file, opens that file and remembers it as the recent file.
QT_QPA_PLATFORM=offscreen "$usr/bin/corvane" >"$work/corvane.log" 2>&1 &
corvane_pid=$!
waited=0
until grep -qi 'add0001\.DBF' "$home/CORVAN.ini" 2>/dev/null; do
    kill -0 "$corvane_pid" 2>/dev/null || fail "corvane ended: $(cat "$work/corvane.log")"
    [ "$waited" -lt 240 ] || fail "corvane did not open its first address file"
    sleep 0.5
    waited=$((waited + 1))
done
for file in DATA/add0001.DBF DATA/add0001.CDX sysdata/CSZ.DBF sysdata/ZIPCITY.DBF; do
    [ -f "$home/$file" ] || fail "no $file in $home"
done
kill "$corvane_pid" 2>/dev/null
wait "$corvane_pid" 2>/dev/null || true
corvane_pid=""

# Labels print from the installed program's home: records go into the first address file and
# come out on the ready Avery 5160 sheet.
# The columns are those the export writes: prefix, first, middle, last, title, organisation,
# street, second street, city, state, ZIP.
printf ',Ann,,Baker,,,1 Main St,,Springfield,IL,62704-1234\n,Bob,,Cole,,,2 Oak Ave,,Vienna,VA,22180\n' \
    >"$work/people.csv"
"$tool" import csv "$work/people.csv" --into "$home/DATA/add0001.DBF" >"$work/import.log" 2>&1 ||
    fail "import csv: $(cat "$work/import.log")"
"$tool" labels list | grep -q '^Avery 5160 Address Labels' || fail "no ready Avery 5160 labels"
"$tool" labels print "$home/DATA/add0001.DBF" --definition "Avery 5160 Address Labels" \
    --out "$work/labels.pdf" >"$work/labels.log" 2>&1 || fail "labels print: $(cat "$work/labels.log")"
pdftotext "$work/labels.pdf" - | grep -q 'Springfield IL 62704-1234' ||
    fail "the labels lack the first record: $(pdftotext "$work/labels.pdf" -)"
pdftotext "$work/labels.pdf" - | grep -q 'Bob Cole' || fail "the labels lack the second record"
echo "installed programs ran on $home and printed labels"
