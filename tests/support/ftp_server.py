#!/usr/bin/python3
"""A real FTP server for the upload tests, on 127.0.0.1 and a port the system picks.

Prints "PORT <n>" on its first line of standard output once it listens, then serves until it
is ended. With --run it prints nothing of its own: it serves until the command given after
"--" has ended ("{port}" in its arguments replaced by the port), whose output streams and exit
status are then this script's.

Every command a client sends goes to the log file, one line each, a password as "PASS ****".
Modes: normal; deny-mkd and deny-stor take those rights away; exit-after-two closes every
connection and stops serving after the second file received; throttled reads uploads
slowly but steadily (a short pause before each piece, never one of seconds), so that a file of
many MiB, more than the connection's buffers hold, is still moving when a test acts. What no real server does (never
answering, data connections from elsewhere) is ftp_hostile_server.py's.

It ends by itself when its parent is gone or after --lifetime seconds.
"""
import argparse
import logging
import os
import signal
import socket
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
                    choices=["normal", "deny-mkd", "deny-stor", "exit-after-two", "throttled"])
parser.add_argument("--lifetime", type=float, default=600)
parser.add_argument("--run", action="store_true")
parser.add_argument("command", nargs="*")
args = parser.parse_args()

log = open(args.log, "a", buffering=1)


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
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

perm = "elradfmwMT"
if args.mode == "deny-mkd":
    perm = perm.replace("m", "")
if args.mode == "deny-stor":
    perm = perm.replace("w", "").replace("a", "")

authorizer = DummyAuthorizer()
if args.user:
    authorizer.add_user(args.user, args.password, args.root, perm=perm)
else:
    authorizer.add_anonymous(args.root, perm=perm)

received = [0]


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        log.write("PASS ****\n" if cmd == "PASS" else line + "\n")
        super().pre_process_command(line, cmd, arg)

    def on_file_received(self, file):
        received[0] += 1
        if args.mode == "exit-after-two" and received[0] == 2:
            self.server.close_all()


Handler.authorizer = authorizer
if args.mode == "throttled":
    class Throttled(DTPHandler):
        def handle_read(self):
            time.sleep(0.01)
            super().handle_read()

    Handler.dtp_handler = Throttled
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
