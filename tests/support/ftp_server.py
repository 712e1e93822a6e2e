#!/usr/bin/python3
"""A real FTP server for the upload tests, on 127.0.0.1 and a port the system picks.

Prints "PORT <n>" on its first line of standard output once it listens, then serves until it
is ended. With --run it prints nothing of its own: it serves until the command given after
"--" has ended ("{port}" in its arguments replaced by the port), whose output streams and exit
status are then this script's.

Every command a client sends goes to the log file, one line each, a password as "PASS ****",
and on lines of their own what happened besides: "STOPPED" once a store is no longer read,
"DROPPED <n>" once its data connection is reset, "HELD <n>" once the reply to a whole store is
held back (n: the bytes of the store received so far), "HOLDING <key> <n>" once a store is
held by --hold-stor, "HELD RNFR" once the reply to a rename is held by --hold-rnfr, and
at the end of each store "STORED <path> <n>" (whole, by the client's word) or "CUT <path> <n>".

Modes: normal; deny-mkd, deny-stor, deny-rename and deny-dele take those rights away (MKD, STOR,
RNFR and RNTO, DELE); rnto-no-replace answers 550 to a RNTO over an existing name, as servers
that never rename over a file do; exit-after-two closes every connection and stops serving once
the second file is in place (stored under its own name or renamed to it); throttled reads
uploads slowly but steadily (a short pause before each piece, never one of seconds), so that a
file of many MiB, more than the connection's buffers hold, is still moving when a test acts;
endless-mlsd answers every MLSD with a listing of names that never ends.

Options that shape every store's data connection, in any mode:
  --rate BYTES          reads at most that many bytes a second, in small pieces, with a small
                        receive buffer, as a slow link delivers: what the client's kernel sees
                        acknowledged is what the server has read.
  --drop-after BYTES    resets the data connection once that many bytes of it were read (426).
  --stop-after BYTES    stops reading the data connection once that many bytes of it were read.
  --hold-confirm BYTES  holds the 226 of a whole store of at least that many bytes back until
                        the server gets SIGUSR1.
The test's word for the holds below is a file of that key's name in the --control folder,
which the server looks for while it holds; nothing is ever released on time.
  --hold-stor REGEX:BYTES:KEY
                        the next store whose path (as the client sent it) matches REGEX
                        stops reading once that many bytes of it were read, until KEY's word.
                        Repeated: each applies to one store, in the order given.
  --hold-rnfr REGEX:KEY holds the reply to each RNFR whose path matches REGEX, until KEY's word;
                        the rename is done then.
  --reply CMD:CODE:COUNT[:REGEX]
                        answers CMD (its path matching REGEX, when given) with CODE in place
                        of doing it, COUNT times ("once", a number or "always"); a COUNT
                        ending "+remove" deletes the file the path names first, as another
                        client could have just before; a COUNT ending "+data" (for STOR) lets
                        the store read all its data first, then answers CODE and deletes
                        what it stored. Repeated: the first rule that applies answers.
  --take-rnfr REGEX     before each RNTO whose path matches REGEX, deletes the file the RNFR
                        before it named ("TOOK <path>"), as another client's sweep could have
                        just then; the RNTO then goes on as usual.
What no real server does (never answering, data connections from elsewhere) is
ftp_hostile_server.py's.

It ends by itself when its parent is gone or after --lifetime seconds.
"""
import argparse
import logging
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import threading
import time
import warnings

# Only the port line and the run's own output reach the streams.
warnings.simplefilter("ignore")
logging.basicConfig(level=logging.CRITICAL)

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--mode", default="normal",
                    choices=["normal", "deny-mkd", "deny-stor", "deny-rename", "deny-dele",
                             "rnto-no-replace", "exit-after-two", "throttled",
                             "endless-mlsd"])
parser.add_argument("--rate", type=int, default=0)
parser.add_argument("--drop-after", type=int, default=0)
parser.add_argument("--stop-after", type=int, default=0)
parser.add_argument("--hold-confirm", type=int, default=0)
parser.add_argument("--control", default="")
parser.add_argument("--hold-stor", action="append", default=[])
parser.add_argument("--hold-rnfr", default="")
parser.add_argument("--reply", action="append", default=[])
parser.add_argument("--take-rnfr", default="")
parser.add_argument("--lifetime", type=float, default=600)
parser.add_argument("--run", action="store_true")
parser.add_argument("command", nargs="*")
args = parser.parse_args()

log = open(args.log, "a", buffering=1)


def note(line):
    log.write(line + "\n")


def watch(parent):
    deadline = time.monotonic() + args.lifetime
    while os.getppid() == parent and time.monotonic() < deadline:
        time.sleep(0.2)
    os._exit(0)


