# Sourced by the set-up scripts: installs the named Debian packages that are
# not installed yet, and touches apt only when something is missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Generates the C library's locales that are missing, each named by its line of
# /usr/share/i18n/SUPPORTED ("de_DE.UTF-8 UTF-8", "tr_TR ISO-8859-9"), with one
# run of locale-gen for all of them.
ensure_locales() {
    local available line name
    local missing=()
    available="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
    for line in "$@"; do
        name="$(echo "${line%% *}" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
        grep -qxF "$name" <<<"$available" || missing+=("$line")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Generating the locales: ${missing[*]}" >&2
    for line in "${missing[@]}"; do
        "${sudo[@]}" sed -i "s/^# *\(${line}\)\$/\1/" /etc/locale.gen
        grep -qxF "$line" /etc/locale.gen || echo "$line" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen >/dev/null
}
