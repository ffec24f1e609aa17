# Shared set-up for scripts/run and scripts/test (sourced, not run): installs
# the Debian packages that are missing, then configures and builds a tree.
# It never installs anything when every package is already present.

KESTRAVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KESTRAVA_PACKAGES=(
    cmake g++ pkg-config make
    libsdl2-dev libglew-dev libglu1-mesa-dev libcairo2-dev libopenal-dev
    libvorbis-dev libogg-dev libfontconfig-dev fonts-dejavu-core libgl1-mesa-dri
    libgtest-dev libbenchmark-dev libtinyobjloader-dev
    libx11-dev xvfb xauth xdotool clang libclang-rt-14-dev
    desktop-file-utils appstream groff-base x11-utils
    dpkg-dev file lintian sway xwayland wtype weston python3
)

kestrava_install_packages() {
    local missing=()
    local pkg
    for pkg in "${KESTRAVA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# kestrava_build DIR [cmake options...]: configure (once) and build DIR.
kestrava_build() {
    local dir=$1
    shift
    cmake -S "$KESTRAVA_ROOT" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
