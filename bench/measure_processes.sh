#!/usr/bin/env bash
# Whole-process wall time and peak memory (maximum resident set, from /usr/bin/time -v) of the
# command line against the tools users compare it with, on the same files, runs alternating.
# Prints medians, the ratio to the baseline and input+output sizes.
# Usage: bench/measure_processes.sh PATH/TO/fernbrook-cli [RUNS]
# MEASURE_ONLY=project|lists|kwdb runs one group of measurements.
# (the build's bench/bench_project, next to the command line, writes the project measured)
set -euo pipefail
cli=$(realpath "${1:?usage: $0 PATH/TO/fernbrook-cli [RUNS]}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FERNBROOK_PROFILE="$work/profile.ini"
cd "$work"
want() { [ -z "${MEASURE_ONLY:-}" ] || [ "$MEASURE_ONLY" = "$1" ]; }

if want lists; then
python3 - <<'PY'
import random
words = ("red shoes cheap running buy online best women leather boots sale blue kids trail winter "
         "summer review store black white brand light walking hiking sport outdoor comfort").split()
r = random.Random(11)
with open("phrases.txt", "w") as f:  # 1,000 seven-word phrases: 5,040,000 orders
    for i in range(1000):
        f.write(" ".join(r.choice(words) for _ in range(6)) + " keyword%04d\n" % i)
r = random.Random(7)
distinct = [" ".join(r.choice(words) for _ in range(2)) + " %d" % r.randrange(100000)
            for _ in range(700000)]
lines = distinct + [d.upper() for d in (r.choice(distinct) for _ in range(300000))]
r.shuffle(lines)
with open("cases.txt", "w") as f:  # 1,000,000 keywords, 300,000 upper-case copies
    f.write("\n".join(lines) + "\n")
letters = "abcdefghijklmnopqrstuvwxyz"
with open("random.txt", "w") as f:  # 1,000,000 random multi-word keywords
    for _ in range(1000000):
        f.write(" ".join("".join(r.choice(letters) for _ in range(r.randint(3, 9)))
                         for _ in range(r.randint(2, 4))) + "\n")
r = random.Random(5)
with open("misspell.txt", "w") as f:  # 155,552 keywords: about 23.5 million misspelled entries
    for _ in range(155552):
        f.write(" ".join(r.choice(words) for _ in range(3)) + " %d\n" % r.randrange(1000000, 10000000))
heads = [" ".join(r.choice(words) for _ in range(3)) for _ in range(5000)]
with open("ten_million.txt", "w") as f:  # 10,000,000 keywords of about 30 characters
    for i in range(10000000):
        f.write("%s %d\n" % (heads[i % 5000], 1000000 + i))
PY
fi

# run NAME OUTPUT COMMAND...: one timed run; appends "seconds kilobytes" to NAME.runs.
run() {
    local name=$1 output=$2
    shift 2
    /usr/bin/time -v -o "$name.time" "$@" >"$output" 2>/dev/null
    local wall rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' "$name.time")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$name.time")
    echo "$wall $rss" >>"$name.runs"
}

median() { # column of NAME.runs
    sort -n -k"$2" "$1.runs" | awk -v c="$2" '{v[NR] = $c} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

mb() { echo "scale=1; $1 / 1048576" | bc; }

# compare TITLE INPUT [IN_BYTES OUT_BYTES] -- OURS... -- BASE...: alternating runs with INPUT on
# stdin, then the medians. The sizes default to INPUT's and to what ours wrote to stdout.
compare() {
    local title=$1 input=$2 in_bytes out_bytes
    shift 2
    if [ "$1" != "--" ]; then in_bytes=$1 out_bytes=$2; shift 2; fi
    shift
    local ours=() base=()
    while [ "$1" != "--" ]; do ours+=("$1"); shift; done
    shift
    base=("$@")
    rm -f ours.runs base.runs
    for ((i = 0; i < runs; i++)); do
        run ours ours.out "${ours[@]}" <"$input"
        run base base.out "${base[@]}" <"$input"
    done
    local ow bw orss brss
    ow=$(median ours 1); bw=$(median base 1); orss=$(median ours 2); brss=$(median base 2)
    in_bytes=${in_bytes:-$(stat -c %s "$input")}; out_bytes=${out_bytes:-$(stat -c %s ours.out)}
    echo "$title: ours ${ow}s, baseline ${bw}s, ratio $(echo "scale=2; $ow / $bw" | bc)," \
        "peak RSS ours $((orss / 1024)) MB, baseline $((brss / 1024)) MB" \
        "(input $(mb "$in_bytes") MB + output $(mb "$out_bytes") MB)"
}

# alone TITLE INPUT COMMAND...: a command with a fixed target instead of a baseline.
alone() {
    local title=$1 input=$2
    shift 2
    rm -f ours.runs
    for ((i = 0; i < runs; i++)); do
        run ours ours.out "$@" <"$input"
    done
    echo "$title: ${ours_wall:=$(median ours 1)}s, peak RSS $(($(median ours 2) / 1024)) MB" \
        "(input $(mb "$(stat -c %s "$input")") MB + output $(mb "$(stat -c %s ours.out)") MB)"
    unset ours_wall
}

echo "load: $(uptime)"
if want project; then
# A project of 2,000 stored pages (200 MB), written by the project benchmark.
mkdir -p data
"$(dirname "$cli")/bench/bench_project" --write-project "$work/data" >/dev/null
project_bytes=$(cat data/Large/* | wc -c)
echo newword >word.txt
# The project's baselines read its files plainly into memory that is kept (as an open keeps
# its data), then write them plainly, or safely: synced and renamed into place as a save does.
read_py='import sys; data = [open(f, "rb").read() for f in sys.argv[1:]]'
write_py="$read_py"'
out = open("plain.tmp", "wb")
for d in data: out.write(d)
out.flush()'
safe_py="$write_py"'
import os; os.fsync(out.fileno()); out.close(); os.replace("plain.tmp", "plain.out")'
compare "project open (vs a plain read into memory)" /dev/null "$project_bytes" 0 -- \
    "$cli" --data-dir data project show Large -- python3 -c "$read_py" data/Large/*
compare "project open and save (vs read and plain write)" word.txt "$project_bytes" "$project_bytes" -- \
    "$cli" --data-dir data list add Large A -- python3 -c "$write_py" data/Large/*
compare "project open and save (vs read and safe write)" word.txt "$project_bytes" "$project_bytes" -- \
    "$cli" --data-dir data list add Large A -- python3 -c "$safe_py" data/Large/*
fi

if want lists; then
compare "kw dedupe, upper-case copies (vs LC_ALL=C.UTF-8 sort -f -u)" cases.txt -- \
    "$cli" kw dedupe -- env LC_ALL=C.UTF-8 sort -f -u
compare "kw dedupe, random words (vs LC_ALL=C.UTF-8 sort -f -u)" random.txt -- \
    "$cli" kw dedupe -- env LC_ALL=C.UTF-8 sort -f -u
# The stored lists: a project whose list A holds the 1,000 phrases (put back before each
# recombining run), and one whose list A holds 10,000,000 keywords.
"$cli" --data-dir data project new Phrases >/dev/null
"$cli" --data-dir data list add Phrases A <phrases.txt
cp -r data/Phrases phrases-project
"$cli" --data-dir data project new Big >/dev/null
rm -f add.runs
run add /dev/null "$cli" --data-dir data list add Big A <ten_million.txt
echo "list add of 10,000,000 entries into a new project (one run): $(median add 1)s," \
    "peak RSS $(($(median add 2) / 1024)) MB (input $(mb "$(stat -c %s ten_million.txt)") MB)"
big_bytes=$(cat data/Big/* | wc -c)
alone "kw recombine to stdout, 5,040,000 entries" phrases.txt "$cli" kw recombine
compare "kw recombine --project, 5,040,000 entries (target: under 1.5 s and 500 MB; vs to stdout)" \
    phrases.txt -- sh -c 'rm -rf data/Phrases && cp -r phrases-project data/Phrases &&
        exec "$0" --data-dir data kw recombine --project Phrases --list A' "$cli" -- "$cli" kw recombine
alone "kw multiply misspell, 155,552 keywords into 23.5 million entries (target: under 1 GB)" \
    misspell.txt "$cli" kw multiply misspell
compare "list of 10,000,000 entries: open, add one, save, two undo snapshots (target: under 1 GB; vs read and plain write)" \
    word.txt "$big_bytes" "$big_bytes" -- \
    "$cli" --data-dir data list add Big A -- python3 -c "$write_py" data/Big/*
fi

if want kwdb; then

# Rank lists: a 1,000,000-line Tranco list into the rank index, against the sqlite3 shell's .import
# of the same file into the same table, the index built after the rows, in one transaction.
python3 - <<'PY'
with open("tranco.csv", "w") as f:
    for i in range(1, 1000001):
        f.write("%d,s%x-%x.com\r\n" % (i, (i * 0x9E3779B97F4A7C15 & 0xFFFFFFFFFFFFFFFF) >> 40, i))
PY
cat >tranco.sql <<'SQL'
PRAGMA synchronous=OFF;
CREATE TABLE tranco(rank INTEGER, domain TEXT);
BEGIN;
.import --csv tranco.csv tranco
CREATE INDEX tranco_domain ON tranco(domain, rank);
COMMIT;
SQL
compare "sitepop import-ranks tranco, 1,000,000 lines (vs sqlite3 .import, target: 1.5x)" /dev/null -- \
    sh -c 'rm -rf ranks && mkdir ranks && exec "$0" --data-dir ranks sitepop import-ranks --date 2026-12-01 tranco tranco.csv' "$cli" -- \
    sh -c 'rm -f shell.sqlite && exec sqlite3 shell.sqlite <tranco.sql'

# Planner export: 1,000,000 rows x 12 months (UTF-16, tab-separated, as the planner writes it) into
# a new keyword database, against the sqlite3 shell inserting the same rows into the same table in
# one transaction, its keyword index built after the rows.
"$cli" db create empty.sqlite >/dev/null
python3 - <<'PY'
import random
r = random.Random(5)
months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
columns = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
           "October", "Novemeber", "December"]
with open("planner.csv", "w", encoding="utf-16") as export, open("planner.sql", "w") as sql:
    export.write("Keyword Stats 2024-01-01 at 00_00_00\n\"January 1, 2023 - December 31, 2023\"\n"
                 "Keyword\tCurrency\tAvg. monthly searches\tCompetition\tCompetition (indexed value)" +
                 "".join("\tSearches: %s 2023" % m for m in months) + "\n")
    sql.write("PRAGMA synchronous=OFF;\nDROP INDEX KeywordIndex;\n")
    sql.write("".join("ALTER TABLE Keywords ADD \"%s 2023\" INTEGER;\n" % c for c in columns))
    sql.write("BEGIN;\n")
    names = "Keyword, \"Avg Search Volume\", \"Advertiser Competition\", " + ", ".join(
        "\"%s 2023\"" % c for c in columns)
    for i in range(1000000):
        keyword = "keyword phrase number %d" % i
        volume, index = r.randrange(100000), r.randrange(101)
        values = [r.randrange(100000) for _ in range(12)]
        export.write("%s\tUSD\t%d\tLow\t%d\t%s\n" % (keyword, volume, index, "\t".join(map(str, values))))
        sql.write("INSERT INTO Keywords (%s) VALUES ('%s', %d, %s, %s);\n"
                  % (names, keyword, volume, index / 100, ", ".join(map(str, values))))
    sql.write("CREATE UNIQUE INDEX KeywordIndex ON Keywords (Keyword COLLATE NOCASE);\nCOMMIT;\n")
PY
compare "db import, planner export 1,000,000 rows x 12 months (vs sqlite3 inserts, target: 1.5x, 300 MB)" /dev/null -- \
    sh -c 'cp empty.sqlite ours.sqlite && exec "$0" db import --db ours.sqlite planner.csv' "$cli" -- \
    sh -c 'cp empty.sqlite base.sqlite && exec sqlite3 base.sqlite <planner.sql'
fi
echo "load: $(uptime)"
