# Sourced by the screenshot scripts: the one way they build what they run.
# build_target TARGET: builds TARGET in the default preset's build tree, or in VANTREL_BUILD_DIR
# when that is set (configured there with Ninja the first time), and sets BIN_DIR to the folder
# the programs land in.
BIN_DIR=

build_target() {
  local target=$1
  if [ -n "${VANTREL_BUILD_DIR:-}" ]; then
    [ -f "$VANTREL_BUILD_DIR/build.ninja" ] || cmake -S . -B "$VANTREL_BUILD_DIR" -G Ninja >/dev/null
    cmake --build "$VANTREL_BUILD_DIR" -j "$(nproc)" --target "$target"
    BIN_DIR=$VANTREL_BUILD_DIR/bin
  else
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" --target "$target"
    BIN_DIR=build/default/bin
  fi
}
