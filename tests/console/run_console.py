#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the Windows program under wine on a terminal of its own, as a person
at a console would, and compares the screen.

usage: run_console.py SITUATION -- EMULATOR... PROGRAM
       run_console.py --list

EMULATOR is the command that runs a Windows program here, as CMake gives
it (wine), and PROGRAM the program; --list prints the situations, one a
line. SITUATION is one of:

  alone        the program is started straight on the terminal, alone in
               its console as when started from Explorer: it says what to
               type, answers, and waits for Enter
  alone-ctrl-z the same, with the values ended early by Ctrl-Z: the
               diagnostic, and no answer after it, which would not count;
               then the wait for Enter
  alone-with-a-file
               the same, started with a file as its argument, as when one
               is dropped on it: it says where the values come from, then
               what to type, and reads them as ever
  alone-two-enters
               the same, with the 18 values on one line and Enter pressed
               twice: the second Enter, typed before the question, does
               not close the window
  alone-paste  the same, with the values pasted as four lines and an empty
               one: the window waits all the same
  shared       started through cmd /c, which shares the console: no hint,
               and it ends without waiting
  shared-paste-with-a-mistake
               the same, with lines pasted whose second has a mistake, and
               cmd reading a line after the program: the diagnostic ends
               what it shows, the lines pasted after that one are
               discarded, and cmd reads what is typed next
  piped        standard input a pipe, standard output the terminal: no
               hint, and it ends without waiting
  redirected   standard input the terminal, standard output a file: the
               file holds the answers and nothing else, and it ends
               without waiting

wine's console draws on the terminal with escapes of its own, so the screen
is what is compared, as a terminal emulator (pyte) draws it. The console
puts the terminal in a raw mode once it starts; what is typed before that is
lost, so typing waits for it. Ctrl-Z is the terminal's suspend character,
which is turned off.

Exit status: 0 passed, 1 failed, 2 the call is wrong.
"""

import argparse
import os
import shlex
import sys
import tempfile
import termios
import time

import pexpect
import pyte

COLUMNS, ROWS = 100, 30
SECONDS = 30

HINT = ("Digite os 18 valores: 3 de A e 6 de B do par 1, depois 4 de A e 5 "
        "de B do par 2.")
ARGUMENTS = ("subset: os valores vem da entrada, nao dos argumentos: "
             "subset < valores.txt")
ASK = "Tecle Enter para fechar a janela."
YES = "A eh subconjunto de B"
NO = "A nao eh subconjunto de B"
PAIR_1 = "1 2 3 3 2 1 4 5 6"
PAIR_2 = "1 2 3 4 1 2 3 5 6"


class Failure(Exception):
    pass


class Terminal:
    def __init__(self, command):
        self.child = pexpect.spawn(command[0], command[1:],
                                   dimensions=(ROWS, COLUMNS))
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)

    def lines(self):
        """The screen, without trailing blanks and blank lines."""
        lines = [line.rstrip() for line in self.screen.display]
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def pump(self, seconds):
        """Draws what the program writes for that long, or until it ends."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                self.stream.feed(self.child.read_nonblocking(4096, 0.05))
            except pexpect.TIMEOUT:
                pass
            except pexpect.EOF:
                return

    def wait_for(self, what, check):
        deadline = time.monotonic() + SECONDS
        while not check():
            if time.monotonic() > deadline:
                raise Failure(f"no {what} within {SECONDS} s; the screen:\n"
                              + "\n".join(self.lines()))
            self.pump(0.1)

    def wait_for_raw_mode(self):
        def raw():
            return not termios.tcgetattr(self.child.child_fd)[3] & \
                termios.ICANON
        self.wait_for("raw mode", raw)
        attributes = termios.tcgetattr(self.child.child_fd)
        attributes[6][termios.VSUSP] = b"\0"
        termios.tcsetattr(self.child.child_fd, termios.TCSANOW, attributes)

    def wait_for_line(self, line):
        self.wait_for(repr(line), lambda: line in self.lines())

    def type(self, text):
        self.child.send(text)

    def expect_screen(self, expected):
        if self.lines() != expected:
            raise Failure("the screen:\n" + "\n".join(self.lines()) +
                          "\nexpected:\n" + "\n".join(expected))

    def expect_running(self, seconds):
        self.pump(seconds)
        if not self.child.isalive():
            raise Failure("the program ended without waiting for Enter")

    def expect_end(self, status):
        """The end, with that status: None for any."""
        self.wait_for("end", lambda: not self.child.isalive())
        self.pump(SECONDS)
        self.child.close()
        if status is not None and self.child.exitstatus != status:
            raise Failure(f"exit status {self.child.exitstatus}, "
                          f"expected {status}")


def answers_to_both_pairs(terminal, shown=True):
    terminal.type(PAIR_1 + "\r")
    terminal.wait_for_line(YES if shown else PAIR_1)
    terminal.type(PAIR_2 + "\r")
    terminal.wait_for_line(NO if shown else PAIR_2)


def alone(command):
    t = Terminal(command)
    t.wait_for_raw_mode()
    t.wait_for_line(HINT)
    t.pump(0.5)
    t.expect_screen([HINT])
    answers_to_both_pairs(t)
    t.wait_for_line(ASK)
    t.expect_screen([HINT, PAIR_1, "", YES, PAIR_2, "", NO, "", ASK])
    t.expect_running(1)
    t.type("\r")
    t.expect_end(0)


