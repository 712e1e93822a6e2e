#!/usr/bin/python3
"""An FTP server that misbehaves where a real one cannot be made to, for the upload tests.

Started like ftp_server.py (--root, --log, --mode, --run and the command after "--"): on
127.0.0.1 and a port the system picks, "PORT <n>" on its first line of standard output. It keeps
no files (a DELE is answered as done); its folders are "/" and what MKD made. The log gets every command a client sends (a
password as "PASS ****") and, on lines of their own, what happened besides: "ACCEPTED" for a
connection taken, "DATA <n>" for the bytes read from a data connection, "STALLED" once a store
hangs.

Modes:
  silent        accepts connections and never answers.
  local-data    stores over an active data connection opened from 127.0.0.1, as a server
                should (what foreign-data is told from).
  foreign-data  stores over an active data connection opened from 127.0.0.2, not from the
                address the client talks to.
  stall-data    opens the active data connection of a store, then never reads it nor replies.
  deny-cwd      refuses every CWD with 550, the root's too.
  mute-mkd      never answers an MKD (nor anything after it on that connection).

It ends by itself when its parent is gone or after --lifetime seconds.
"""
import argparse
import os
import socket
import subprocess
import sys
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--mode", required=True,
                    choices=["silent", "local-data", "foreign-data", "stall-data", "deny-cwd", "mute-mkd"])
parser.add_argument("--lifetime", type=float, default=600)
parser.add_argument("--run", action="store_true")
parser.add_argument("command", nargs="*")
args = parser.parse_args()

log_lock = threading.Lock()
log = open(args.log, "a", buffering=1)


def note(line):
    with log_lock:
        log.write(line + "\n")


def watch(parent):
    deadline = time.monotonic() + args.lifetime
    while os.getppid() == parent and time.monotonic() < deadline:
        time.sleep(0.2)
    os._exit(0)


threading.Thread(target=watch, args=(os.getppid(),), daemon=True).start()


def hang():
    threading.Event().wait()


class Session:
    def __init__(self, connection):
        self.connection = connection
        self.reader = connection.makefile("rb")
        self.folders = {"/"}
        self.data_address = None

    def reply(self, text):
        self.connection.sendall((text + "\r\n").encode())

    def open_data(self, source):
        data = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        data.bind((source, 0))
        data.connect(self.data_address)
        return data

    def store(self):
        if self.data_address is None:
            self.reply("425 no data connection")
            return
        self.reply("150 sending")
        if args.mode == "stall-data":
            held = self.open_data("127.0.0.1")
            note("STALLED")
            hang()
            held.close()
        source = "127.0.0.2" if args.mode == "foreign-data" else "127.0.0.1"
        received = 0
        try:
            with self.open_data(source) as data:
                while True:
                    chunk = data.recv(65536)
                    if not chunk:
                        break
                    received += len(chunk)
        except OSError:
            pass
        note("DATA %d" % received)
        self.reply("226 stored")
        self.data_address = None

    def serve(self):
        self.reply("220 ready")
        for raw in self.reader:
            line = raw.decode("latin-1").rstrip("\r\n")
            verb, _, argument = line.partition(" ")
            verb = verb.upper()
            note("PASS ****" if verb == "PASS" else line)
            if verb == "USER":
                self.reply("331 password")
            elif verb == "PASS":
                self.reply("230 in")
            elif verb == "PWD":
                self.reply('257 "/"')
            elif verb in ("TYPE", "NOOP"):
                self.reply("200 ok")
            elif verb == "CWD":
                if args.mode != "deny-cwd" and argument in self.folders:
                    self.reply("250 there")
                else:
                    self.reply("550 no")
            elif verb == "MKD":
                if args.mode == "mute-mkd":
                    hang()
                self.folders.add(argument)
                self.reply('257 "%s"' % argument)
            elif verb == "EPRT":
                parts = argument.split(argument[:1]) if argument else []
                if len(parts) < 4 or parts[1] != "1":
                    self.reply("522 IPv4 only")
                    continue
                self.data_address = (parts[2], int(parts[3]))
                self.reply("200 ok")
            elif verb == "PORT":
                numbers = argument.split(",")
                self.data_address = (".".join(numbers[:4]),
                                     int(numbers[4]) * 256 + int(numbers[5]))
                self.reply("200 ok")
            elif verb == "STOR":
                self.store()
            elif verb == "DELE":
                self.reply("250 deleted")
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 not here")


sessions = []


def take(listener):
    held = []
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        note("ACCEPTED")
        held.append(connection)
        if args.mode != "silent":
            session = threading.Thread(target=serve_quietly, args=(connection,), daemon=True)
            sessions.append(session)
            session.start()


def serve_quietly(connection):
    try:
        Session(connection).serve()
    except OSError:
        pass
    finally:
        connection.close()


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
port = listener.getsockname()[1]
threading.Thread(target=take, args=(listener,), daemon=True).start()
if args.run:
    command = [part.replace("{port}", str(port)) for part in args.command]
    status = subprocess.call(command)
    # What the sessions saw of the command's last moments reaches the log before the end.
    for session in list(sessions):
        session.join(timeout=5)
    listener.close()
    sys.exit(status)
sys.stdout.write("PORT %d\n" % port)
sys.stdout.flush()
hang()
