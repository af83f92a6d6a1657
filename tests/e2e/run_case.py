#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs one case of an end-to-end table against the program.

usage: run_case.py TABLE NAME [--platform P] [--crlf]
                   [--seek-failure LIBRARY] -- COMMAND...

COMMAND runs the program; where the environment has SUBSET_TEST_LAUNCHER, a
command split as a shell would split it (valgrind -q, say), that runs
COMMAND, even where the program runs with no environment. LIBRARY is
preloaded into the program where a case has seek-fails: where a qemu-user
emulator runs it (qemu-aarch64, say, as a word of the launcher or of
COMMAND before the program), through the emulator, which may be of
another processor than the library and is not given LIBRARY itself.

A table holds cases separated by blank lines; '#' starts a comment line.
A line 'define NAME TEXT' outside a case gives a name to bytes. A case is
a line 'case NAME' followed by fields, one a line:

  stdin TEXT       bytes to write to standard input; several stdin fields
                   are written in order
  stdin-repeat N TEXT
                   the bytes N times, as a stdin field
  await TEXT       between two stdin fields: wait until standard output so
                   far ends with these bytes before writing the next one
  drain            between two stdin fields: wait until the program has
                   read every byte written so far, so that the next ones
                   come to it in a read of their own
  pause SECONDS    between two stdin fields: wait that long
  stop-and-continue
                   between or after stdin fields: wait until the program
                   sleeps, as in a read or a write that waits, then stop
                   it (SIGSTOP) and continue it (SIGCONT), as job control
                   or a tracer does
  stdin-direct     standard input is a file holding the stdin fields'
                   bytes, opened for direct I/O (O_DIRECT), in the folder
                   that SUBSET_DIRECT_IO_FOLDER names, or else in the
                   current one; the case is skipped where that file system
                   has no direct I/O or does not check that direct reads
                   are aligned
  stdin-nonblocking
                   the pipe of standard input is non-blocking
  stdin-socket     standard input is a socket with a receive timeout, as a
                   server may hand a connection to a child
  stdin-from PATH  standard input comes from PATH (relative to the table's
                   folder), or is closed where PATH is 'closed', the side of
                   a terminal whose other side has gone where it is
                   'hung-up-terminal',
                   or a socket connected to nothing where it is
                   'unconnected-socket', or is the terminal of the terminal
                   field where it is 'terminal': the stdin fields are
                   pasted on it at once, with no echo, and rest is what it
                   still holds for the next reader, a shell
  pipe-only WHY    the case is not run again from a file, for the reason WHY
  rest TEXT        the exact bytes that a command reading the same standard
                   input after the program gets, where that is a file
  runs N           with stdin-direct or stdin-from: the program runs N times
                   in a row on the same standard input, as in
                   { subset; subset; }; stdout and stderr are what all the
                   runs wrote, and each run must exit with status
  encoding CODEC   the stdin and rest fields of the case are text, with
                   \\uXXXX escapes too, whose bytes are its encoding in
                   CODEC (a codec of Python's: utf-16-le, say); a byte order
                   mark is written as \\ufeff
  arg TEXT         one command-line argument; several arg fields in order
  stdout TEXT      the exact bytes expected on standard output
  stdout-to PATH   standard output goes to PATH instead of a pipe, or is
                   closed when PATH is 'closed', or is a pipe whose reader
                   has gone when it is 'broken-pipe', or a file in memory
                   sealed against writing, which fails every write with
                   EPERM, when it is 'sealed-file'; then stdout is not
                   compared
  stdout-piped     with stdin-from terminal: standard output is a pipe, not
                   the terminal, and must hold exactly the stdout field; the
                   terminal shows standard error alone
  stdout-size-limit BYTES
                   standard output is a new file, which the program may
                   make at most BYTES long (RLIMIT_FSIZE, with SIGXFSZ
                   ignored); stdout is what the file holds
  sigpipe-ignored  the program starts with SIGPIPE ignored, as a parent may
                   leave it
  seek-fails       every lseek of the program fails with EIO, through the
                   library that --seek-failure names; standard input is a
                   file
  stdout-full      the pipe of standard output is non-blocking and full
                   when the program starts, and is read from a second after
                   the stdin fields are written
  stdout-full-socket
                   as stdout-full, but standard output is a blocking socket
                   with a send timeout
  stack KIB        the program runs with a stack of at most KIB KiB, and
                   with no environment, which the kernel puts on the same
                   stack, at an offset that varies from run to run
  stderr TEXT      the exact bytes expected on standard error (default: none)
  terminal TEXT    standard output and standard error are one terminal (a
                   pty), which must show exactly TEXT, both streams in the
                   order they were written and each \\n as \\r\\n; stdout
                   and stderr are not compared then
  status N         the expected exit status (default: 0), or minus the
                   number of the signal that must end the program
  skip-on P WHY    the case cannot run on platform P, for the reason WHY

A case whose standard input is a pipe runs twice: through the pipe, and from
a regular file that holds the same bytes, where rest is checked and the
file's status flags must be as the program found them. It runs through the
pipe only where the pipe is the point: with any step but stdin, with
stdin-nonblocking or stdin-socket, or with pipe-only; and from the file only
with seek-fails.

stdout, stderr, status and rest may stand again as FIELD@P, which holds
instead on platform P (the default platform is 'native').

TEXT is one or more strings and defined names, whose bytes follow one
another. Strings are in double quotes with C escapes (\\n \\r \\t \\v \\f
\\" \\\\ \\xHH). With --crlf, each \\n expected or awaited on standard output
or expected on standard error is taken as \\r\\n, as a text-mode stream
writes it.

Exit status: 0 passed, 1 failed, 77 skipped, 2 the table or call is wrong.
"""

import argparse
import codecs
import errno
import fcntl
import os
import re
import resource
import shlex
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

SKIPPED = 77
AWAIT_SECONDS = 20
RUN_SECONDS = 60
# Long enough never to expire while a case runs.
SOCKET_TIMEOUT = struct.pack("ll", RUN_SECONDS, 0)
PER_PLATFORM = ("stdout", "stderr", "status", "rest")
SPECIAL_STDIN = ("closed", "hung-up-terminal", "unconnected-socket",
                 "terminal")
FLAGS = ("stdin-direct", "stdin-nonblocking", "stdin-socket", "stdout-full",
         "stdout-full-socket", "stdout-piped", "sigpipe-ignored",
         "seek-fails")


class TableError(Exception):
    pass


# A string in double quotes, or a name.
TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|[^\s"]+')


def decode_string(text, where):
    # \u and \U are kept for the encoding field to read.
    raw = text[1:-1].replace("\\u", "\\\\u").replace("\\U", "\\\\U")
    try:
        return codecs.escape_decode(raw.encode("ascii"))[0]
    except (ValueError, UnicodeEncodeError) as e:
        raise TableError(f"{where}: {e}") from None


def decode(value, names, where):
    """The bytes of a TEXT: its strings and named bytes, one after another."""
    if not re.fullmatch(rf"\s*(?:(?:{TOKEN.pattern})\s*)+", value):
        raise TableError(f"{where}: {value!r} is not strings and names")
    data = b""
    for token in TOKEN.findall(value):
        if token.startswith('"'):
            data += decode_string(token, where)
        elif token in names:
            data += names[token]
        else:
            raise TableError(f"{where}: no define {token}")
    return data


def read_table(path):
    """The cases of the table, by name."""
    cases = {}
    names = {}
    current = None
    folder = os.path.dirname(os.path.abspath(path))
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            key, _, value = line.strip().partition(" ")
            value = value.strip()
            if not key:
                current = None
            elif key.startswith("#"):
                pass
            elif key == "define" and current is None:
                name, _, text = value.partition(" ")
                names[name] = decode(text, names, where)
            elif key == "case":
                if value in cases:
                    raise TableError(f"{where}: case {value} stands twice")
                current = cases[value] = {"steps": [], "args": [],
                                          "stdout": b"", "stderr": b"",
                                          "status": 0, "skip": {}}
            elif current is None:
                raise TableError(f"{where}: a field outside a case")
            else:
                add_field(current, key, value, names, folder, where)
    return cases


def add_field(case, key, value, names, folder, where):
    """Adds the field key, which has value, to the case."""
    field, _, platform = key.partition("@")
    if platform and field not in PER_PLATFORM:
        raise TableError(f"{where}: {field} is not per platform")
    if key in ("stdin", "await"):
        case["steps"].append((key, decode(value, names, where)))
    elif key == "stdin-repeat":
        count, _, text = value.partition(" ")
        case["steps"].append(("stdin", decode(text, names, where)
                              * int(count)))
    elif key in ("drain", "stop-and-continue"):
        case["steps"].append((key, b""))
    elif key == "pause":
        case["steps"].append((key, float(value)))
    elif key in FLAGS:
        case[key] = True
    elif key in ("stack", "runs", "stdout-size-limit"):
        case[key] = int(value)
    elif key in ("encoding", "pipe-only", "stdout-to"):
        case[key] = value
    elif key == "arg":
        case["args"].append(decode(value, names, where))
    elif field in ("stdout", "stderr", "rest"):
        case[key] = decode(value, names, where)
    elif key == "terminal":
        # As a terminal shows a line end.
        case[key] = decode(value, names, where).replace(b"\n", b"\r\n")
    elif field == "status":
        case[key] = int(value)
    elif key == "stdin-from":
        case[key] = (value if value in SPECIAL_STDIN
                     else os.path.join(folder, value))
    elif key == "skip-on":
        platform, _, why = value.partition(" ")
        case["skip"][platform] = why
    else:
        raise TableError(f"{where}: unknown field {key}")


class Collector(threading.Thread):
    """Reads a pipe to its end, so that the child never blocks on it."""

    def __init__(self, pipe):
        super().__init__(daemon=True)
        self.pipe = pipe
        self.data = b""
        self.changed = threading.Condition()

    def run(self):
        while chunk := self.read():
            with self.changed:
                self.data += chunk
                self.changed.notify_all()
        self.pipe.close()

    def read(self):
        try:
            return os.read(self.pipe.fileno(), 65536)
        except OSError as e:
            # Where the last writer to a terminal has gone.
            if e.errno == errno.EIO:
                return b""
            raise

    def wait_for_end(self, tail, seconds):
        with self.changed:
            return self.changed.wait_for(lambda: self.data.endswith(tail),
                                         seconds)


class Skip(Exception):
    pass


def stdin_bytes(case):
    return b"".join(data for kind, data in case["steps"] if kind == "stdin")


def open_stdin(case, from_file):
    """The descriptor that the program gets as standard input, and the one
    that the runner writes the stdin fields to, if any."""
    source = case.get("stdin-from")
    if source == "closed":
        # A stand-in, which the child closes.
        return os.open(os.devnull, os.O_RDONLY), None
    if source == "hung-up-terminal":
        # The side of a terminal emulator, whose program has ended.
        emulator, program = os.openpty()
        os.close(program)
        return emulator, None
    if source == "unconnected-socket":
        return socket.socket(socket.AF_UNIX, socket.SOCK_STREAM).detach(), None
    if source:
        # os.open, since a directory is a fair standard input too.
        return os.open(source, os.O_RDONLY), None
    if case.get("stdin-direct"):
        return open_direct(stdin_bytes(case)), None
    if from_file:
        with tempfile.TemporaryFile() as f:
            f.write(stdin_bytes(case))
            f.seek(0)
            return os.dup(f.fileno()), None
    if case.get("stdin-socket"):
        ours, theirs = socket.socketpair()
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_RCVTIMEO,
                          SOCKET_TIMEOUT)
        return theirs.detach(), os.fdopen(ours.detach(), "wb")
    read_end, write_end = os.pipe()
    if case.get("stdin-nonblocking"):
        os.set_blocking(read_end, False)
    return read_end, os.fdopen(write_end, "wb")


def open_direct(data):
    """A file holding data, opened for direct I/O, on a file system that
    refuses a direct read at an offset that is not a multiple of its
    block, as a disk does: else the case would prove nothing."""
    # Not /tmp, which may be a file system in memory.
    folder = os.environ.get("SUBSET_DIRECT_IO_FOLDER") or os.getcwd()
    if not os.path.isdir(folder):
        folder = os.getcwd()
    with tempfile.NamedTemporaryFile(dir=folder) as f:
        f.write(data)
        f.flush()
        try:
            fd = os.open(f.name, os.O_RDONLY | os.O_DIRECT)
        except OSError as e:
            if e.errno == errno.EINVAL:
                raise Skip(f"the file system of {folder} has no direct I/O")
            raise
    probe = os.open(f"/proc/self/fd/{fd}", os.O_RDONLY | os.O_DIRECT)
    try:
        os.preadv(probe, [bytearray(4096)], 1)
        raise Skip(f"the file system of {folder} does not check that "
                   f"direct reads are aligned")
    except OSError as e:
        if e.errno != errno.EINVAL:
            raise
    finally:
        os.close(probe)
    return fd


def open_full_output(case):
    """A pipe, non-blocking, or a socket with a send timeout, whose buffer
    is full: the end to read, the end for the program, and how many bytes
    are in it."""
    if case.get("stdout-full-socket"):
        ours, theirs = socket.socketpair()
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
        read_end, write_end = ours.detach(), theirs.detach()
    else:
        read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    filled = 0
    try:
        while True:
            filled += os.write(write_end, b"f" * 65536)
    except BlockingIOError:
        pass
    if case.get("stdout-full-socket"):
        os.set_blocking(write_end, True)
        socket.socket(fileno=os.dup(write_end)).setsockopt(
            socket.SOL_SOCKET, socket.SO_SNDTIMEO, SOCKET_TIMEOUT)
    return read_end, write_end, filled


def read_rest(fd):
    """What a command after the program reads from the file: from the
    offset where the program left it, read through a descriptor of its own,
    since this one may be opened for direct I/O."""
    offset = os.lseek(fd, 0, os.SEEK_CUR)
    with open(f"/proc/self/fd/{fd}", "rb") as f:
        f.seek(offset)
        return f.read()


def wait_until_read(writer, seconds):
    """Whether the reader of the pipe or socket takes all that is in it in
    time."""
    fd = writer.fileno()
    # What a socket holds is its writer's to count; a pipe's, its own.
    request = (termios.TIOCOUTQ if stat.S_ISSOCK(os.fstat(fd).st_mode)
               else termios.FIONREAD)
    unread = bytearray(4)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        fcntl.ioctl(fd, request, unread)
        if int.from_bytes(unread, sys.byteorder) == 0:
            return True
        time.sleep(0.01)
    return False


def wait_for_state(pid, state, seconds):
    """Whether the process comes to the state (S sleeping, T stopped) in
    time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(f"/proc/{pid}/stat") as f:
            if f.read().rpartition(")")[2].split()[0] == state:
                return True
        time.sleep(0.01)
    return False


def stop_and_continue(pid):
    """What went wrong, if anything, stopping and continuing the program
    once it sleeps."""
    if not wait_for_state(pid, "S", AWAIT_SECONDS):
        return f"the program did not come to wait within {AWAIT_SECONDS} s"
    os.kill(pid, signal.SIGSTOP)
    if not wait_for_state(pid, "T", AWAIT_SECONDS):
        return f"the program did not stop within {AWAIT_SECONDS} s"
    os.kill(pid, signal.SIGCONT)
    return None


def sealed_file():
    """A file in memory that no write may change."""
    fd = os.memfd_create("sealed", os.MFD_ALLOW_SEALING)
    fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    return fd


class Stdout:
    """Standard output as a case sets it up for one run: what the program
    gets, and how what it wrote is read back."""

    def __init__(self, case):
        self.fd = subprocess.PIPE  # what the program gets
        self.reader = None  # where its bytes are read, if not that pipe
        self.file = None  # a file that holds them at the end
        self.filled = 0  # the bytes that filled it before the start
        self.terminal = "terminal" in case
        target = case.get("stdout-to")
        if target == "broken-pipe":
            reader, self.fd = os.pipe()
            os.close(reader)
        elif target == "sealed-file":
            self.fd = sealed_file()
        elif target and target != "closed":
            self.fd = os.open(target, os.O_WRONLY)
        if "stdout-size-limit" in case:
            self.file = tempfile.TemporaryFile()
            self.fd = os.dup(self.file.fileno())
        if case.get("stdout-full") or case.get("stdout-full-socket"):
            self.reader, self.fd, self.filled = open_full_output(case)
        if self.terminal:
            self.reader, self.fd = os.openpty()

    def stderr(self):
        return self.fd if self.terminal else subprocess.PIPE

    def started(self, child):
        """Gives the program's end to the program alone, and returns what
        collects its bytes, if anything does."""
        if self.fd != subprocess.PIPE:
            os.close(self.fd)
        if self.reader is not None:
            return Collector(os.fdopen(self.reader, "rb"))
        return Collector(child.stdout) if child.stdout else None

    def written(self, collector):
        """What the program wrote, and what went wrong."""
        data = collector.data if collector else None
        if self.file:
            self.file.seek(0)
            data = self.file.read()
            self.file.close()
        if not self.filled:
            return data, []
        changed = data[:self.filled] != b"f" * self.filled
        return data[self.filled:], (["what filled standard output came "
                                     "out changed"] if changed else [])


def preparation(case):
    """What the child does before it runs the program."""
    def prepare():
        if case.get("stdout-to") == "closed":
            os.close(1)
        if case.get("stdin-from") == "closed":
            os.close(0)
        if case.get("sigpipe-ignored"):
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        if "stdout-size-limit" in case:
            size = case["stdout-size-limit"]
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
        if "stack" in case:
            size = case["stack"] * 1024
            resource.setrlimit(resource.RLIMIT_STACK, (size, size))
    return prepare


def environment(case, seek_failure):
    """The program's environment: None for the runner's own."""
    if "stack" in case:
        return {}
    if not case.get("seek-fails"):
        return None
    if not seek_failure:
        raise TableError("seek-fails needs --seek-failure")
    # AddressSanitizer wants to come first, and has no lseek of its own.
    options = os.environ.get("ASAN_OPTIONS", "")
    return dict(os.environ, **seek_failure,
                ASAN_OPTIONS=f"{options}:verify_asan_link_order=0")


def feed(case, writer, child, out):
    """Writes the stdin fields with the steps between them, then closes the
    writer; returns what went wrong."""
    problems = []
    for kind, data in case["steps"]:
        if kind == "stdin":
            try:
                writer.write(data)
                writer.flush()
            except BrokenPipeError:
                break
        elif kind == "pause":
            time.sleep(data)
        elif kind == "drain":
            if not wait_until_read(writer, AWAIT_SECONDS):
                problems.append(f"the program did not read what was "
                                f"written within {AWAIT_SECONDS} s")
                break
        elif kind == "stop-and-continue":
            problem = stop_and_continue(child.pid)
            if problem:
                problems.append(problem)
                break
        elif not out.wait_for_end(data, AWAIT_SECONDS):
            problems.append(f"standard output did not come to end with "
                            f"{data!r} within {AWAIT_SECONDS} s; "
                            f"it holds {shown(out.data)}")
            break
    try:
        writer.close()
    except BrokenPipeError:
        pass
    return problems


def wait(child):
    """The program's exit status, killed if it runs too long, and what went
    wrong."""
    try:
        return child.wait(RUN_SECONDS), []
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        return None, [f"still running after {RUN_SECONDS} s"]


def run_once(case, command, stdin, writer, seek_failure):
    """Runs the program once: returns its exit status, stdout, stderr and
    what went wrong."""
    stdout = Stdout(case)
    child = subprocess.Popen(
        command + case["args"], stdin=stdin, stdout=stdout.fd,
        stderr=stdout.stderr(), preexec_fn=preparation(case),
        env=environment(case, seek_failure))
    out = stdout.started(child)
    err = Collector(child.stderr) if child.stderr else None
    if err:
        err.start()
    # A full standard output is read only once the input is all written.
    if out and not stdout.filled:
        out.start()
    problems = []
    if writer:
        os.close(stdin)
        problems += feed(case, writer, child, out)
    if stdout.filled:
        time.sleep(1)
        out.start()
    status, more = wait(child)
    for collector in (out, err):
        if collector:
            collector.join()
    out_data, changed = stdout.written(out)
    return (status, out_data, err.data if err else b"",
            problems + more + changed)


def run_on_terminal(case, command):
    """Runs the program with its three standard streams one terminal, as
    run does."""
    ours, theirs = os.openpty()
    attributes = termios.tcgetattr(theirs)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(theirs, termios.TCSANOW, attributes)
    piped = case.get("stdout-piped")
    child = subprocess.Popen(command + case["args"], stdin=theirs,
                             stdout=subprocess.PIPE if piped else theirs,
                             stderr=theirs, preexec_fn=preparation(case))
    shown_on_it = Collector(os.fdopen(ours, "rb"))
    shown_on_it.start()
    out = Collector(child.stdout) if piped else None
    if out:
        out.start()
    os.write(ours, stdin_bytes(case))
    status, problems = wait(child)
    if out:
        out.join()
        if out.data != case["stdout"]:
            problems.append(f"standard output {shown(out.data)},\n"
                            f"  expected {shown(case['stdout'])}")
    os.set_blocking(theirs, False)
    rest = b""
    try:
        while chunk := os.read(theirs, 4096):
            rest += chunk
    except BlockingIOError:
        pass
    # The last end of the program's side: the collector sees it close.
    os.close(theirs)
    shown_on_it.join()
    return [status], shown_on_it.data, b"", rest, problems


def run(case, command, from_file, seek_failure):
    """Returns the exit status of each run, what they wrote to stdout and
    stderr, what a reader after the program gets from its standard input
    (None where that is not asked or not a file), and what went wrong."""
    if case.get("stdin-from") == "terminal":
        return run_on_terminal(case, command)
    stdin, writer = open_stdin(case, from_file)
    flags = fcntl.fcntl(stdin, fcntl.F_GETFL)
    statuses, outs, errs, problems = [], [], [], []
    for _ in range(case.get("runs", 1)):
        status, out, err, more = run_once(case, command, stdin, writer,
                                          seek_failure)
        statuses.append(status)
        outs.append(out or b"")
        errs.append(err)
        problems += more
    rest = None
    if not writer:
        if "rest" in case:
            rest = read_rest(stdin)
        if fcntl.fcntl(stdin, fcntl.F_GETFL) != flags:
            problems.append("the program left the status flags of "
                            "standard input changed")
        os.close(stdin)
    return statuses, b"".join(outs), b"".join(errs), rest, problems


def shown(data):
    """The bytes as a message shows them: the start of a long run."""
    return repr(data) if len(data) <= 200 else f"{data[:200]!r}..."


def to_crlf(data):
    return data.replace(b"\n", b"\r\n")


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        usage="%(prog)s TABLE NAME [--platform P] [--crlf] "
              "[--seek-failure LIBRARY] -- COMMAND...",
        description="Runs one case of an end-to-end table against the "
                    "program; the fields are described at the top of "
                    "this file.")
    parser.add_argument("table")
    parser.add_argument("name")
    parser.add_argument("--platform", default="native")
    parser.add_argument("--crlf", action="store_true",
                        help="the program writes its newlines as CRLF")
    parser.add_argument("--seek-failure", metavar="LIBRARY",
                        help="preloaded into the program for seek-fails")
    parser.add_argument("command", nargs="+", metavar="COMMAND")
    return parser.parse_args(argv)


def emulated(command):
    """Whether a qemu-user emulator runs the program, the last word."""
    return any(os.path.basename(word).startswith("qemu-")
               for word in command[:-1])


def preloading(library, command):
    """The variables that preload the library into the program. qemu-user
    hands the program an environment of its own, and may be of another
    processor than the library: the program alone is given it."""
    if not library:
        return None
    preload = f"LD_PRELOAD={library}"
    variable, value = (("QEMU_SET_ENV", preload) if emulated(command)
                       else preload.split("=", 1))
    return {variable: value}


def load_case(table, name, platform, crlf):
    """The case as it holds on the platform."""
    case = read_table(table).get(name)
    if case is None:
        raise TableError("no such case")
    if "encoding" in case:
        def encode(data):
            return data.decode("unicode_escape").encode(case["encoding"])
        case["steps"] = [(kind, encode(data) if kind == "stdin" else data)
                         for kind, data in case["steps"]]
        for field in ("rest", f"rest@{platform}"):
            if field in case:
                case[field] = encode(case[field])
    for field in PER_PLATFORM:
        if f"{field}@{platform}" in case:
            case[field] = case[f"{field}@{platform}"]
    if crlf:
        case["stdout"] = to_crlf(case["stdout"])
        case["stderr"] = to_crlf(case["stderr"])
        case["steps"] = [(kind, to_crlf(data) if kind == "await" else data)
                         for kind, data in case["steps"]]
    return case


def ways_of(case):
    """How the case gives the program its standard input: each way, and
    whether it is a regular file."""
    if (case.get("stdin-direct") or "stdin-from" in case
            or case.get("seek-fails")):
        ways = [("from " + case.get("stdin-from", "a file"), True)]
    elif (case.get("stdin-nonblocking") or case.get("stdin-socket")
          or "pipe-only" in case
          or any(kind != "stdin" for kind, _ in case["steps"])):
        ways = [("through a socket" if case.get("stdin-socket")
                 else "through a pipe", False)]
    else:
        ways = [("through a pipe", False), ("from a file", True)]
    for field in ("rest", "runs"):
        if field in case and not ways[-1][1]:
            raise TableError(f"{field} needs standard input from a file")
    if "runs" in case and len(ways) > 1:
        raise TableError("runs needs stdin-direct or stdin-from")
    return ways


def check(case, outcome):
    """What differs from what the case expects, besides what went wrong."""
    statuses, out, err, rest, problems = outcome
    if any(status != case["status"] for status in statuses):
        problems.append(f"exit status {statuses}, expected {case['status']}")
    if "terminal" in case:
        if out != case["terminal"]:
            problems.append(f"the terminal showed {shown(out)},\n"
                            f"  expected {shown(case['terminal'])}")
    elif "stdout-to" not in case and out != case["stdout"]:
        problems.append(f"standard output {shown(out)},\n"
                        f"  expected {shown(case['stdout'])}")
    if err != case["stderr"]:
        problems.append(f"standard error {shown(err)},\n"
                        f"  expected {shown(case['stderr'])}")
    if rest is not None and rest != case["rest"]:
        problems.append(f"the next reader got {shown(rest)},\n"
                        f"  expected {shown(case['rest'])}")
    return problems


def main(argv):
    args = parse_arguments(argv)
    command = (shlex.split(os.environ.get("SUBSET_TEST_LAUNCHER", ""))
               + args.command)
    try:
        case = load_case(args.table, args.name, args.platform, args.crlf)
        if args.platform in case["skip"]:
            print(f"skipped on {args.platform}: "
                  f"{case['skip'][args.platform]}")
            return SKIPPED
        if emulated(command) and "stack" in case:
            print("skipped under an emulator: the limit of the stack would "
                  "be the emulator's, not the program's")
            return SKIPPED
        failed = False
        for way, from_file in ways_of(case):
            outcome = run(case, command, from_file,
                          preloading(args.seek_failure, command))
            for problem in check(case, outcome):
                print(f"{args.name}, {way}: {problem}")
                failed = True
    except TableError as e:
        print(f"{args.table}: case {args.name}: {e}", file=sys.stderr)
        return 2
    except Skip as e:
        print(f"skipped: {e}")
        return SKIPPED
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
