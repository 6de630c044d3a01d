#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet. An argument
# @<list> names a file in tools/ that lists packages (# starts a comment).
set -euo pipefail
exec 1>&2 # progress only: callers keep their standard output for their own results
here=$(cd "$(dirname "$0")" && pwd)
wanted=()
for argument in "$@"; do
    if [[ $argument == @* ]]; then
        read -r -a listed <<<"$(sed 's/#.*//' "$here/${argument#@}" | tr '\n' ' ')"
        wanted+=("${listed[@]}")
    else
        wanted+=("$argument")
    fi
done
missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
