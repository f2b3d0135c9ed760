# Sourced by the other scripts: the Debian packages the project needs, and how they are installed.

build_packages=(g++ cmake ninja-build pkg-config libcairo2-dev libsdl2-dev libfontconfig-dev libfreetype-dev
    libpng-dev fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev libcups2-dev)
test_packages=(xvfb xauth xdotool x11-apps x11-xkb-utils poppler-utils clang-16 libclang-rt-16-dev cups-daemon
    clang-format-14)

install_missing() {
    local missing=() package as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
