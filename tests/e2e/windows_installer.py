#!/usr/bin/env python3
"""The Windows program as its users get it: the installer and the portable zip
under Wine, in a Wine prefix made for this run, on the display in DISPLAY.

1. The installer, run silently (/S), puts Grivlo under Program Files with a
   Start menu entry and an entry in the list of installed programs.
2. The installed program, started from another folder, shows the main menu
   (its title found by xdotool, a screenshot that is not blank); the user's
   data folder is %APPDATA%\\Grivlo\\DATA with the shipped pictures and help
   texts, and nothing was written under Program Files.
3. From cmd's side (grivlo.com): --version and --help print readable Russian;
   --import lays a word list into a slot, --export writes it as .pdf and
   .ipuz; pdftotext (Linux) finds the clues in the PDF and the Linux program
   reads the ipuz.
4. Exchange with Linux: the same word list gives the same slot file, byte for
   byte, on both; a slot file written on Linux opens on Windows and is not
   changed by it; one written on Windows opens on Linux.
5. A data folder on a path with Cyrillic letters and spaces.
6. The portable zip keeps its crosswords in DATA beside the program.
7. The silent uninstall removes the program and leaves the user's crosswords.

Usage: windows_installer.py --build BUILD_WINDOWS --linux-build BUILD --setup SETUP.exe --zip PORTABLE.zip
Screenshots go to BUILD_WINDOWS/e2e-artifacts.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

MAIN_TITLE = "Добро пожаловать в среду разработки и проведения Grivlo!"
WORD_LIST = "# Звери\r\nКОТ\tМурлыка\r\nКРОТ - Роет норы\r\nТОК: Течёт по проводам\r\nЩИ — Суп\r\n\r\n"
CLUES = ["Мурлыка", "Роет норы", "Течёт по проводам"]


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print("ok:", what, flush=True)


class WindowsRun:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.linux_grivlo = os.path.join(os.path.abspath(args.linux_build), "shell", "grivlo")
        self.setup = os.path.abspath(args.setup)
        self.zip = os.path.abspath(args.zip)
        self.tmp = tempfile.mkdtemp(prefix="grivlo-windows-e2e-")
        self.prefix = os.path.join(self.build, "e2e-wineprefix")
        self.artifacts = os.path.join(self.build, "e2e-artifacts")
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        # The installed program finds its own libraries: no build paths.
        self.env.pop("WINEPATH", None)
        self.env.pop("QT_PLUGIN_PATH", None)
        self.env.pop("QT_QPA_PLATFORM", None)

    # ---- Wine

    def wine(self, *argv, cwd=None, timeout=300, check_exit=True):
        result = subprocess.run(["wine", *argv], cwd=cwd or self.tmp, env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        out = result.stdout.decode("utf-8", "replace")
        err = result.stderr.decode("utf-8", "replace")
        if check_exit and result.returncode != 0:
            raise Failed(f"wine {' '.join(argv)} ended with {result.returncode}: {out}{err}")
        return result.returncode, out, err

    def wait_wineserver(self):
        subprocess.run(["wineserver", "--wait"], env=self.env, timeout=300)

    def unix(self, windows_path):
        return subprocess.run(["winepath", "-u", windows_path], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True).stdout.decode().strip()

    def windows(self, unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def fresh_prefix(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.prefix, ignore_errors=True)
        subprocess.run(["wineboot", "--init"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)
        self.wait_wineserver()
        _, out, _ = self.wine("cmd", "/c", "echo %APPDATA%")
        self.appdata = self.unix(out.strip())
        self.program_files = self.unix("C:\\Program Files")
        self.installed = os.path.join(self.program_files, "Grivlo")
        self.user_data = os.path.join(self.appdata, "Grivlo", "DATA")

    # ---- the Linux program, for the exchange

    def linux(self, *argv, data):
        # The build's program has no shipped pictures beside it: its data
        # folder is a copy of the source tree's DATA, as a portable one.
        if not os.path.isdir(data):
            source = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "DATA")
            shutil.copytree(source, data)
            os.makedirs(os.path.join(data, "CROSSWORDS"), exist_ok=True)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = subprocess.run([self.linux_grivlo, "--data-folder", data, *argv], cwd=self.tmp, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        if result.returncode != 0:
            raise Failed(f"grivlo {' '.join(argv)} on Linux ended with {result.returncode}: "
                         f"{result.stderr.decode('utf-8', 'replace')}")

    # ---- steps

    def install(self):
        self.wine(self.setup, "/S")
        self.wait_wineserver()
        check(os.path.isfile(os.path.join(self.installed, "grivlo.exe")), "the installer put grivlo.exe under Program Files")
        check(os.path.isfile(os.path.join(self.installed, "grivlo.com")), "and its console twin grivlo.com")
        start_menu = self.unix("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Grivlo.lnk")
        check(os.path.isfile(start_menu), "a Start menu entry")
        _, out, _ = self.wine("reg", "query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Grivlo",
                              "/v", "UninstallString")
        check("uninstall.exe" in out, "an entry in the list of installed programs")
        self.installed_files = self.tree(self.installed)

    @staticmethod
    def tree(folder):
        found = set()
        for base, _, files in os.walk(folder):
            for name in files:
                found.add(os.path.relpath(os.path.join(base, name), folder))
        return found

    def start_program(self):
        os.makedirs(self.artifacts, exist_ok=True)
        work = os.path.join(self.tmp, "elsewhere")
        os.makedirs(work, exist_ok=True)
        program = subprocess.Popen(["wine", "C:\\Program Files\\Grivlo\\grivlo.exe"], cwd=work, env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = None
            deadline = time.time() + 120
            while time.time() < deadline and window is None:
                found = subprocess.run(["xdotool", "search", "--name", MAIN_TITLE], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL).stdout.split()
                window = found[0].decode() if found else None
                time.sleep(0.5)
            check(window is not None, "the main menu's window comes up with its title")
            time.sleep(3)  # its picture and slots, read after the first paint
            shot = os.path.join(self.artifacts, "main-menu.png")
            subprocess.run(["import", "-window", window, shot], check=True, timeout=60)
            colours = subprocess.run(["identify", "-format", "%k", shot], stdout=subprocess.PIPE,
                                     check=True).stdout.decode()
            check(int(colours) > 50, f"the main menu's screenshot is not blank ({colours} colours)")
        finally:
            program.terminate()
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
            program.wait(timeout=60)
        check(os.path.isdir(os.path.join(self.user_data, "CROSSWORDS")), "the user's data folder is in %APPDATA%")
        check(os.listdir(os.path.join(self.user_data, "Images")), "with the shipped pictures")
        check(os.listdir(os.path.join(self.user_data, "HELPS")), "and help texts")
        check(self.tree(self.installed) == self.installed_files, "nothing was written under Program Files")

    def console(self, *argv, data=None, program=None, expect=0):
        program = program or "C:\\Program Files\\Grivlo\\grivlo.com"
        code, out, err = self.wine(program, *(["--data-folder", data] if data else []), *argv, check_exit=False)
        if code != expect:
            raise Failed(f"grivlo {' '.join(argv)} ended with {code}, not {expect}: {out}{err}")
        return out, err

    def command_line(self):
        out, _ = self.console("--version")
        check(out.startswith("Grivlo "), "--version prints the version")
        out, _ = self.console("--help")
        check("Использование: grivlo" in out and "%APPDATA%" in out, "--help prints readable Russian")
        _, err = self.console("--export", "11", "x.pdf", expect=2)
        check("grivlo:" in err, "a wrong slot is refused with exit code 2")

        words = os.path.join(self.tmp, "Звери.txt")
        with open(words, "wb") as f:
            f.write(WORD_LIST.encode("cp1251"))
        _, err = self.console("--import", self.windows(words), "2")
        check("ЩИ" in err, "--import lays the list into slot 2 and names the word left out")
        pdf = os.path.join(self.tmp, "Звери.pdf")
        ipuz = os.path.join(self.tmp, "Звери.ipuz")
        self.console("--export", "2", self.windows(pdf))
        self.console("--export", "2", self.windows(ipuz))
        text = subprocess.run(["pdftotext", pdf, "-"], stdout=subprocess.PIPE, check=True).stdout.decode()
        check(all(clue in text for clue in CLUES), "pdftotext finds every clue in the Windows program's PDF")
        fonts = subprocess.run(["pdffonts", pdf], stdout=subprocess.PIPE, check=True).stdout.decode()
        check("Liberation" in fonts, "the PDF's fonts are embedded from the shipped Liberation faces")
        linux_data = os.path.join(self.tmp, "linux", "DATA")
        self.linux("--import", ipuz, "2", data=linux_data)
        check(os.path.isfile(os.path.join(linux_data, "CROSSWORDS", "Crossword2.txt")),
              "the Linux program reads the Windows program's ipuz")

    def exchange(self):
        words = os.path.join(self.tmp, "Звери.txt")
        linux_data = os.path.join(self.tmp, "linux", "DATA")
        self.linux("--import", words, "5", data=linux_data)
        self.console("--import", self.windows(words), "5")
        linux_slot = open(os.path.join(linux_data, "CROSSWORDS", "Crossword5.txt"), "rb").read()
        windows_slot = open(os.path.join(self.user_data, "CROSSWORDS", "Crossword5.txt"), "rb").read()
        check(linux_slot == windows_slot, "the same list gives the same slot file on Linux and on Windows")

        # Written on Linux, read on Windows, left as it was.
        copied = os.path.join(self.user_data, "CROSSWORDS", "Crossword6.txt")
        shutil.copyfile(os.path.join(linux_data, "CROSSWORDS", "Crossword2.txt"), copied)
        before = open(copied, "rb").read()
        ipuz = os.path.join(self.tmp, "from-linux.ipuz")
        self.console("--export", "6", self.windows(ipuz))
        check(open(copied, "rb").read() == before, "a Linux slot file opens on Windows and stays byte-identical")
        check("Мурлыка" in open(ipuz, encoding="utf-8").read(), "with its clues")

        # Written on Windows, read on Linux.
        shutil.copyfile(os.path.join(self.user_data, "CROSSWORDS", "Crossword2.txt"),
                        os.path.join(linux_data, "CROSSWORDS", "Crossword7.txt"))
        back = os.path.join(self.tmp, "from-windows.pdf")
        self.linux("--export", "7", back, data=linux_data)
        text = subprocess.run(["pdftotext", back, "-"], stdout=subprocess.PIPE, check=True).stdout.decode()
        check(all(clue in text for clue in CLUES), "a Windows slot file opens on Linux")

    def cyrillic_folder(self):
        folder = "C:\\Users\\Пётр Ильич\\Документы\\Кроссворды"
        words = os.path.join(self.tmp, "Звери.txt")
        self.console("--import", self.windows(words), "1", data=folder)
        slot = os.path.join(self.unix(folder), "DATA", "CROSSWORDS", "Crossword1.txt")
        check(os.path.isfile(slot), "a data folder on a path with Cyrillic letters and spaces takes a slot")
        pdf = os.path.join(self.tmp, "Пётр.pdf")
        self.console("--export", "1", self.windows(pdf), data=folder)
        check(os.path.getsize(pdf) > 0, "and gives it back")

    def portable(self):
        folder = os.path.join(self.tmp, "флешка с пробелом")
        with zipfile.ZipFile(self.zip) as z:
            z.extractall(folder)
        top = os.path.join(folder, os.listdir(folder)[0])
        program = self.windows(os.path.join(top, "grivlo.com"))
        words = os.path.join(self.tmp, "Звери.txt")
        self.console("--import", self.windows(words), "3", program=program)
        check(os.path.isfile(os.path.join(top, "DATA", "CROSSWORDS", "Crossword3.txt")),
              "the portable program keeps its crosswords in DATA beside it")
        check(not os.path.exists(os.path.join(self.user_data, "CROSSWORDS", "Crossword3.txt")),
              "not in the user's folder")

    def uninstall(self):
        kept = self.tree(self.user_data)
        self.wine(os.path.join("C:\\Program Files\\Grivlo", "uninstall.exe"), "/S")
        self.wait_wineserver()
        for _ in range(60):
            if not os.path.exists(self.installed):
                break
            time.sleep(1)
        check(not os.path.exists(self.installed), "the silent uninstall removes the program's folder")
        check(self.tree(self.user_data) == kept and "CROSSWORDS/Crossword2.txt" in kept,
              "and leaves the user's crosswords")

    def run(self):
        try:
            self.fresh_prefix()
            self.install()
            self.start_program()
            self.command_line()
            self.exchange()
            self.cyrillic_folder()
            self.portable()
            self.uninstall()
        finally:
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
            shutil.rmtree(self.tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--linux-build", required=True)
    parser.add_argument("--setup", required=True)
    parser.add_argument("--zip", required=True)
    try:
        WindowsRun(parser.parse_args()).run()
    except Failed as failure:
        print("FAILED:", failure, flush=True)
        return 1
    print("The Windows installer and program passed every step.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
