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
#
# The program folder holds a record of the folders the install itself made (.created-folders:
# absolute paths, each ended by a NUL, so that any byte a path may hold comes back as it went in).
# --uninstall removes those once they are empty and no other folder; a reinstall adds the folders it
# made to the record and keeps the earlier ones. An install without a record (one older than it)
# loses only its program folder.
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
# One spelling per folder (no doubled or trailing slash), so that a folder's parents are its
# prefixes up to a slash and the record names folders as uninstall spells them.
tidy() {
    local path=$1
    while [[ $path == *//* ]]; do path=${path//\/\//\/}; done
    [[ $path == / ]] || path=${path%/}
    printf '%s' "$path"
}
[[ -n ${HOME:-} && $HOME == /* ]] || fail "HOME is not an absolute folder"
data_home=$(absolute_or_empty "${XDG_DATA_HOME:-}")
data_home=$(tidy "${data_home:-$HOME/.local/share}")
config_home=$(absolute_or_empty "${XDG_CONFIG_HOME:-}")
config_home=$(tidy "${config_home:-$HOME/.config}")

program_dir=$data_home/quillomet
menu_entry=$data_home/applications/quillomet.desktop
icon_size=48x48
icon=$data_home/icons/hicolor/$icon_size/apps/quillomet.png
# The entry the launcher's 开机自启动 writes (the value name in 开机自启动.reg).
autostart_entry=$config_home/autostart/Quillomet.desktop
date_file=gaokaoday.txt

record_name=.created-folders
# The folders an install puts something into: a recorded folder must be one of them or a parent
# of one, whatever the record file says.
install_folders=("$data_home" "$(dirname -- "$menu_entry")" "$(dirname -- "$icon")")

# Sets recorded to the folders the record in program_dir names, those an install may have made, and
# warns of any other. An unreadable record is an error; no record leaves recorded empty.
read_record() {
    local record=$program_dir/$record_name folder target
    recorded=()
    [[ -e $record ]] || return 0
    [[ -f $record && -r $record ]] || fail "cannot read the record \"$record\""
    # Only entries ended by a NUL count: the end of a cut-off file is no folder.
    while IFS= read -r -d '' folder; do
        [[ -n $folder ]] || continue
        for target in "${install_folders[@]}"; do
            if [[ $target == "$folder" || $target == "$folder"/* ]]; then
                recorded+=("$folder")
                continue 2
            fi
        done
        echo "install.sh: \"$folder\" in \"$record\" is not a folder an install makes; it stays" >&2
    done <"$record"
}

# Removes the given folders that are empty, children before their parents (the longer path first),
# and leaves the rest; fails after all of them if one could not be removed.
remove_empty_folders() {
    local folder status=0
    ((${#@})) || return 0
    while IFS= read -r -d '' folder; do
        folder=${folder#*$'\t'}
        [[ -d $folder && ! -L $folder ]] || continue
        [[ -z $(find "$folder" -maxdepth 0 -empty -printf x) ]] && continue
        rmdir -- "$folder" || status=1
    done < <(for folder; do printf '%d\t%s\0' "${#folder}" "$folder"; done | sort -z -t $'\t' -k1,1nr)
    return "$status"
}

if ((uninstall)); then
    read_record
    removed=() status=0
    for path in "$program_dir" "$menu_entry" "$icon" "$autostart_entry"; do
        if [[ -e $path || -L $path ]]; then
            rm -rf -- "$path"
            removed+=("$path")
        fi
    done
    # The autostart folder and its parents, which the launcher makes for its entry when they are
    # missing, stay: nothing records that it made them, and they may be the user's or another
    # program's.
    remove_empty_folders "${recorded[@]}" || status=1
    if ((${#removed[@]})); then
        printf 'Removed %s\n' "${removed[@]}"
    else
        echo "Nothing to remove: $program_dir is not there, nor its menu entry, icon or start-at-login entry."
    fi
    exit "$status"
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

# Makes dir and its missing parents one at a time and adds those this run made to created, parents
# first; a folder that something else makes meanwhile is not counted.
make_folders() {
    local dir=$1 missing=() error
    while [[ -n $dir && ! -d $dir ]]; do
        missing=("$dir" "${missing[@]}")
        dir=${dir%/*}
    done
    for dir in "${missing[@]}"; do
        if error=$(mkdir -- "$dir" 2>&1); then
            created+=("$dir")
        elif [[ ! -d $dir ]]; then
            fail "${error#mkdir: }"
        fi
    done
}

# Until the new program folder and its record are in place, a failure takes back what this run made.
created=() staging=
undo_install() {
    [[ -z $staging ]] || rm -rf -- "$staging"
    remove_empty_folders "${created[@]}"
}
trap undo_install EXIT
for folder in "${install_folders[@]}"; do
    make_folders "$folder"
done
# The new folder is filled beside the old one and then takes its place, so a failed copy leaves
# the installed programs as they were.
staging=$(mktemp -d -- "$data_home/.quillomet-install.XXXXXX")
cp -R -- "$from/." "$staging/"
if [[ -f $program_dir/$date_file ]]; then
    cp -p -- "$program_dir/$date_file" "$staging/$date_file"
fi
# The record keeps what an earlier install made and is still there, and adds what this run made;
# a folder that was there before it is in neither.
read_record
declare -A listed=()
record=()
for folder in "${recorded[@]}" "${created[@]}"; do
    [[ -d $folder && -z ${listed[$folder]:-} ]] || continue
    listed[$folder]=1
    record+=("$folder")
done
: >"$staging/$record_name"
if ((${#record[@]})); then
    printf '%s\0' "${record[@]}" >"$staging/$record_name"
fi
chmod 755 -- "$staging"
rm -rf -- "$program_dir"
mv -T -- "$staging" "$program_dir"
trap - EXIT

install -m 644 -- "$program_dir/icon.png" "$icon"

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
