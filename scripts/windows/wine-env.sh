# The one wine set-up of the Windows build, for every script that starts
# wine. Sourced, not run, with BUILD set to the build folder.
# shellcheck shell=bash

# shellcheck disable=SC2034 # for the scripts that source this
WINE=/usr/lib/wine/wine64 # Debian's wine64 keeps its program off the PATH
# shellcheck disable=SC2034
WINESERVER=/usr/lib/wine/wineserver64
# One wine prefix inside the build folder, so nothing of the user's own wine
# is touched. Mono and Gecko are not needed and not offered. Wine's menu
# builder is never started: it would copy every Start-menu entry and icon a
# program makes (the installer's, ZUZhra.exe's) into the home folder, under
# ~/.local/share/applications, ~/.config/menus and ~/.local/share/icons,
# where they would stay after the build folder is gone.
export WINEPREFIX=$BUILD/wineprefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# What the programs of a run keep for the next one (openbox's log, Mesa's
# shader cache of wine's drawing) stays in the build folder too.
export XDG_CACHE_HOME=$BUILD/cache
