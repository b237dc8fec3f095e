# SPDX-License-Identifier: GPL-3.0-or-later
"""pip's way to the module: CMake builds the extension as the clone's build
does (the same flags, so the same bits), with the Python module alone and
nothing of Qt; setuptools packs it with python/trefomat's files.

pip passes no options through to here; the environment does:
TREFOMAT_CMAKE_ARGS (more -D... for CMake, split as a shell would) and
CMAKE_BUILD_PARALLEL_LEVEL (jobs; the processors by default).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(trefomat\s+VERSION\s+([0-9.]+)", text)
    if not match:
        sys.exit("setup.py: no project(trefomat VERSION ...) in CMakeLists.txt")
    return match.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DTREFOMAT_PYTHON_ONLY=ON",
            # The interpreter pip runs, a venv's too: its headers and suffix.
            f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        configure += shlex.split(os.environ.get("TREFOMAT_CMAKE_ARGS", ""))
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_trefomat",
                        "--parallel", jobs], check=True)

        built = sorted((build / "python" / "trefomat").glob("_trefomat*.so"))
        if len(built) != 1:
            sys.exit(f"setup.py: expected one extension in {build}/python/trefomat, found {built}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    version=project_version(),
    ext_modules=[Extension("trefomat._trefomat", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Not build/: that is the clone's CMake build, by the README.
    options={"build": {"build_base": "build-pip"},
             "egg_info": {"egg_base": "build-pip"}},
)
