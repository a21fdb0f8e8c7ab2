#!/usr/bin/env bash
# Installs the programs for the current user, like a desktop program:
#   $XDG_DATA_HOME/quillomet                      the program folder (writable: both programs keep
#                                                 gaokaoday.txt beside them; a reinstall keeps it)
#   $XDG_DATA_HOME/applications/quillomet.desktop the application menu entry (runs the launcher)
#   $XDG_DATA_HOME/icons/hicolor/48x48/apps/quillomet.png
# XDG_DATA_HOME is ~/.local/share unless set.
#
#   bash scripts/install.sh [--from FOLDER]   install from FOLDER (default: the build's program
#                                             folder, built first if it is not there)
#   bash scripts/install.sh --uninstall       remove all of the above and the start-at-login entry
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "install.sh: $*" >&2
    exit 1
}

uninstall=0
from=
while (($#)); do
    case $1 in
    --uninstall) uninstall=1 ;;
    --from)
        (($# >= 2)) || fail "--from needs a folder"
        from=$2
        shift
        ;;
    *) fail "unknown argument \"$1\" (expected --uninstall or --from FOLDER)" ;;
    esac
    shift
done

absolute_or_empty() {
    case $1 in /*) printf '%s' "$1" ;; esac
}
[[ -n ${HOME:-} && $HOME == /* ]] || fail "HOME is not an absolute folder"
data_home=$(absolute_or_empty "${XDG_DATA_HOME:-}")
data_home=${data_home:-$HOME/.local/share}
config_home=$(absolute_or_empty "${XDG_CONFIG_HOME:-}")
config_home=${config_home:-$HOME/.config}

program_dir=$data_home/quillomet
menu_entry=$data_home/applications/quillomet.desktop
icon_size=48x48
icon=$data_home/icons/hicolor/$icon_size/apps/quillomet.png
# The entry the launcher's 开机自启动 writes (the value name in 开机自启动.reg).
autostart_entry=$config_home/autostart/Quillomet.desktop
date_file=gaokaoday.txt

# Removes the folders an install created once they hold nothing more, up to but not including stop.
prune_empty() {
    local dir=$1 stop=$2
    while [[ $dir != "$stop" && $dir == "$stop"/* ]]; do
        rmdir -- "$dir" 2>/dev/null || return 0
        dir=$(dirname -- "$dir")
    done
}

if ((uninstall)); then
    rm -rf -- "$program_dir"
    rm -f -- "$menu_entry" "$icon" "$autostart_entry"
    # Up to the home folder where the data and config folders lie in it (~/.local/share).
    data_top=$data_home config_top=$config_home
    [[ $data_home != "$HOME"/* ]] || data_top=$HOME
    [[ $config_home != "$HOME"/* ]] || config_top=$HOME
    prune_empty "$(dirname -- "$menu_entry")" "$data_top"
    prune_empty "$(dirname -- "$icon")" "$data_top"
    prune_empty "$(dirname -- "$autostart_entry")" "$config_top"
    echo "Removed $program_dir, its menu entry, its icon and its start-at-login entry."
    exit 0
fi

# Desktop Entry string values: backslash, newline, tab and carriage return escaped, a leading
# blank as \s.
escape_value() {
    local text=$1 out= c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
        \\) out+='\\' ;;
        $'\n') out+='\n' ;;
        $'\t') out+='\t' ;;
        $'\r') out+='\r' ;;
        ' ') if ((i == 0)); then out+='\s'; else out+=' '; fi ;;
        *) out+=$c ;;
        esac
    done
    printf '%s' "$out"
}

# One Exec argument: always in double quotes, with ", `, $ and \ escaped by a backslash and %
# doubled, so that no character of it can split it, start a field code or reach a shell.
quote_exec_argument() {
    local text=$1 out='"' c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
        '"' | '`' | '$' | \\) out+="\\$c" ;;
        %) out+='%%' ;;
        *) out+=$c ;;
        esac
    done
    printf '%s"' "$out"
}

if [[ -z $from ]]; then
    from=${QUILLOMET_BUILD_DIR:-$root/build}/app
    if [[ ! -x $from/main || ! -x $from/Quillomet ]]; then
        bash "$root/scripts/setup.sh"
        bash "$root/scripts/build.sh"
    fi
fi
for program in main Quillomet cmd errorbox; do
    [[ -x $from/$program ]] || fail "\"$from\" holds no program \"$program\"; is it the built program folder?"
done
[[ -f $from/icon.png ]] || fail "\"$from\" holds no icon.png"
# A menu entry holds UTF-8 text without control characters other than the escaped ones.
LC_ALL=C.UTF-8 iconv -f UTF-8 -t UTF-8 <<<"$program_dir" >/dev/null 2>&1 ||
    fail "the folder \"$program_dir\" is not UTF-8 text, so no menu entry can name it"
! tr -d '\n\t\r' <<<"$program_dir" | LC_ALL=C grep -q '[[:cntrl:]]' ||
    fail "the folder \"$program_dir\" holds control characters, so no menu entry can name it"

mkdir -p -- "$data_home"
# The new folder is filled beside the old one and then takes its place, so a failed copy leaves
# the installed programs as they were.
staging=$(mktemp -d -- "$data_home/.quillomet-install.XXXXXX")
trap 'rm -rf -- "$staging"' EXIT
cp -R -- "$from/." "$staging/"
if [[ -f $program_dir/$date_file ]]; then
    cp -p -- "$program_dir/$date_file" "$staging/$date_file"
fi
chmod 755 -- "$staging"
rm -rf -- "$program_dir"
mv -T -- "$staging" "$program_dir"
trap - EXIT

install -D -m 644 -- "$program_dir/icon.png" "$icon"

mkdir -p -- "$(dirname -- "$menu_entry")"
entry_tmp=$(mktemp -- "$(dirname -- "$menu_entry")/.quillomet.desktop.XXXXXX")
trap 'rm -f -- "$entry_tmp"' EXIT
{
    printf '[Desktop Entry]\n'
    printf 'Type=Application\n'
    printf 'Name=Gaokao Countdown\n'
    printf 'Name[zh]=高考倒计时\n'
    printf 'Name[zh_CN]=高考倒计时\n'
    printf 'Comment=Counts down to the college entrance examination over the desktop\n'
    printf 'Comment[zh_CN]=在桌面上显示距离高考还有多少天\n'
    printf 'Exec=%s\n' "$(escape_value "$(quote_exec_argument "$program_dir/main")")"
    printf 'Path=%s\n' "$(escape_value "$program_dir")"
    printf 'Icon=quillomet\n'
    printf 'Terminal=false\n'
    printf 'Categories=Utility;Clock;\n'
} >"$entry_tmp"
chmod 644 -- "$entry_tmp"
mv -f -- "$entry_tmp" "$menu_entry"
trap - EXIT

echo "Installed in $program_dir; the application menu lists it as 高考倒计时 (Gaokao Countdown)."
echo "Remove it with: bash scripts/install.sh --uninstall"
