#!/usr/bin/env python3
"""The sources scripts/check-standalone.sh compiles, and the record of those that compiled.

  check-standalone.py plan <root> <build dir> <check dir> <launcher> <record>
      writes <check dir>/build.ninja with one syntax step per source of the checkout whose key is neither in
      the record nor passed in an earlier check of this build folder (<key>.ok), and <check dir>/keys
      (every source's key); prints the number of sources, of those vouched for and of steps
  check-standalone.py record <root> <check dir> <record>
      rewrites the record: the keys of the sources that compiled on their own (recorded, or <key>.ok)

A source's key is a digest of the toolchain (the compiler's version and the versions of the Debian packages
whose headers the sources include), of its compile command with the checkout's and the build folder's
paths taken out, and of the text of every file of the checkout (or of the build folder) that it includes,
directly or through another such file. The includes are read from the text, every branch of every #if
included, so the set is never smaller than what the compiler reads. A source whose key is recorded compiled
on its own before with exactly these inputs and is not compiled again; any change to one of them, to the
command or to the toolchain checks it again.
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)
# The packages whose headers the sources include (scripts/install-deps.sh installs them).
PACKAGES = [
    "clang", "libclang-rt-dev", "libstdc++-12-dev", "libc6-dev", "qt6-base-dev", "qt6-serialport-dev",
    "qt6-websockets-dev", "libpq-dev", "libmariadb-dev", "libxml2-dev", "libxmlsec1-dev", "libssl-dev",
    "libcurl4-openssl-dev", "zlib1g-dev", "libsodium-dev", "libqrencode-dev", "libzip-dev",
    "libxlsxwriter-dev", "libcups2-dev", "libgtest-dev", "libgmock-dev", "libbenchmark-dev",
    "libfontconfig-dev", "libgl1-mesa-dev",
]


def digest(data):
    return hashlib.sha256(data).hexdigest()


def toolchain(compiler):
    version = subprocess.run([compiler, "--version"], capture_output=True, check=True).stdout
    packages = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version}\n"] + PACKAGES,
                              capture_output=True).stdout
    return digest(version + b"\0" + packages)


class Includes:
    """The files of the checkout and of the build folder that a file includes, and their texts' digests."""

    def __init__(self, roots):
        self.roots = roots
        self.texts = {}
        self.direct = {}

    def inside(self, path):
        return any(path.startswith(r) for r in self.roots)

    def text(self, path):
        if path not in self.texts:
            with open(path, "rb") as f:
                self.texts[path] = f.read()
        return self.texts[path]

    def resolve(self, path, dirs):
        key = (path, dirs)
        if key in self.direct:
            return self.direct[key]
        found = []
        here = os.path.dirname(path)
        for quote, name in INCLUDE.findall(self.text(path)):
            name = name.decode("utf-8", "replace").strip()
            search = ([here] if quote == b'"' else []) + list(dirs)
            for d in search:
                candidate = os.path.normpath(os.path.join(d, name))
                if os.path.isfile(candidate):
                    if self.inside(candidate):
                        found.append(candidate)
                    break
        self.direct[key] = found
        return found

    def closure(self, source, dirs):
        seen = {source}
        todo = [source]
        while todo:
            for inc in self.resolve(todo.pop(), dirs):
                if inc not in seen:
                    seen.add(inc)
                    todo.append(inc)
        return sorted(seen)


def anonimo(text, root, build):
    """The text without the checkout's and the build folder's own paths (the checkout's also where a
    definition names it without a final slash), so that another clone of the same commit has the same keys."""
    return text.replace(build, "@build/").replace(root, "@root/").replace(root.rstrip("/"), "@root")


def include_dirs(args):
    dirs = []
    i = 0
    while i < len(args):
        a = args[i]
        for flag in ("-I", "-isystem", "-iquote"):
            if a == flag and i + 1 < len(args):
                dirs.append(args[i + 1])
                i += 1
                break
            if a.startswith(flag) and len(a) > len(flag):
                dirs.append(a[len(flag):])
                break
        i += 1
    return tuple(dirs)


def read_record(path):
    record = set()
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    record.add((parts[1], parts[0]))
    return record


def plan(root, build, check, launcher, record_path):
    root = os.path.join(os.path.realpath(root), "")
    build = os.path.join(os.path.realpath(build), "")
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    record = read_record(record_path)
    os.makedirs(check, exist_ok=True)
    inc = Includes([root, build])
    tools = {}
    steps = []
    keys = []
    vouched = 0
    for entry in commands:
        source = os.path.realpath(entry["file"])
        if not source.startswith(root) or source.startswith(build):
            continue
        command = entry["command"]
        if "$" in command or re.search(r"[ :$]", source):
            sys.exit("check-standalone: cannot write a step for " + source)
        # The command without its object, its debug information and the test library's folder names (the
        # paths that ccache cannot take relative to the checkout), checking the syntax only.
        command = re.sub(r" -o \S+", "", command)
        command = re.sub(r" -fdebug-prefix-map=\S+", "", command)
        command = re.sub(r" -DQT_TESTCASE_[A-Z]+=\S+", "", command)
        command = re.sub(r" -g( |$)", " ", command)
        args = shlex.split(command)
        if args[0] not in tools:
            tools[args[0]] = toolchain(args[0])
        rel = os.path.relpath(source, root)
        h = hashlib.sha256()
        h.update(tools[args[0]].encode())
        h.update(anonimo(command, root, build).encode())
        for path in inc.closure(source, include_dirs(args)):
            name = anonimo(path, root, build)
            h.update(b"\0" + name.encode() + b"\0" + digest(inc.text(path)).encode())
        key = h.hexdigest()
        keys.append((rel, key))
        # Vouched for by the record, or by a step of an earlier check in this build folder.
        if (rel, key) in record or os.path.exists(os.path.join(check, key + ".ok")):
            vouched += 1
            continue
        steps.append((key, source, entry["directory"], command))
    if not keys:
        sys.exit("check-standalone: no compile command")
    with open(os.path.join(check, "keys"), "w") as f:
        for rel, key in keys:
            f.write(f"{key} {rel}\n")
    with open(os.path.join(check, "build.ninja"), "w") as f:
        f.write("rule syntax\n"
                "  command = cd $dir && $cmd -fsyntax-only -MD -MF $out.d -MT $out && : > $out\n"
                "  depfile = $out.d\n  deps = gcc\n  description = $in\n")
        for key, source, directory, command in steps:
            f.write(f"build {check}/{key}.ok: syntax {source}\n  dir = {directory}\n")
            f.write(f"  cmd = {(launcher + ' ') if launcher else ''}{command}\n")
        if not steps:
            f.write(f"build {check}/nada.ok: phony\n")
    print(f"{len(keys)} {vouched} {len(steps)}")


def record(root, check, record_path):
    vouched = read_record(record_path)
    lines = []
    with open(os.path.join(check, "keys")) as f:
        for line in f:
            key, rel = line.split()
            if (rel, key) in vouched or os.path.exists(os.path.join(check, key + ".ok")):
                lines.append(f"{key} {rel}\n")
    lines.sort(key=lambda l: l.split()[1])
    text = "".join(lines)
    old = open(record_path).read() if os.path.exists(record_path) else None
    if text != old:
        with open(record_path, "w") as f:
            f.write(text)


if __name__ == "__main__":
    if len(sys.argv) == 7 and sys.argv[1] == "plan":
        plan(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "record":
        record(*sys.argv[2:])
    else:
        sys.exit(__doc__)
