# Sourced by the test and run scripts: a throwaway Wine prefix inside the build tree,
# a HOME of its own whose ALSA output goes to a file, and a virtual X display. Nothing
# here touches the user's own ~/.wine, display or files.
#   use_wine_prefix PREFIX         exports WINEPREFIX and the quiet settings every run uses
#   start_wine_session BUILD_DIR   exports WINEPREFIX, HOME, DISPLAY, MORVICK_TEST_AUDIO
#   stop_wine_session              ends the prefix's wineserver and the display

use_wine_prefix() {
    export WINEPREFIX=$1
    export WINEARCH=win32
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

start_wine_session() {
    local build=$1
    use_wine_prefix "$build/wineprefix"
    export HOME="$build/home"
    export MORVICK_TEST_AUDIO="$HOME/audio.raw"
    export XDG_RUNTIME_DIR="$HOME/runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # Every sound the programs play is appended to one raw file.
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$MORVICK_TEST_AUDIO"
    format "raw"
}
ASOUND

    # Xvfb picks a free display itself, so sessions started side by side never collide.
    local displayfile="$build/xvfb.display"
    rm -f "$displayfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$build/xvfb.log" 2>&1 &
    MORVICK_XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$displayfile" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$displayfile")"

    rm -rf "$WINEPREFIX"
    wineboot -i >"$build/wineboot.log" 2>&1
    # Without a window manager Wine waits for one at every GUI program's exit.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    # Keep one wineserver and Wine's own service processes for the whole run, so that
    # each program starts quickly and no test's output pipe is held open by a service.
    wineserver -p
    wineboot >/dev/null 2>&1 </dev/null
}

stop_wine_session() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    [ -n "${MORVICK_XVFB_PID:-}" ] && kill "$MORVICK_XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}
