#!/usr/bin/env python3
"""Runs one case of an end-to-end table against the program.

usage: run_case.py TABLE NAME [--platform P] [--crlf] -- COMMAND...

A table holds cases separated by blank lines; '#' starts a comment line.
A case is a line 'case NAME' followed by fields, one a line:

  stdin "..."      bytes to write to standard input; several stdin fields
                   are written in order
  await "..."      between two stdin fields: wait until standard output so
                   far ends with these bytes before writing the next one
  stdin-from PATH  standard input comes from PATH (relative to the table's
                   folder) instead of a pipe
  arg "..."        one command-line argument; several arg fields in order
  stdout "..."     the exact bytes expected on standard output
  stdout-to PATH   standard output goes to PATH instead of a pipe, or is
                   closed when PATH is 'closed'; then stdout is not compared
  stderr "..."     the exact bytes expected on standard error (default: none)
  status N         the expected exit status (default: 0)
  skip-on P WHY    the case cannot run on platform P, for the reason WHY

stdout, stderr and status may stand again as FIELD@P, which holds instead on
platform P (the default platform is 'native').

Strings are in double quotes with C escapes (\\n \\r \\t \\v \\f \\" \\\\ \\xHH).
With --crlf, each \\n expected or awaited on standard output or expected on
standard error is taken as \\r\\n, as a text-mode stream writes it.

Exit status: 0 passed, 1 failed, 77 skipped, 2 the table or call is wrong.
"""

import codecs
import os
import subprocess
import sys
import threading

SKIPPED = 77
AWAIT_SECONDS = 20
RUN_SECONDS = 60
PER_PLATFORM = ("stdout", "stderr", "status")


class TableError(Exception):
    pass


def decode(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise TableError(f"{where}: a string must stand in double quotes")
    try:
        return codecs.escape_decode(text[1:-1].encode("ascii"))[0]
    except (ValueError, UnicodeEncodeError) as e:
        raise TableError(f"{where}: {e}") from None


def read_table(path):
    cases = {}
    current = None
    folder = os.path.dirname(os.path.abspath(path))
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            key, _, value = line.strip().partition(" ")
            value = value.strip()
            field, _, platform = key.partition("@")
            if not key:
                current = None
            elif key.startswith("#"):
                pass
            elif key == "case":
                if value in cases:
                    raise TableError(f"{where}: case {value} stands twice")
                current = cases[value] = {"steps": [], "args": [],
                                          "stderr": b"", "status": 0,
                                          "skip": {}}
            elif current is None:
                raise TableError(f"{where}: a field outside a case")
            elif platform and field not in PER_PLATFORM:
                raise TableError(f"{where}: {field} is not per platform")
            elif key in ("stdin", "await"):
                current["steps"].append((key, decode(value, where)))
            elif key == "arg":
                current["args"].append(decode(value, where))
            elif field in ("stdout", "stderr"):
                current[key] = decode(value, where)
            elif field == "status":
                current[key] = int(value)
            elif key == "stdin-from":
                current[key] = os.path.join(folder, value)
            elif key == "stdout-to":
                current[key] = value
            elif key == "skip-on":
                platform, _, why = value.partition(" ")
                current["skip"][platform] = why
            else:
                raise TableError(f"{where}: unknown field {key}")
    return cases


class Collector(threading.Thread):
    """Reads a pipe to its end, so that the child never blocks on it."""

    def __init__(self, pipe):
        super().__init__(daemon=True)
        self.pipe = pipe
        self.data = b""
        self.changed = threading.Condition()

    def run(self):
        while chunk := os.read(self.pipe.fileno(), 65536):
            with self.changed:
                self.data += chunk
                self.changed.notify_all()
        self.pipe.close()

    def wait_for_end(self, tail, seconds):
        with self.changed:
            return self.changed.wait_for(lambda: self.data.endswith(tail),
                                         seconds)


def run(case, command):
    """Returns the exit status, stdout, stderr and what went wrong."""
    # os.open, since a directory is a fair standard input too.
    stdin = subprocess.PIPE
    if "stdin-from" in case:
        stdin = os.open(case["stdin-from"], os.O_RDONLY)
    stdout = subprocess.PIPE
    close_stdout = case.get("stdout-to") == "closed"
    if "stdout-to" in case and not close_stdout:
        stdout = os.open(case["stdout-to"], os.O_WRONLY)
    child = subprocess.Popen(
        command + case["args"], stdin=stdin, stdout=stdout,
        stderr=subprocess.PIPE,
        preexec_fn=(lambda: os.close(1)) if close_stdout else None)
    for fd in (stdin, stdout):
        if fd != subprocess.PIPE:
            os.close(fd)
    out = Collector(child.stdout) if child.stdout else None
    err = Collector(child.stderr)
    for collector in (out, err):
        if collector:
            collector.start()

    problems = []
    for kind, data in case["steps"]:
        if kind == "stdin":
            try:
                child.stdin.write(data)
                child.stdin.flush()
            except BrokenPipeError:
                break
        elif not out.wait_for_end(data, AWAIT_SECONDS):
            problems.append(f"standard output did not come to end with "
                            f"{data!r} within {AWAIT_SECONDS} s; "
                            f"it holds {out.data!r}")
            break
    if child.stdin:
        try:
            child.stdin.close()
        except BrokenPipeError:
            pass
    try:
        status = child.wait(RUN_SECONDS)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        problems.append(f"still running after {RUN_SECONDS} s")
        status = None
    for collector in (out, err):
        if collector:
            collector.join()
    return status, out.data if out else None, err.data, problems


def to_crlf(data):
    return data.replace(b"\n", b"\r\n")


def main(argv):
    if "--" not in argv or argv.index("--") < 3:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    table, name, options = argv[1], argv[2], argv[3:split]
    command = argv[split + 1:]
    platform = "native"
    if "--platform" in options:
        platform = options[options.index("--platform") + 1]

    try:
        case = read_table(table)[name]
    except TableError as e:
        print(e, file=sys.stderr)
        return 2
    except KeyError:
        print(f"{table}: no case {name}", file=sys.stderr)
        return 2
    if platform in case["skip"]:
        print(f"skipped on {platform}: {case['skip'][platform]}")
        return SKIPPED
    for field in PER_PLATFORM:
        case[field] = case.get(f"{field}@{platform}", case.get(field, b""))
    if "--crlf" in options:
        case["stdout"] = to_crlf(case["stdout"])
        case["stderr"] = to_crlf(case["stderr"])
        case["steps"] = [(kind, to_crlf(data) if kind == "await" else data)
                         for kind, data in case["steps"]]

    status, out, err, problems = run(case, command)
    if status != case["status"]:
        problems.append(f"exit status {status}, expected {case['status']}")
    if "stdout-to" not in case and out != case["stdout"]:
        problems.append(f"standard output {out!r},\n"
                        f"  expected {case['stdout']!r}")
    if err != case["stderr"]:
        problems.append(f"standard error {err!r},\n"
                        f"  expected {case['stderr']!r}")
    for problem in problems:
        print(f"{name}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
