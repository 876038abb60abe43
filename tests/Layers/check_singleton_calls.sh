#!/bin/sh
# The game's one-instance objects are reached through Instance() only where the application wires
# the program together; everything below gets them handed down (the GameServices bundle, or the
# one object a class needs). Allowed: the wiring files named here and the singletons' own
# definitions (a file that defines an Instance()). Prints each offending line and fails when
# there is one.
set -eu
root=${1:?usage: check_singleton_calls.sh SOURCE_DIR}
cd "$root"
wiring='Game/Main.cpp Game/App/GameApp.cpp Game/App/GameServices.cpp'
status=0
for file in $(grep -rlE --include='*.h' --include='*.cpp' '::Instance\(\)' Game | sort); do
    case " $wiring " in *" $file "*) continue ;; esac
    if grep -qE '^[A-Za-z_][A-Za-z0-9_]*& *([A-Za-z_][A-Za-z0-9_]*)::Instance\(\)$' "$file"; then
        continue
    fi
    grep -nH '::Instance()' "$file"
    status=1
done
if [ "$status" -ne 0 ]; then
    echo "one-instance objects reached outside the application's wiring (above): hand them down instead" >&2
fi
exit "$status"