def start_watch():
    threading.Thread(target=watch, args=(os.getppid(),), daemon=True).start()


start_watch()


def announce(port):
    if args.run:
        return
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


def finish(server_stop):
    if not args.run:
        return None
    command = [part.replace("{port}", str(port)) for part in args.command]
    status = subprocess.call(command)
    server_stop()
    return status


from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

perm = "elradfmwMT"
taken = {"deny-mkd": "m", "deny-stor": "wa", "deny-rename": "f", "deny-dele": "d"}
for right in taken.get(args.mode, ""):
    perm = perm.replace(right, "")

authorizer = DummyAuthorizer()
if args.user:
    authorizer.add_user(args.user, args.password, args.root, perm=perm)
else:
    authorizer.add_anonymous(args.root, perm=perm)

in_place = [0]
released = [False]
signal.signal(signal.SIGUSR1, lambda *_: released.__setitem__(0, True))


def given(key):
    """True once the test gave its word for the key."""
    return bool(args.control) and os.path.exists(os.path.join(args.control, key))


class StoreHold:
    def __init__(self, spec):
        pattern, count, self.key = spec.rsplit(":", 2)
        self.pattern = re.compile(pattern)
        self.bytes = int(count)
        self.taken = False


store_holds = [StoreHold(spec) for spec in args.hold_stor]
rnfr_hold = args.hold_rnfr.rsplit(":", 1) if args.hold_rnfr else None

TEXTS = {450: "File busy.", 451: "Local error.", 452: "Insufficient storage space.",
         502: "Command not implemented.", 504: "Not implemented for that parameter.",
         550: "Not allowed.", 552: "Exceeded storage allocation.",
         553: "File name not allowed."}


class Rule:
    def __init__(self, spec):
        parts = spec.split(":", 3)
        self.command = parts[0].upper()
        self.code = int(parts[1])
        count = parts[2]
        self.remove = count.endswith("+remove")
        count = count[:-len("+remove")] if self.remove else count
        self.after_data = count.endswith("+data")
        count = count[:-len("+data")] if self.after_data else count
        self.left = None if count == "always" else (1 if count == "once" else int(count))
        self.pattern = re.compile(parts[3]) if len(parts) > 3 else None

    def applies(self, cmd, arg):
        if cmd != self.command or self.left == 0:
            return False
        return self.pattern is None or self.pattern.search(arg) is not None


rules = [Rule(spec) for spec in args.reply]


take_rnfr = re.compile(args.take_rnfr) if args.take_rnfr else None


def endless_listing():
    """MLSD lines of files, for ever."""
    number = 0
    while True:
        lines = []
        for _ in range(1000):
            number += 1
            lines.append("type=file;size=1; endless%012d.jpg\r\n" % number)
        yield "".join(lines).encode()


class Handler(FTPHandler):
    _hold = None
    # The code a store answers once its data is read, in place of its 226; 0 for none.
    _refuse_after_data = 0

    def pre_process_command(self, line, cmd, arg):
        log.write("PASS ****\n" if cmd == "PASS" else line + "\n")
        self._refuse_after_data = 0
        if self.authenticated:
            for rule in rules:
                if rule.applies(cmd, arg):
                    if rule.left is not None:
                        rule.left -= 1
                    if rule.after_data:
                        self._refuse_after_data = rule.code
                        break
                    if rule.remove:
                        try:
                            os.remove(self.fs.ftp2fs(arg))
                        except OSError:
                            pass
                    if cmd in ("RNFR", "RNTO"):
                        self._rnfr = None
                    self.respond("%d %s" % (rule.code, TEXTS.get(rule.code, "Refused.")))
                    return
        super().pre_process_command(line, cmd, arg)

    def ftp_STOR(self, file, mode="w"):
        path = self.fs.fs2ftp(file)
        self._hold = None
        for hold in store_holds:
            if not hold.taken and hold.pattern.search(path):
                hold.taken = True
                self._hold = hold
                break
        return super().ftp_STOR(file, mode)

    def ftp_RNFR(self, path):
        if rnfr_hold and re.search(rnfr_hold[0], self.fs.fs2ftp(path)) and not given(rnfr_hold[1]):
            note("HELD RNFR")

            def answer():
                if self._closed:
                    return
                if given(rnfr_hold[1]):
                    FTPHandler.ftp_RNFR(self, path)
                else:
                    self.ioloop.call_later(0.02, answer)

            self.ioloop.call_later(0.02, answer)
            return None
        return super().ftp_RNFR(path)

    # The bytes the store's data connection brought, whatever became of the file since.
    _received = 0

    def on_incomplete_file_received(self, file):
        note("CUT %s %d" % (self.fs.fs2ftp(file), self._received))

    def placed(self):
        in_place[0] += 1
        if args.mode == "exit-after-two" and in_place[0] == 2:
            self.server.close_all()

    def ftp_MLSD(self, path):
        if args.mode != "endless-mlsd":
            return super().ftp_MLSD(path)
        self.push_dtp_data(BufferedIteratorProducer(endless_listing()), isproducer=True,
                           cmd="MLSD")
        return path

    def on_file_received(self, file):
        note("STORED %s %d" % (self.fs.fs2ftp(file), self._received))
        # A temporary of the client's is in place only once renamed.
        if not file.endswith(".bv-part"):
            self.placed()

    def ftp_RNTO(self, path):
        if take_rnfr and self._rnfr and take_rnfr.search(self.fs.fs2ftp(path)):
            try:
                os.remove(self._rnfr)
                note("TOOK %s" % self.fs.fs2ftp(self._rnfr))
            except OSError:
                pass
        if args.mode == "rnto-no-replace" and self._rnfr and self.fs.lexists(path):
            self._rnfr = None
            self.respond("550 File exists.")
            return None
        renamed = super().ftp_RNTO(path)
        if renamed:
            self.placed()
        return renamed


