# An ordinary user for the end-to-end scripts (sourced): tests run as root,
# whom no file mode stops, so what a player meets (a read-only data folder,
# a compositor that refuses root) needs a user of its own. Run as an
# ordinary user already, the scripts play as that user.

# player_create NAME HOME: makes HOME for NAME (creating the user NAME-PID
# when the script runs as root) and sets $PLAYER, $HOME_OF_PLAYER and $as_player, the
# prefix that runs a command as the player. The player may use the X
# display of the script, when there is one.
player_create() {
    HOME_OF_PLAYER=$2
    mkdir -p "$HOME_OF_PLAYER"
    # The player must reach its home through the script's scratch folder.
    chmod 755 "$(dirname "$HOME_OF_PLAYER")"
    if [ "$(id -u)" -ne 0 ]; then
        PLAYER=$(id -un)
        as_player=()
    else
        # One user per run: two runs on one machine (two checkouts, two
        # test trees) must not take each other's player away.
        PLAYER=$1-$$
        local stale
        for stale in $(getent passwd | cut -d: -f1 | grep -E "^$1-[0-9]+\$"); do
            # Left by a run that was killed: its script is gone, so its
            # processes go too, and the user with them.
            if ! kill -0 "${stale##*-}" 2>/dev/null; then
                pkill -KILL -u "$stale" 2>/dev/null
                userdel "$stale" 2>/dev/null
            fi
        done
        useradd -M -d "$HOME_OF_PLAYER" -s /bin/sh "$PLAYER" || return 1
        player_created=1
        chown "$PLAYER:" "$HOME_OF_PLAYER"
        as_player=(runuser -u "$PLAYER" --)
    fi
    if [ -n "${DISPLAY:-}" ]; then
        xauth extract - "$DISPLAY" 2>/dev/null |
            "${as_player[@]}" env HOME="$HOME_OF_PLAYER" xauth -f "$HOME_OF_PLAYER/.Xauthority" merge - 2>/dev/null
    fi
}

# The sanitizer build's settings go with the player into a clean
# environment: without them, leak reports on the system libraries' own
# leftovers would turn every exit into a failure.
player_sanitizer_env=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    if [ -n "${!name:-}" ]; then
        player_sanitizer_env+=("$name=${!name}")
    fi
done

# player_remove: takes away a user player_create made, and what it runs.
player_remove() {
    if [ -n "${player_created:-}" ]; then
        pkill -KILL -u "$PLAYER" 2>/dev/null
        userdel "$PLAYER" 2>/dev/null
        player_created=
    fi
}
