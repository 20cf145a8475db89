"""The layering check on a small tree of its own (layering/): one file in
each folder, every include running downward or level. Each case copies the
tree, breaks it in one place and runs the check as the test command would."""

import importlib.machinery
import os
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAN_TREE = os.path.join(HERE, "layering")
SCRIPT = os.path.join(HERE, "..", "..", "tools", "checklayers.py")


def load_script():
    """The check's own tables, read from the script as a module."""
    loader = importlib.machinery.SourceFileLoader("checklayers", SCRIPT)
    module = types.ModuleType(loader.name)
    module.__file__ = SCRIPT
    loader.exec_module(module)
    return module


def run_check(root):
    result = subprocess.run([sys.executable, "-B", SCRIPT, root], capture_output=True,
                            text=True, timeout=60)
    return result.returncode, result.stdout.splitlines()


def add_lines(root, path, *lines):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as source:
        for line in lines:
            source.write(line + "\n")


def line_count(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as source:
        return sum(1 for _ in source)


class LayeringCheck(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="checklayers-")
        self.addCleanup(shutil.rmtree, self.work)
        self.root = os.path.join(self.work, "src")
        shutil.copytree(CLEAN_TREE, self.root)

    def test_a_tree_whose_includes_run_down_or_level_passes(self):
        self.assertEqual(run_check(self.root), (0, []))

    def test_an_upward_include_is_named_with_its_line_and_both_layers(self):
        cases = [
            ("platform/screen.h", "core/game.h",
             "platform (layer 1) reaches up into the game object (layer 4)"),
            ("battlefield/ground.h", "entities/tank.h",
             "battlefield (layer 2) reaches up into world (layer 3)"),
            ("players/pilot.h", "menus/menu.h",
             "world (layer 3) reaches up into menus (layer 5)"),
            ("core/game.h", "menus/menu.h",
             "the game object (layer 4) reaches up into menus (layer 5)"),
            ("menus/menu.h", "modes/main.cpp",
             "menus (layer 5) reaches up into program modes (layer 6)"),
        ]
        for includer, included, layers in cases:
            with self.subTest(includer=includer, included=included):
                shutil.rmtree(self.root)
                shutil.copytree(CLEAN_TREE, self.root)
                add_lines(self.root, includer, '#include "%s"' % included)
                line = line_count(self.root, includer)
                expected = '%s:%d: includes "%s": %s' % (
                    os.path.join(self.root, includer), line, included, layers)
                self.assertEqual(run_check(self.root), (1, [expected]))

    def test_every_upward_include_of_a_tree_is_reported(self):
        add_lines(self.root, "battlefield/ground.h", '#include "core/game.h"')
        add_lines(self.root, "entities/tank.h", '#  include "menus/menu.h"  // indented')
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 2, lines)
        self.assertIn("ground.h:2:", lines[0])
        self.assertIn("tank.h:4:", lines[1])

    def test_folders_in_no_layer_are_reported(self):
        add_lines(self.root, "core/game.h", '#include "network/socket.h"')
        add_lines(self.root, "network/socket.cpp", '#include "platform/screen.h"')
        add_lines(self.root, "config.h", "// a file at the top of the sources")
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        found = "\n".join(lines)
        self.assertIn('core/game.h:3: includes "network/socket.h" from folder network, '
                      "which is in no layer", found)
        self.assertIn("network/socket.cpp: folder network is in no layer", found)
        self.assertIn("config.h: folder (the source root) is in no layer", found)
        self.assertEqual(len(lines), 3, lines)

    def test_a_file_listed_on_its_own_counts_as_its_layer_not_its_folders(self):
        script = load_script()
        if not script.FILE_LAYERS:
            self.skipTest("every file lives in its layer's folder")
        folder_of_layer = {}
        for folder, layer in script.FOLDER_LAYERS.items():
            folder_of_layer.setdefault(layer, folder)
        for path, layer in script.FILE_LAYERS.items():
            with self.subTest(path=path, layer=layer):
                shutil.rmtree(self.root)
                shutil.copytree(CLEAN_TREE, self.root)
                neighbour = folder_of_layer[layer] + "/neighbour.h"
                # Level both ways: wrong in one of them if the file were
                # taken for its folder's layer.
                add_lines(self.root, path, '#include "%s"' % neighbour)
                add_lines(self.root, neighbour, '#include "%s"' % path)
                self.assertEqual(run_check(self.root), (0, []))

    def test_a_missing_source_folder_is_a_usage_error(self):
        status, lines = run_check(os.path.join(self.work, "nothing-here"))
        self.assertEqual((status, lines), (2, []))


if __name__ == "__main__":
    unittest.main()
