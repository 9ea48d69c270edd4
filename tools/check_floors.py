#!/usr/bin/env python3
"""Checks that every include of src/ keeps to the floors written down in src/floors.txt: a room
includes only from lower floors of its own tower (or the base), sideways only where the plan
allows it, and a file the plan keeps for some rooms only from those. Prints each include that breaks the plan and exits 1; exits 0 when there is none.
Usage: check_floors.py [SOURCE_ROOT]   (the folder holding src/, by default the project's)"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


class Plan:
    def __init__(self, text):
        self.floor = {}      # room -> floor number
        self.tower = {}      # room -> tower name
        self.sideways = set()
        self.only = {}       # file -> the rooms that alone may include it
        self.errors = []
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'sideways' and len(words) == 3:
                self.sideways.add((words[1], words[2]))
            elif words[0] == 'only' and len(words) >= 3:
                self.only[words[1]] = set(words[2:])
            elif len(words) >= 3 and words[1].isdigit():
                for room in words[2:]:
                    self.floor[room] = int(words[1])
                    self.tower[room] = words[0]
            else:
                self.errors.append(f'src/floors.txt:{number}: cannot read "{line.strip()}"')
        for a, b in sorted(self.sideways):
            if a not in self.floor or b not in self.floor or self.floor[a] != self.floor[b]:
                self.errors.append(f'src/floors.txt: sideways {a} {b} is not within one floor')
        circle = self.sideways_circle()
        if circle:
            self.errors.append('src/floors.txt: the sideways includes run in a circle: ' +
                               ' -> '.join(circle))

    def sideways_circle(self):
        """A list of rooms that the allowed sideways includes lead round in, or None."""
        after = {}
        for a, b in self.sideways:
            after.setdefault(a, []).append(b)

        def walk(room, path):
            if room in path:
                return path[path.index(room):] + [room]
            for b in after.get(room, []):
                found = walk(b, path + [room])
                if found:
                    return found
            return None

        for start in sorted(after):
            found = walk(start, [])
            if found:
                return found
        return None

    def room_of(self, path):
        """The room holding `path` (relative to src/): the longest room that is it or a folder
        above it, or None."""
        best = None
        for room in self.floor:
            if path == room or path.startswith(room + '/'):
                if best is None or len(room) > len(best):
                    best = room
        return best

    def allows(self, room, to):
        if room == to:
            return True
        if self.floor[to] == self.floor[room]:
            return (room, to) in self.sideways
        if self.floor[to] > self.floor[room]:
            return False
        return (self.tower[room] in ('top', self.tower[to]) or self.tower[to] == 'base')


def source_files(src):
    for folder, subfolders, files in os.walk(src):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(('.cpp', '.h')):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')


def breaks(root):
    src = os.path.join(root, 'src')
    with open(os.path.join(src, 'floors.txt'), encoding='utf-8') as f:
        plan = Plan(f.read())
    found = list(plan.errors)
    for path in source_files(src):
        room = plan.room_of(path)
        if room is None:
            found.append(f'src/{path} is in no room of the floor plan')
            continue
        with open(os.path.join(src, path), encoding='utf-8', errors='replace') as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = os.path.normpath(os.path.join(os.path.dirname(path), m.group(1)))
            if not os.path.exists(os.path.join(src, target)):
                target = os.path.normpath(m.group(1))  # from the include folder, src/
            target = target.replace(os.sep, '/')
            if not os.path.exists(os.path.join(src, target)):
                continue  # not a file of ours (a generated or outside header)
            to = plan.room_of(target)
            where = f'src/{path}:{number}: includes {m.group(1)}'
            if to is None:
                found.append(f'{where}, which is in no room of the floor plan')
            elif not plan.allows(room, to):
                found.append(f'{where}: {room} ({plan.tower[room]}, floor {plan.floor[room]}) '
                             f'may not include {to} ({plan.tower[to]}, floor {plan.floor[to]})')
            elif target in plan.only and room not in plan.only[target]:
                found.append(f'{where}: only {" ".join(sorted(plan.only[target]))} may include it')
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = breaks(root)
    for line in found:
        print(line)
    print(f'floors: {len(found)} breaks')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
