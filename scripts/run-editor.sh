#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor. Arguments are passed to the editor
# (for example a picture file to open).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build_project
exec "$BUILD_DIR/bin/BrivonaStudio" "$@"
