"""A private Orca for the end-to-end tests: Debian's screen reader, speaking
through speech-dispatcher and espeak-ng into libao's null driver, in a home
of its own, with its debug log as the record of what it says.

Run inside a private X server (scripts/with-display) and D-Bus session
(dbus-run-session): the accessibility bus is started here.
"""

import fcntl
import json
import os
import re
import signal
import subprocess
import tempfile
import threading
import time
import tty

# Orca runs once per user: a second Orca ends at start ("Another Orca process
# is already running") whatever bus or display each has. CTest's resource
# lock keeps one run's Orca tests apart; this file keeps apart those of runs
# made side by side (a sanitized build, a clean clone, a developer's).
ORCA_LOCK = os.path.join(tempfile.gettempdir(), f"grivlo-orca-{os.getuid()}.lock")
ORCA_LOCK_WAIT = 240

# A line of the debug log: the text, then the voice it was said in.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?:\[?\{.*|None)?$", re.MULTILINE)


class OrcaSession:
    def __init__(self, home):
        self.home = home
        self.processes = []
        self.log_path = os.path.join(home, "orca-debug.out")
        self.read_upto = 0
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)
        config = os.path.join(home, ".config")
        data = os.path.join(home, ".local", "share")
        runtime = os.path.join(home, "runtime")
        for d in (config, data, runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.socket = os.path.join(runtime, "speechd.sock")
        self.env.update(HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime,
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        SPEECHD_ADDRESS="unix_socket:" + self.socket)
        self.env.pop("LANGUAGE", None)
        # Russian, as the program's users hear Orca: the locale is built here
        # from Debian's sources, so that the machine's own locales stay as
        # they are.
        locales = os.path.join(home, "locale")
        os.makedirs(locales, exist_ok=True)
        subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, "ru_RU.UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env.update(LOCPATH=locales, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8")

        # Speech with no sound card: libao's null driver.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        speechd = os.path.join(config, "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        if not os.path.exists(os.path.join(speechd, "modules")):
            os.symlink("/etc/speech-dispatcher/modules", os.path.join(speechd, "modules"))
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n'
                    'DefaultLanguage "ru"\n'
                    'LogLevel 2\n')
        self.speechd_config = speechd

        # Orca's settings: speech on, no key echo, nothing of its own said
        # on top (tutorial messages), and no first-start questions.
        orca = os.path.join(data, "orca")
        os.makedirs(orca, exist_ok=True)
        general = {
            "enableSpeech": True,
            "speechServerFactory": "orca.speechdispatcherfactory",
            "enableKeyEcho": False,
            "enableEchoByCharacter": False,
            "enableEchoByWord": False,
            "enableEchoBySentence": False,
            "enableTutorialMessages": False,
            "enableBraille": False,
            "enableSound": False,
            "firstStart": False,
            "startingProfile": ["Default", "default"],
        }
        profile = dict(general, profile=["Default", "default"], pronunciations={}, keybindings={})
        with open(os.path.join(orca, "user-settings.conf"), "w") as f:
            json.dump({"general": general, "profiles": {"default": profile}, "pronunciations": {},
                       "keybindings": {}}, f, indent=4)

    def _start(self, args, log_name):
        log = open(os.path.join(self.home, log_name), "wb")
        process = subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def _take_orca_lock(self):
        # Held until stop(), or until this process ends however it ends.
        self.lock = open(ORCA_LOCK, "w")
        deadline = time.monotonic() + ORCA_LOCK_WAIT
        while True:
            try:
                fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise RuntimeError(f"another test run's Orca held {ORCA_LOCK} for {ORCA_LOCK_WAIT} s")
                time.sleep(0.5)

    def start(self):
        self._take_orca_lock()
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
                     "unix_socket", "--socket-path", self.socket, "--config-dir", self.speechd_config,
                     "--log-dir", self.home], "speechd.log")
        deadline = time.monotonic() + 15
        while not os.path.exists(self.socket):
            if time.monotonic() > deadline:
                raise RuntimeError("speech-dispatcher made no socket in 15 s")
            time.sleep(0.1)
        # Orca writes its debug log through a buffer it never flushes, unless
        # the log is a terminal: a pseudo-terminal of ours, read as it comes.
        master, slave = os.openpty()
        tty.setraw(slave)
        self.pty = (master, slave)
        threading.Thread(target=self._copy_log, args=(master,), daemon=True).start()
        self.orca = self._start(["orca", "--debug-file", os.ttyname(slave)], "orca.log")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if "SPEECH OUTPUT" in self._log():
                break
            if self.orca.poll() is not None:
                raise RuntimeError(f"Orca ended at start with {self.orca.returncode}")
            time.sleep(0.2)
        else:
            raise RuntimeError("Orca said nothing in 30 s after its start")
        self.skip()

    def _copy_log(self, master):
        with open(self.log_path, "wb") as log:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                log.write(chunk)
                log.flush()

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def skip(self):
        """Forgets what was said so far."""
        self.read_upto = len(self._log())

    def said(self):
        """What Orca said since the last skip or said(), without forgetting."""
        return SPEECH.findall(self._log()[self.read_upto:])

    def wait_quiet(self, quiet=1.0, timeout=10.0):
        """Waits until nothing new was said for `quiet` seconds; returns what
        was said since the last skip and forgets it."""
        deadline = time.monotonic() + timeout
        last_size, last_change = -1, time.monotonic()
        while time.monotonic() < deadline:
            size = len(self._log())
            if size != last_size:
                last_size, last_change = size, time.monotonic()
            elif time.monotonic() - last_change >= quiet:
                break
            time.sleep(0.1)
        text = self._log()
        spoken = SPEECH.findall(text[self.read_upto:])
        self.read_upto = len(text)
        return spoken

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        # Every Orca of this session has ended: another run's may start.
        if getattr(self, "lock", None):
            self.lock.close()
            self.lock = None
