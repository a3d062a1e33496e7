#!/usr/bin/env python3
"""Fails when src/game's folders include each other in a cycle, when a game test includes an app/ header,
or when a file of app/ reads the match state (`g_state`): the app asks the game, it does not play it.

Usage: include_check.py REPOSITORY_ROOT [--self-test]
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def folder_edges(game_dir):
    """{folder: {folder it includes: an example 'file -> header'}} among src/game's folders."""
    edges = {}
    for source in sorted(game_dir.glob("*/*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        own = source.parent.name
        for header in includes(source):
            parts = header.split("/")
            if len(parts) == 3 and parts[0] == "game" and parts[1] != own:
                edges.setdefault(own, {}).setdefault(parts[1], f"{source.relative_to(game_dir.parent.parent)} -> {header}")
    return edges


def find_cycle(edges):
    """One cycle as a list of folders (first repeated at the end), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def app_includes(root):
    """'test file -> header' for every game test that includes a header found under app/."""
    found = []
    for test in sorted((root / "tests" / "game").rglob("*")):
        if test.suffix not in (".h", ".cpp"):
            continue
        for header in includes(test):
            if (root / "app" / header).is_file():
                found.append(f"{test.relative_to(root)} -> {header}")
    return found


def check(root):
    problems = []
    edges = folder_edges(root / "src" / "game")
    cycle = find_cycle(edges)
    if cycle:
        steps = [edges[a][b] for a, b in zip(cycle, cycle[1:])]
        problems.append("include cycle among src/game's folders: " + " -> ".join(cycle) + "\n    " + "\n    ".join(steps))
    for line in app_includes(root):
        problems.append("a game test includes an app/ header: " + line)
    for source in sorted((root / "app").rglob("*")):
        if source.suffix in (".h", ".cpp") and re.search(r"\bg_state\b", source.read_text(encoding="utf-8", errors="replace")):
            problems.append(f"{source.relative_to(root)} reads g_state: ask the game (Game::matchOver() ...)")
    return problems


def self_test():
    assert find_cycle({"a": {"b": ""}, "b": {"c": ""}}) is None
    assert find_cycle({"a": {"b": ""}, "b": {"a": ""}}) == ["a", "b", "a"]
    assert find_cycle({"a": {"b": ""}, "b": {"c": ""}, "c": {"b": ""}}) == ["b", "c", "b"]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if "--self-test" in sys.argv:
        self_test()
    problems = check(Path(sys.argv[1]))
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
