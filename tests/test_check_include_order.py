#!/usr/bin/env python3
"""The include check refuses a climbing include however it is spelt.

Plants includes in a small tree of the program's folders and runs the check
on it: each planted climb fails it, by whatever path it reaches the file it
names, and the includes the order allows pass.

Usage: test_check_include_order.py
"""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_include_order as check  # noqa: E402

CMAKE_ORDER = [
    "colour", "model", "palette", "export", "handlers", "cli", "platform", "view",
    "decoration", "app", "tools",
]


class Tree:
    """A tree of the program's folders, with a header in each."""

    def __init__(self, order=CMAKE_ORDER):
        self._folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._folder.name)
        for folder in check.USES:
            (self.root / folder).mkdir()
            (self.root / folder / "part.h").write_text("#pragma once\n")
        for folder in check.OUTSIDE:
            (self.root / folder / "support").mkdir(parents=True)
            (self.root / folder / "support" / "fake.h").write_text("#pragma once\n")
        (self.root / "CMakeLists.txt").write_text(
            "".join(f"add_subdirectory({folder})\n" for folder in order))

    def plant(self, path: str, include: str):
        (self.root / path).write_text(f"#include {include}\n")

    def faults(self):
        return list(check.climbing_includes(self.root)) + list(
            check.cmake_order_faults(self.root))

    def close(self):
        self._folder.cleanup()


class IncludeOrder(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()

    def tearDown(self):
        self.tree.close()

    def test_every_spelling_of_a_climb_fails(self):
        cases = [
            ("up from beside", "colour/a.cpp", '"../view/part.h"'),
            ("from here, then up", "colour/b.cpp", '"./../view/part.h"'),
            ("through a sibling folder it may use", "model/c.cpp", '"colour/../palette/part.h"'),
            ("through its own folder", "colour/d.cpp", '"colour/../view/part.h"'),
            ("from the root", "colour/e.cpp", '"view/part.h"'),
            ("in angle brackets", "colour/f.cpp", "<view/part.h>"),
            ("up to a later neighbour", "model/g.cpp", '"../palette/part.h"'),
            ("handlers into the view", "handlers/h.cpp", '"./../view/part.h"'),
            ("into the tests", "view/i.cpp", '"../tests/support/fake.h"'),
            ("out of the tree", "colour/j.cpp", '"../../elsewhere.h"'),
            ("Qt in a part free of Qt", "cli/k.cpp", "<QString>"),
        ]
        (self.tree.root.parent / "elsewhere.h").touch()
        try:
            for what, path, include in cases:
                with self.subTest(what):
                    self.tree.plant(path, include)
                    faults = self.tree.faults()
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f"{path}:1: #include {include}"),
                                    faults)
                    (self.tree.root / path).unlink()
        finally:
            (self.tree.root.parent / "elsewhere.h").unlink()

    def test_a_link_is_the_file_it_leads_to(self):
        (self.tree.root / "colour" / "link.h").symlink_to("../view/part.h")
        self.tree.plant("colour/a.cpp", '"link.h"')
        faults = self.tree.faults()
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("names view/part.h", faults[0])

    def test_what_the_order_allows_passes(self):
        allowed = [
            ("model/a.cpp", '"../colour/part.h"'),
            ("model/b.cpp", '"./part.h"'),
            ("model/c.cpp", '"part.h"'),
            ("model/d.cpp", '"colour/part.h"'),
            ("view/e.cpp", '"platform/../colour/part.h"'),
            ("cli/f.cpp", '"cli/version.h"'),  # generated in the build tree
            ("cli/g.cpp", "<vector>"),
            ("cli/h.cpp", '"gtest/gtest.h"'),  # a library's, found elsewhere
            ("view/i.cpp", "<QString>"),
        ]
        for path, include in allowed:
            self.tree.plant(path, include)
        self.assertEqual(self.tree.faults(), [])

    def test_cmake_adds_each_folder_after_those_it_uses(self):
        self.tree.close()
        self.tree = Tree(["model", "colour"] + CMAKE_ORDER[2:])
        self.assertEqual(self.tree.faults(),
                         ["CMakeLists.txt: adds model/ before colour/, which it uses"])


if __name__ == "__main__":
    unittest.main()
