#!/usr/bin/env python3
"""Boot to the login form on the demo content, five times cold and five times warm.

Starts the content server and the demo game server on free loopback ports (as `make demo` does,
without the demo's pacing of the music files), runs the host from the boot scene, and times each
run from the host's start to the line the script demo driver logs once the login form is shown.
Cold runs start from an empty persistent-data folder (the download, the language pack); warm runs
find them in place. Prints each run, the medians and the host's peak resident set.

    bench/boot_to_login.py [--build build-release] [--runs 5]
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LOGIN_SHOWN = "pressing the login form's start button"


def start_server(cmd, port_file):
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if port_file.exists() and port_file.read_text().strip():
            return proc, port_file.read_text().strip()
        time.sleep(0.02)
    proc.kill()
    sys.exit(f"{cmd[0]} did not start")


def run_host(build, data, content_port, game_port):
    cmd = [str(build / "app/quarn_host"), "--content", str(build / "content/demo"), "--data", str(data),
           "--seconds", "30", "--content-server", f"http://127.0.0.1:{content_port}", "--debug-log",
           "--game-server", game_port]
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    elapsed = None
    for line in proc.stdout:
        if LOGIN_SHOWN in line:
            elapsed = time.monotonic() - start
            proc.terminate()
            break
    proc.stdout.close()
    _, _, usage = os.wait4(proc.pid, 0)
    return elapsed, usage.ru_maxrss  # KiB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    with tempfile.TemporaryDirectory(prefix="boot-to-login-") as tmp:
        tmp = pathlib.Path(tmp)
        content, content_port = start_server(
            [str(build / "tools/contentserver/content_server"), "--root", str(build / "content/server"),
             "--port-file", str(tmp / "content.port"), "--quiet"], tmp / "content.port")
        game, game_port = start_server(
            [str(build / "tools/gameserver/quarn_gameserver"), "--port-file", str(tmp / "game.port")],
            tmp / "game.port")
        data = tmp / "data"
        results = {"cold": [], "warm": []}
        peak = 0
        try:
            for kind in ("cold", "warm"):
                for i in range(args.runs):
                    if kind == "cold":
                        shutil.rmtree(data, ignore_errors=True)
                    elif not data.exists():
                        run_host(build, data, content_port, game_port)  # fills the cache first
                    elapsed, rss = run_host(build, data, content_port, game_port)
                    if elapsed is None:
                        sys.exit(f"{kind} run {i + 1}: the login form never showed")
                    peak = max(peak, rss)
                    results[kind].append(elapsed)
                    print(f"{kind} run {i + 1}: {elapsed * 1000:.0f} ms, peak RSS {rss / 1024:.1f} MiB")
        finally:
            for proc in (content, game):
                proc.terminate()
                proc.wait()
        for kind, times in results.items():
            print(f"{kind}: median {statistics.median(times) * 1000:.0f} ms over {len(times)} runs")
        print(f"host peak RSS: {peak / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
