#!/usr/bin/env python3
"""The floors checker on tiny planted trees: it passes a tree that keeps to its plan and names
every include that goes up a floor, sideways without leave, across towers or out of the plan.
Usage: check_floors_test.py PATH_TO_CHECK_FLOORS_PY"""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

loader_source = importlib.util.spec_from_file_location('check_floors', sys.argv.pop(1))
check_floors = importlib.util.module_from_spec(loader_source)
loader_source.loader.exec_module(check_floors)

PLAN = """\
top      5  main.cpp
program  4  shell
program  3  files workshop
program  2  editor
hosts    2  hosts/sdl
hosts    1  hosts/script
base     0  platform
sideways files workshop
only     editor/undo.h  editor shell
"""

# A small house that keeps to PLAN: every kind of include it allows appears once.
GOOD = {
    'main.cpp': ['shell/loop.h', 'hosts/sdl/window.h'],
    'shell/loop.h': ['files/panel.h', 'platform/machine.h'],
    'files/panel.h': ['workshop/workshop.h', 'editor/canvas.h'],
    'workshop/workshop.h': ['platform/machine.h'],
    'editor/canvas.h': ['platform/machine.h', 'canvas_parts.h'],
    'editor/canvas_parts.h': ['<vector>'],
    'editor/undo.h': ['editor/canvas.h'],
    'shell/loop.cpp': ['shell/loop.h', 'editor/canvas.h', 'editor/undo.h'],
    'hosts/sdl/window.h': ['hosts/script/script.h', 'platform/machine.h', 'SDL.h'],
    'hosts/script/script.h': ['platform/machine.h'],
    'platform/machine.h': [],
}


def plant(root, files, plan=PLAN):
    os.makedirs(os.path.join(root, 'src'))
    with open(os.path.join(root, 'src', 'floors.txt'), 'w') as f:
        f.write(plan)
    for path, includes in files.items():
        full = os.path.join(root, 'src', path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write('// planted\n')
            for name in includes:
                f.write(f'#include {name}\n' if name.startswith('<') else f'#include "{name}"\n')


class FloorsTest(unittest.TestCase):
    def breaks(self, extra=None, plan=PLAN):
        files = dict(GOOD)
        files.update(extra or {})
        with tempfile.TemporaryDirectory() as root:
            plant(root, files, plan)
            return check_floors.breaks(root)

    def test_a_house_that_keeps_its_plan_has_no_breaks(self):
        self.assertEqual(self.breaks(), [])

    def test_each_planted_include_against_the_plan_is_named(self):
        cases = [
            # (file, include, words the break must hold)
            ('editor/canvas.cpp', 'shell/loop.h', 'editor (program, floor 2) may not include shell'),
            ('editor/undo_log.h', 'files/panel.h', 'may not include files'),
            ('workshop/art.cpp', 'files/panel.h', 'workshop (program, floor 3) may not include files'),
            ('editor/canvas.cpp', 'hosts/script/script.h', 'may not include hosts/script'),
            ('hosts/script/run.cpp', 'editor/canvas.h', 'may not include editor'),
            ('hosts/script/run.cpp', 'hosts/sdl/window.h', 'may not include hosts/sdl'),
            ('platform/dac.cpp', 'editor/canvas.h', 'platform (base, floor 0) may not include'),
            ('files/art.cpp', 'editor/undo.h', 'only editor shell may include it'),
        ]
        for path, include, words in cases:
            with self.subTest(path=path, include=include):
                found = self.breaks({path: [include]})
                self.assertEqual(len(found), 1, found)
                self.assertIn(f'src/{path}:2: includes {include}', found[0])
                self.assertIn(words, found[0])

    def test_a_file_or_include_outside_the_plan_is_a_break(self):
        found = self.breaks({'loose/thing.cpp': []})
        self.assertEqual(found, ['src/loose/thing.cpp is in no room of the floor plan'])
        found = self.breaks({'editor/canvas.cpp': ['loose/thing.h'], 'loose/thing.h': []})
        self.assertIn('src/editor/canvas.cpp:2: includes loose/thing.h, which is in no room of '
                      'the floor plan', found)

    def test_sideways_leave_in_a_circle_or_across_floors_is_refused(self):
        found = self.breaks(plan=PLAN + 'sideways workshop files\n')
        self.assertTrue(any('in a circle' in line for line in found), found)
        found = self.breaks(plan=PLAN + 'sideways shell editor\n')
        self.assertTrue(any('not within one floor' in line for line in found), found)
        found = self.breaks(plan=PLAN + 'a line that means nothing\n')
        self.assertTrue(any('floors.txt:10: cannot read' in line for line in found), found)

    def test_the_command_exits_1_on_a_break_and_0_without(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(GOOD, **{'editor/canvas.cpp': ['shell/loop.h']}))
            with contextlib.redirect_stdout(io.StringIO()) as out:
                self.assertEqual(check_floors.main(['check_floors.py', root]), 1)
            self.assertIn('floors: 1 breaks', out.getvalue())
        with tempfile.TemporaryDirectory() as root:
            plant(root, GOOD)
            with contextlib.redirect_stdout(io.StringIO()) as out:
                self.assertEqual(check_floors.main(['check_floors.py', root]), 0)
            self.assertEqual(out.getvalue(), 'floors: 0 breaks\n')


if __name__ == '__main__':
    unittest.main()
