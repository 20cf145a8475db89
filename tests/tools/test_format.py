"""The formatting script on a small tree of its own: the project's
.clang-format, one file laid out by it and one that is not."""

import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.join(HERE, "..", "..")

LAID_OUT = "int answer() {\n    return 42;\n}\n"
CRAMPED = "int  answer( ){return 42;}\n"


@unittest.skipIf(shutil.which("clang-format") is None, "no clang-format")
class FormatScript(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="format-")
        self.addCleanup(shutil.rmtree, self.tree)
        os.makedirs(os.path.join(self.tree, "tools", "assetgen"))
        shutil.copy(os.path.join(PROJECT, "tools", "format.sh"),
                    os.path.join(self.tree, "tools", "format.sh"))
        shutil.copy(os.path.join(PROJECT, ".clang-format"), self.tree)
        self.write("src/core/answer.cpp", CRAMPED)
        self.write("tests/answer_test.cpp", LAID_OUT)
        self.write("tools/assetgen/answer.h", LAID_OUT)

    def write(self, path, text):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as source:
            source.write(text)

    def read(self, path):
        with open(os.path.join(self.tree, path), encoding="utf-8") as source:
            return source.read()

    def run_script(self, *arguments):
        return subprocess.run(["sh", os.path.join(self.tree, "tools", "format.sh"), *arguments],
                              capture_output=True, text=True, timeout=120)

    def test_the_check_names_the_file_out_of_shape_and_fails(self):
        for arguments in ([], ["--check"]):
            with self.subTest(arguments=arguments):
                result = self.run_script(*arguments)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("src/core/answer.cpp", result.stderr)
                self.assertNotIn("answer_test.cpp", result.stderr)
                self.assertNotIn("answer.h", result.stderr)
                self.assertIn("1 of 3 files", result.stderr)
        self.assertEqual(self.read("src/core/answer.cpp"), CRAMPED)

    def test_the_fix_lays_out_every_file_and_the_check_then_passes(self):
        result = self.run_script("--fix")
        self.assertEqual(result.returncode, 0, result.stderr)
        for path in ("src/core/answer.cpp", "tests/answer_test.cpp", "tools/assetgen/answer.h"):
            with self.subTest(path=path):
                self.assertEqual(self.read(path), LAID_OUT)
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("All 3 files", result.stdout)

    def test_an_unknown_option_is_a_usage_error(self):
        result = self.run_script("--reformat")
        self.assertEqual(result.returncode, 64)
        self.assertIn("usage", result.stderr)
        self.assertEqual(self.read("src/core/answer.cpp"), CRAMPED)


if __name__ == "__main__":
    unittest.main()
