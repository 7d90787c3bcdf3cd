#!/usr/bin/env python3
"""Kills the command-line program (SIGKILL) at random moments while it saves a large project and
while it imports a large planner export into the keyword database, then checks that nothing that
was saved or committed before is lost. With --full-disk it also saves and imports onto a small
tmpfs (root only) and checks that the failure is reported and the old files stay.

Exit status 0 when every check held; the figures are printed per case."""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


class Runner:
    def __init__(self, cli, work):
        self.cli = cli
        self.profile = os.path.join(work, "profile.ini")
        self.data = os.path.join(work, "data")
        os.makedirs(self.data, exist_ok=True)

    def args(self, *verb, data=None):
        return [self.cli, "--profile", self.profile, "--data-dir", data or self.data, *verb]

    def run(self, *verb, data=None, stdin=None):
        return subprocess.run(self.args(*verb, data=data), input=stdin, capture_output=True, text=True)

    def start(self, *verb, data=None):
        return subprocess.Popen(self.args(*verb, data=data), stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def list_size(runner, project, data=None):
    """The size of list A, or None when the project does not open whole."""
    shown = runner.run("project", "show", project, data=data)
    if shown.returncode != 0 or shown.stderr.strip():
        return None
    for line in shown.stdout.splitlines():
        if line.startswith("list A: "):
            return int(line.split(": ")[1])
    return None


def timed_kill(runner, verb, stdin, window, data=None):
    """Starts the verb, kills it at a random moment between the two ends of the window (seconds
    after the start); True when it was killed."""
    start = time.monotonic()
    process = runner.start(*verb, data=data)
    try:
        if stdin:
            process.stdin.write(stdin)
        process.stdin.close()
    except BrokenPipeError:
        pass
    time.sleep(max(0.0, start + random.uniform(*window) - time.monotonic()))
    killed = process.poll() is None
    if killed:
        process.send_signal(signal.SIGKILL)
    process.wait()
    return killed


def measure(runner, verb, stdin, data=None):
    start = time.monotonic()
    done = runner.run(*verb, data=data, stdin=stdin)
    if done.returncode != 0:
        sys.exit(f"{' '.join(verb)} failed: {done.stderr}")
    return time.monotonic() - start


def keyword_lines(count, tag):
    return "".join(f"{tag} keyword number {i} with some longer words\n" for i in range(count))


def folder_state(folder):
    """Name, size and change time of every file in a folder."""
    state = {}
    for name in os.listdir(folder):
        try:
            info = os.stat(os.path.join(folder, name))
            state[name] = (info.st_size, info.st_mtime_ns)
        except FileNotFoundError:
            pass
    return state


def save_window(runner, project, stdin):
    """When the save of the next "list add" runs, in seconds after its start: the same command on a
    copy of the project as it is now (the save grows with the list), watched until the first file of
    the project's folder changes or appears and until the command ends."""
    scratch = tempfile.mkdtemp(dir=os.path.dirname(runner.data))
    try:
        folder = os.path.join(scratch, project)
        shutil.copytree(os.path.join(runner.data, project), folder)
        before = folder_state(folder)
        start = time.monotonic()
        process = runner.start("list", "add", project, "A", data=scratch)
        process.stdin.write(stdin)
        process.stdin.close()
        saving = None
        while process.poll() is None:
            if saving is None and folder_state(folder) != before:
                saving = time.monotonic() - start
            time.sleep(0.001)
        whole = time.monotonic() - start
        if process.returncode != 0:
            sys.exit(f"list add failed: {process.stderr.read()}")
    finally:
        shutil.rmtree(scratch)
    return (whole if saving is None else saving), whole


def kill_project_saves(runner, runs, entries):
    project = "Killed Save"
    if runner.run("project", "new", project).returncode != 0:
        sys.exit("project new failed")
    measure(runner, ["list", "add", project, "A"], keyword_lines(entries, "first"))
    expected = entries
    kills = losses = 0
    window = (0.0, 0.0)
    for run in range(runs):
        stdin = keyword_lines(entries, f"run{run}")
        window = save_window(runner, project, stdin)
        killed = timed_kill(runner, ["list", "add", project, "A"], stdin, window)
        kills += killed
        size = list_size(runner, project)
        # Whole: either the save before (killed before its rename) or the one killed.
        if size == expected + entries:
            expected = size
        elif size != expected:
            losses += 1
            print(f"  project run {run}: list A holds {size}, expected {expected} or {expected + entries}")
    kept = {project + ".dvq3", "seresults.bin", "sitepop.bin", "organizer.bin"}
    strays = [n for n in os.listdir(os.path.join(runner.data, project)) if n not in kept]
    print(f"project saves: {runs} runs, {kills} killed while saving, {losses} lost "
          f"(list A {expected} entries, the last save ran from {window[0]:.2f}s to {window[1]:.2f}s, "
          f"files left by killed saves: {len(strays)})")
    return losses


def planner_export(path, rows, tag):
    with open(path, "w", encoding="utf-16") as f:
        f.write("Keyword\tCurrency\tAvg. monthly searches\tCompetition\n")
        for i in range(rows):
            f.write(f"{tag} planner keyword {i}\tUSD\t{(i * 37) % 10000}\tLow\n")


def db_state(path):
    """integrity_check result and the keyword count."""
    connection = sqlite3.connect(path)
    try:
        check = connection.execute("PRAGMA integrity_check").fetchone()[0]
        count = connection.execute("SELECT COUNT(*) FROM Keywords").fetchone()[0]
        return check, count
    finally:
        connection.close()


def kill_imports(runner, runs, rows, work):
    db = os.path.join(work, "killed.sqlite")
    if runner.run("db", "create", db).returncode != 0:
        sys.exit("db create failed")
    runner.run("profile", "set", "Settings", "Keyword Import Limit", "100000000", "--int")
    export = os.path.join(work, "export.csv")
    planner_export(export, rows, "first")
    measure(runner, ["db", "import", export, "--db", db], None)
    committed = rows
    kills = losses = 0
    window = 0.0
    for run in range(runs):
        planner_export(export, rows, f"run{run}")
        # Measured on a copy of the database as it is now, as an import takes longer as it grows.
        copy = db + ".measure"
        shutil.copyfile(db, copy)
        window = measure(runner, ["db", "import", export, "--db", copy], None)
        os.remove(copy)
        killed = timed_kill(runner, ["db", "import", export, "--db", db], None, (0.0, window))
        kills += killed
        check, count = db_state(db)
        if check != "ok":
            losses += 1
            print(f"  import run {run}: integrity_check says {check}")
        if count == committed + rows:
            committed = count
        elif count != committed:
            losses += 1
            print(f"  import run {run}: {count} keywords, expected {committed} or {committed + rows}")
    print(f"db imports: {runs} runs, {kills} killed while running, {losses} lost "
          f"({committed} keywords committed, an import takes {window:.2f}s)")
    return losses


def full_disk(runner, work):
    mount = os.path.join(work, "small-disk")
    os.makedirs(mount)
    if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mount],
                                           capture_output=True).returncode != 0:
        print("full disk: skipped (no small tmpfs can be mounted here)")
        return 0
    failures = 0
    try:
        project = "Full Disk"
        runner.run("project", "new", project, data=mount)
        runner.run("list", "add", project, "A", data=mount, stdin=keyword_lines(100, "kept"))
        big = keyword_lines(60000, "too many")  # about 6 MB as stored text: more than the disk holds
        done = runner.run("list", "add", project, "A", data=mount, stdin=big)
        size = list_size(runner, project, data=mount)
        leftovers = [n for n in os.listdir(os.path.join(mount, project)) if n not in
                     (project + ".dvq3", "seresults.bin", "sitepop.bin", "organizer.bin")]
        print(f"full disk, project save: exit {done.returncode}, \"{done.stderr.strip()}\", "
              f"list A after: {size}, files left over: {leftovers}")
        if done.returncode == 0 or size != 100 or leftovers:
            failures += 1

        db = os.path.join(mount, "full.sqlite")
        runner.run("db", "create", db, data=mount)
        export = os.path.join(work, "small.csv")
        planner_export(export, 200, "kept")
        runner.run("db", "import", export, "--db", db, data=mount)
        planner_export(export, 40000, "too many")
        done = runner.run("db", "import", export, "--db", db, data=mount)
        check, count = db_state(db)
        print(f"full disk, db import: exit {done.returncode}, \"{done.stderr.strip()}\", "
              f"integrity {check}, keywords after: {count}")
        if done.returncode == 0 or check != "ok" or count != 200:
            failures += 1
    finally:
        subprocess.run(["umount", mount])
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("cli", help="the fernbrook-cli program")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--entries", type=int, default=200000, help="entries added per project save")
    parser.add_argument("--rows", type=int, default=20000, help="rows per imported export")
    parser.add_argument("--full-disk", action="store_true")
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    random.seed(options.seed)
    with tempfile.TemporaryDirectory(prefix="fernbrook-kill-") as work:
        runner = Runner(os.path.abspath(options.cli), work)
        losses = kill_project_saves(runner, options.runs, options.entries)
        losses += kill_imports(runner, options.runs, options.rows, work)
        if options.full_disk:
            losses += full_disk(runner, work)
    sys.exit(1 if losses else 0)


if __name__ == "__main__":
    main()
