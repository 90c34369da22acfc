#!/usr/bin/env python3
"""Plays a page of the browser build in Debian's headless Chromium, by hand.

    scripts/web-check.py URL [--trace OUT.jsonl] [--screenshot OUT.png] [--shot-after TEXT]
                             [--timeout SECONDS]

Opens URL (the served site with its address parameters, for example
http://127.0.0.1:8080/?stage=1-3&autoplay&seed=11&trace) in a headless
Chromium drawing WebGL in software, follows the page's console through the
DevTools protocol, writes each "voltaris-trace " line's JSON object to the
trace file, and stops when the page writes "voltaris-done". The screenshot is
taken then, or a second after the first console line holding the --shot-after
text (the program clears its canvas as it ends: --shot-after Dialog_GameClear
shows the won battle). Other console lines starting with "voltaris" are shown. Exit status
0 when the page said it was done, 1 otherwise (a timeout, or Chromium failed).

Only the standard library: the protocol's WebSocket is spoken here.
"""
import argparse
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request


class WebSocket:
    """The client side of a WebSocket, as much as the DevTools protocol needs."""

    def __init__(self, url):
        assert url.startswith("ws://")
        host_port, path = url[5:].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)))
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        self.buffer = b""
        self.pos = 0
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _read(self, count):
        while len(self.buffer) - self.pos < count:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            self.buffer += chunk
        out = self.buffer[self.pos:self.pos + count]
        self.pos += count
        return out

    def receive(self):
        """The next whole text message; socket.timeout (nothing lost) when none came in time."""
        self.pos = 0
        message = b""
        try:
            while True:
                first, second = self._read(2)
                length = second & 0x7F
                if length == 126:
                    length = struct.unpack(">H", self._read(2))[0]
                elif length == 127:
                    length = struct.unpack(">Q", self._read(8))[0]
                payload = self._read(length)
                opcode = first & 0x0F
                if opcode == 8:
                    raise ConnectionError("the browser closed the DevTools connection")
                if opcode in (0, 1, 2):
                    message += payload
                    if first & 0x80:
                        self.buffer = self.buffer[self.pos:]
                        return message.decode()
        except socket.timeout:
            self.pos = 0  # the partial message stays in the buffer for the next call
            raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("url")
    parser.add_argument("--trace", help="file for the trace's JSON Lines")
    parser.add_argument("--screenshot", help="PNG of the page when it is done")
    parser.add_argument("--shot-after", help="take the screenshot a second after a console line with this text")
    parser.add_argument("--timeout", type=float, default=600, help="seconds before giving up (default 600)")
    parser.add_argument("--size", default="720,1280", help="the window's size (default 720,1280)")
    args = parser.parse_args()

    chromium = shutil.which("chromium")
    if not chromium:
        sys.exit("web-check: no chromium (apt-get install chromium)")
    profile = tempfile.mkdtemp(prefix="voltaris-chromium-")
    browser = subprocess.Popen(
        [chromium, "--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
         "--no-first-run", "--autoplay-policy=no-user-gesture-required", f"--window-size={args.size}",
         f"--user-data-dir={profile}", "--remote-debugging-port=0", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    done = False
    trace = open(args.trace, "w") if args.trace else None
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or browser.poll() is not None:
                sys.exit("web-check: chromium did not start")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(p for p in pages if p.get("type") == "page")
        ws = WebSocket(page["webSocketDebuggerUrl"])
        ids = iter(range(1, 1 << 30))

        def call(method, **params):
            number = next(ids)
            ws.send(json.dumps({"id": number, "method": method, "params": params}))
            return number

        call("Runtime.enable")
        call("Page.enable")
        call("Page.navigate", url=args.url)
        started = time.time()
        shot_id = None
        shot_due = None
        ws.sock.settimeout(0.2)
        while time.time() - started < args.timeout:
            if shot_due is not None and time.time() >= shot_due and shot_id is None:
                shot_id = call("Page.captureScreenshot", format="png")
            try:
                message = json.loads(ws.receive())
            except socket.timeout:
                continue
            if shot_id is not None and message.get("id") == shot_id:
                if args.screenshot:
                    with open(args.screenshot, "wb") as out:
                        out.write(base64.b64decode(message["result"]["data"]))
                shot_id = -1
                if done:
                    break
            if message.get("method") == "Runtime.exceptionThrown":
                print("web-check: page exception:", message["params"]["exceptionDetails"].get("text"))
            if message.get("method") != "Runtime.consoleAPICalled":
                continue
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            for line in text.splitlines():
                if args.shot_after and args.shot_after in line and shot_due is None:
                    shot_due = time.time() + 1
                if line.startswith("voltaris-trace "):
                    if trace:
                        trace.write(line[len("voltaris-trace "):] + "\n")
                elif line.startswith("voltaris"):
                    print(line)
                if line == "voltaris-done":
                    done = True
                    if shot_id is None:
                        shot_id = call("Page.captureScreenshot", format="png")
            if done and shot_id == -1:
                break
        print(f"web-check: {'done' if done else 'timed out'} after {time.time() - started:.0f} s")
    finally:
        if trace:
            trace.close()
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        shutil.rmtree(profile, ignore_errors=True)
    return 0 if done else 1


if __name__ == "__main__":
    sys.exit(main())