class Shaped(DTPHandler):
    """The data connection of a store, shaped by --rate, --drop-after, --stop-after,
    --hold-confirm and --hold-stor."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        self._began = None
        self._stopped = False
        if args.rate:
            self.ac_in_buffer_size = 4096
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8192)

    def _resume(self):
        if not self._closed and not self._stopped:
            self.add_channel(events=self.ioloop.READ)

    def handle_read(self):
        if self._stopped:
            return
        if args.mode == "throttled":
            time.sleep(0.01)
        super().handle_read()
        got = self.tot_bytes_received
        if self._closed or not self.receive:
            return
        if args.drop_after and got >= args.drop_after:
            note("DROPPED %d" % got)
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self._resp = ("426 Connection dropped; transfer aborted.", logging.debug)
            self.close()
            return
        if args.stop_after and got >= args.stop_after:
            note("STOPPED")
            self._stopped = True
            self.del_channel()
            return
        hold = self.cmd_channel._hold
        if hold is not None and got >= hold.bytes:
            self.cmd_channel._hold = None
            if not given(hold.key):
                note("HOLDING %s %d" % (hold.key, got))
                self.del_channel()

                def resume():
                    if self._closed:
                        return
                    if given(hold.key):
                        self.add_channel(events=self.ioloop.READ)
                    else:
                        self.ioloop.call_later(0.02, resume)

                self.ioloop.call_later(0.02, resume)
                return
        if args.rate:
            now = time.monotonic()
            if self._began is None:
                self._began = now
            wait = self._began + got / args.rate - now
            if wait > 0:
                self.del_channel()
                self.ioloop.call_later(wait, self._resume, _errback=self.handle_error)

    handle_read_event = handle_read

    def close(self):
        if self.receive:
            self.cmd_channel._received = self.tot_bytes_received
        code = self.cmd_channel._refuse_after_data
        if (code and not self._closed and self.receive and self._resp
                and self._resp[0].startswith("226")):
            # What was stored goes before the refusal is sent: the client acts on its word.
            self.cmd_channel._refuse_after_data = 0
            os.remove(self.file_obj.name)
            note("REFUSED AFTER DATA %s" % self.cmd_channel.fs.fs2ftp(self.file_obj.name))
            self._resp = ("%d %s" % (code, TEXTS.get(code, "Refused.")), logging.debug)
        if (args.hold_confirm and not self._closed and self.receive and self._resp
                and self._resp[0].startswith("226") and not released[0]
                and self.tot_bytes_received >= args.hold_confirm):
            reply = self._resp[0]
            self._resp = ()
            command = self.cmd_channel
            note("HELD %d" % self.tot_bytes_received)
            super().close()

            def answer():
                if command._closed:
                    return
                if released[0]:
                    command.respond(reply)
                else:
                    command.ioloop.call_later(0.05, answer)

            command.ioloop.call_later(0.05, answer)
            return
        super().close()


Handler.authorizer = authorizer
Handler.dtp_handler = Shaped
Handler.permit_foreign_addresses = False
server = FTPServer(("127.0.0.1", 0), Handler)
port = server.socket.getsockname()[1]
announce(port)
if args.run:
    # The server serves in a child process of its own, which is simply killed at the end: no
    # state of a busy server loop is touched from another thread.
    child = os.fork()
    if child == 0:
        start_watch()
        try:
            server.serve_forever(handle_exit=False)
        finally:
            os._exit(0)

    def stop():
        os.kill(child, signal.SIGKILL)
        os.waitpid(child, 0)

    sys.exit(finish(stop))
try:
    server.serve_forever(handle_exit=True)
except Exception:
    pass
