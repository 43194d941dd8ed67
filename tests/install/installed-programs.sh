# Checks of installed programs under a root: sourced by install-tree.sh and deb-package.sh.
#   check_programs BINDIR SOURCE_DIR WORK_DIR

fail() { echo "FAIL: $*" >&2; exit 1; }

check_programs() {
  local bin=$1 src=$2 work=$3 out status
  out=$("$bin/parmix" --version) || fail "parmix --version exited with $?"
  [ "$out" = "parmix 3.4.0" ] || fail "parmix --version printed '$out'"
  out=$("$bin/parmix" --help) || fail "parmix --help exited with $?"
  case $out in *FILE.dat*--lang*) ;; *) fail "parmix --help does not describe FILE.dat and --lang: $out" ;; esac
  status=0
  "$bin/parmix" --no-such-option 2>"$work/unknown.err" >/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "parmix --no-such-option exited with $status, not 2"
  grep -q "no-such-option" "$work/unknown.err" && grep -q -- "--help" "$work/unknown.err" ||
    fail "parmix's message for an unknown option names neither it nor --help: $(cat "$work/unknown.err")"

  out=$("$bin/parmix-emulator" --version) || fail "parmix-emulator --version exited with $?"
  [ "$out" = "parmix-emulator 3.4.0" ] || fail "parmix-emulator --version printed '$out'"
  "$bin/parmix-emulator" --help >/dev/null || fail "parmix-emulator --help exited with $?"

  out=$("$bin/parmix-cli" --version) || fail "parmix-cli --version exited with $?"
  [ "$out" = "parmix-cli 3.4.0" ] || fail "parmix-cli --version printed '$out'"
  "$bin/parmix-cli" --help >/dev/null || fail "parmix-cli --help exited with $?"
  out=$("$bin/parmix-cli" show "$src/tests/data/dataset-universal.dat" --lang en) || fail "parmix-cli show exited with $?"
  case $out in *"TT 101"*VEXA-K730-Uni*) ;; *) fail "parmix-cli show printed no tag and device: $out" ;; esac
  # The protocol is painted by parmix-cli-protocol, which the installed parmix-cli finds in its place.
  rm -f "$work/protocol.pdf"
  out=$("$bin/parmix-cli" protocol "$src/tests/data/dataset-universal.dat" -o "$work/protocol.pdf" --lang en) ||
    fail "parmix-cli protocol exited with $?"
  [ "$out" = "$work/protocol.pdf" ] || fail "parmix-cli protocol printed '$out'"
  [ "$(head -c 5 "$work/protocol.pdf")" = "%PDF-" ] || fail "parmix-cli protocol wrote no PDF"
  out=$(ldd "$bin/parmix-cli") || fail "ldd parmix-cli exited with $?"
  case $out in *libQt6Gui*) fail "the installed parmix-cli loads QtGui: $out" ;; esac
}

# The files of the desktop integration under a prefix (usr or the install prefix).
check_desktop_files() {
  local share=$1/share id=com.korvath.Parmix size
  for f in "applications/$id.desktop" "metainfo/$id.metainfo.xml" "mime/packages/$id.xml" \
           "icons/hicolor/scalable/apps/$id.svg" man/man1/parmix.1 man/man1/parmix-cli.1 man/man1/parmix-emulator.1 \
           parmix/help/de/index.html parmix/help/en/common/select-device.html parmix/help/fr/index.html parmix/help/help.css; do
    [ -s "$share/$f" ] || fail "$share/$f is missing"
  done
  for size in 16 22 24 32 48 64 128 256 512; do
    file "$share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
      fail "icon $size: $(file "$share/icons/hicolor/${size}x${size}/apps/$id.png")"
  done
  grep -q '^Exec=parmix %f$' "$share/applications/$id.desktop" || fail "the desktop entry does not start parmix %f"
  desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null || fail "appstreamcli validate"
  for page in parmix parmix-cli parmix-emulator; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1" 2>"$work/man.err" >/dev/null || fail "man $page"
    [ ! -s "$work/man.err" ] || fail "man $page: $(cat "$work/man.err")"
  done
  # The data sets are a MIME type whose handler is the program.
  rm -rf "$work/mime" && mkdir -p "$work/mime/packages" && cp "$share/mime/packages/$id.xml" "$work/mime/packages/"
  update-mime-database "$work/mime" || fail "update-mime-database"
  grep -q 'application/x-parmix-dataset:\*\.dat' "$work/mime/globs2" || fail "no *.dat glob in the MIME database"
  grep -q 'application/x-parmix-dataset' "$work/mime/magic" || fail "no magic for data sets in the MIME database"
  grep -q '^MimeType=application/x-parmix-dataset;' "$share/applications/$id.desktop" || fail "the desktop entry handles no data sets"
}