def alone_ctrl_z(command):
    t = Terminal(command)
    t.wait_for_raw_mode()
    t.wait_for_line(HINT)
    t.type("1 2 3\r")
    t.type("\x1a\r")
    t.wait_for_line(ASK)
    t.expect_screen([HINT, "1 2 3", "^Z",
                     "subset: a entrada terminou antes do 4o dos 18 valores",
                     "", ASK])
    t.expect_running(1)
    t.type("\r")
    t.expect_end(1)


def alone_with_a_file(command):
    t = Terminal(command + ["valores.txt"])
    t.wait_for_raw_mode()
    t.wait_for_line(HINT)
    t.pump(0.5)
    t.expect_screen([ARGUMENTS, HINT])
    answers_to_both_pairs(t)
    t.wait_for_line(ASK)
    t.expect_screen([ARGUMENTS, HINT, PAIR_1, "", YES, PAIR_2, "", NO, "",
                     ASK])
    t.type("\r")
    t.expect_end(0)


def waits_after(command, typed):
    """The program alone in its console, sent what is typed at once, must
    answer and then wait for an Enter of its own."""
    t = Terminal(command)
    t.wait_for_raw_mode()
    t.wait_for_line(HINT)
    t.type(typed)
    t.wait_for_line(ASK)
    for line in (YES, NO):
        if line not in t.lines():
            raise Failure(f"no {line!r}; the screen:\n" + "\n".join(t.lines()))
    t.expect_running(1)
    t.type("\r")
    t.expect_end(0)


def alone_two_enters(command):
    waits_after(command, f"{PAIR_1} {PAIR_2}\r\r")


def alone_paste(command):
    waits_after(command, f"{PAIR_1}\r{PAIR_2}\r\r")


def shared(command):
    emulator, program = command[:-1], command[-1]
    t = Terminal(emulator + ["cmd", "/c", program])
    t.wait_for_raw_mode()
    t.pump(1)
    answers_to_both_pairs(t)
    t.expect_end(0)
    t.expect_screen([PAIR_1, "", YES, PAIR_2, "", NO])


def shared_paste_with_a_mistake(command):
    emulator, program = command[:-1], command[-1]
    t = Terminal(emulator + ["cmd", "/v:on", "/c",
                             f"{program} & set /p REST=& echo [!REST!]"])
    t.wait_for_raw_mode()
    t.pump(1)
    t.type(f"{PAIR_1}\r1 2 x 4\r{PAIR_2}\r")
    mistake = 'subset: o 12o valor nao eh um inteiro: "x"'
    t.wait_for_line(mistake)
    t.pump(1)
    if NO in t.lines():
        raise Failure("an answer that does not count was shown; the "
                      "screen:\n" + "\n".join(t.lines()))
    t.type("after\r")
    t.wait_for("cmd's line", lambda: any(line.startswith("[")
                                         for line in t.lines()))
    # The status is that of cmd's last command.
    t.expect_end(None)
    if "[after]" not in t.lines():
        raise Failure("cmd did not read what was typed after the program; "
                      "the screen:\n" + "\n".join(t.lines()))


def piped(command):
    values = f"{PAIR_1}\n{PAIR_2}\n"
    t = Terminal(["sh", "-c", f"printf '{values}' | {shlex.join(command)}"])
    t.expect_end(0)
    t.expect_screen(["", YES, "", NO])


def redirected(command):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out.txt")
        t = Terminal(["sh", "-c", f"{shlex.join(command)} > {path}"])
        t.wait_for_raw_mode()
        t.pump(1)
        answers_to_both_pairs(t, shown=False)
        t.expect_end(0)
        with open(path, "rb") as f:
            written = f.read()
    expected = f"\r\n{YES}\r\n\r\n{NO}\r\n".encode()
    if written != expected:
        raise Failure(f"standard output {written!r}, expected {expected!r}")
    t.expect_screen([PAIR_1, PAIR_2])


SITUATIONS = {"alone": alone, "alone-ctrl-z": alone_ctrl_z,
              "alone-with-a-file": alone_with_a_file,
              "alone-two-enters": alone_two_enters, "alone-paste": alone_paste,
              "shared": shared,
              "shared-paste-with-a-mistake": shared_paste_with_a_mistake,
              "piped": piped, "redirected": redirected}


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        usage="%(prog)s SITUATION -- EMULATOR... PROGRAM | --list",
        description="Runs the Windows program under wine on a terminal of "
                    "its own; the situations are described at the top of "
                    "this file.")
    parser.add_argument("--list", action="store_true",
                        help="print the situations, one a line")
    parser.add_argument("situation", nargs="?", choices=SITUATIONS)
    parser.add_argument("command", nargs="*", metavar="EMULATOR... PROGRAM")
    args = parser.parse_args(argv)
    if not args.list and (not args.situation or not args.command):
        parser.error("a situation and a command are needed")
    return args


def main(argv):
    args = parse_arguments(argv)
    if args.list:
        print("\n".join(SITUATIONS))
        return 0
    try:
        SITUATIONS[args.situation](args.command)
    except Failure as e:
        print(f"{args.situation}: {e}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
