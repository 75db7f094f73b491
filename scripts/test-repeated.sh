#!/usr/bin/env bash
# Runs every test program of a built tree twice over in one process (or
# shard), shuffled, so that a test leaning on what another left behind (or on
# a process-wide state it changed) fails. CTest gives each test a process of
# its own and never sees that.
# usage: scripts/test-repeated.sh [BUILD_DIR]   (build/debug by default)
# Each job's time goes to BUILD_DIR/repeat-times.log, longest first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build/debug}"
jobs="$(nproc)"

# The client's run tests each play the whole client, and the server's tests
# wait on connections, deadlines and closes, so those programs take a minute or
# more where the others take seconds: they run in shards side by side (each
# shard still repeats and shuffles its own tests).
shards_of() {
    case "$1" in
        test_client_app) echo 16 ;;
        test_server) echo 10 ;;
        test_client_battle) echo 4 ;;
        test_client_stage|test_client_features_tutorial|test_client_features_character|test_client_foundation_content) echo 2 ;;
        *) echo 1 ;;
    esac
}
# Tests that take a shard's time by themselves run as jobs of their own (each
# still twice over), and their program's shards leave them out: the main road
# played at a player's pace, the stage battles that raise an account to level
# five, and the login queue's outbox filled by four hundred thousand asks.
alone=(
    "test_client_app TitleRoadRunTest.TheMainRoadSendsTheSameRequestsAndTakesTheSamePicturesAtEitherPace"
    "test_client_app StageBattlesOfADayRunTest.ClearsRaiseTheAccountLevelUntilLevelFiveOpensTheDailyDungeon"
    "test_server LoginQueueTest.AClientThatDoesNotReadIsClosedAtTheOutboxBound"
)

times="$build/repeat-times.log"
: >"$times"
{
    for i in "${!alone[@]}"; do
        read -r name test <<<"${alone[$i]}"
        if [ -x "$build/$name" ]; then echo "99 $build/$name 0 1 $test alone-$i"; fi
    done
    for program in "$build"/test_*; do
        [ -f "$program" ] && [ -x "$program" ] || continue
        name="$(basename "$program")"
        shards="$(shards_of "$name")"
        filter="*"
        for entry in "${alone[@]}"; do
            read -r owner test <<<"$entry"
            if [ "$owner" = "$name" ]; then
                if [ "$filter" = "*" ]; then filter="-$test"; else filter="$filter:$test"; fi
            fi
        done
        shard=0
        while [ "$shard" -lt "$shards" ]; do
            echo "$shards $program $shard $shards $filter $shard"
            shard=$((shard + 1))
        done
    done
    # The longest jobs first, so that none of them starts last.
} | sort -s -k1,1nr | cut -d' ' -f2- | BRACKWEN_SOURCE_DIR="$root" REPEAT_TIMES="$times" xargs -P "$jobs" -L 1 sh -c '
    log="$1.repeat-$5.log"
    started=$(date +%s.%N)
    GTEST_FILTER="$4" GTEST_SHARD_INDEX="$2" GTEST_TOTAL_SHARDS="$3" "$1" --gtest_repeat=2 --gtest_shuffle --gtest_brief=1 >"$log" 2>&1 ||
        { cat "$log"; exit 1; }
    echo "$(date +%s.%N) $started $(basename "$1") $5" | awk "{ printf \"%6.1f s %s %s\\n\", \$1 - \$2, \$3, \$4 }" >>"$REPEAT_TIMES"
' _
sort -rn -o "$times" "$times"
