"""The scene kit's references and the check of scripts/assets."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "scenes"))

from kit import Ref, resolve  # noqa: E402


class ReferenceTest(unittest.TestCase):
    def test_references_become_paths_of_the_built_tree(self):
        fill = {"name": "Fill"}
        bar = {"name": "Bar", "children": [fill]}
        ui = {"name": "UI", "children": [bar]}
        # A reference may point forwards (at an object appended later) or backwards.
        driver = {"name": "Bout", "components": [{"type": "B", "bar": Ref(fill), "ui": Ref(ui), "many": [Ref(bar)]}]}
        scene = resolve({"objects": [driver, ui]})
        self.assertEqual(scene["objects"][0]["components"][0], {"type": "B", "bar": "UI/Bar/Fill", "ui": "UI",
                                                                "many": ["UI/Bar"]})
        root = {"name": "HERO"}
        body = {"name": "body"}
        head = {"name": "head", "components": [{"type": "Head", "hero": Ref(root), "joint": Ref(body)}]}
        body["children"] = [head]
        root["children"] = [body]
        template = resolve({"extends": "X", "object": root})
        self.assertEqual(template["object"]["children"][0]["children"][0]["components"][0],
                         {"type": "Head", "hero": "", "joint": "body"})

    def test_a_reference_the_loader_would_resolve_elsewhere_is_refused(self):
        stray = {"name": "Stray"}
        first, second = {"name": "Label"}, {"name": "Label"}
        shared = {"name": "Shared"}
        cases = [
            ("not in the tree", {"objects": [{"name": "A", "components": [{"type": "T", "to": Ref(stray)}]}]}),
            ("hides", {"objects": [{"name": "A", "children": [first, second],
                                    "components": [{"type": "T", "to": Ref(second)}]}]}),
            ("also at", {"objects": [{"name": "A", "children": [shared]}, {"name": "B", "children": [shared]}]}),
        ]
        for reason, data in cases:
            with self.subTest(reason):
                with self.assertRaisesRegex(ValueError, reason):
                    resolve(data)


class CheckTest(unittest.TestCase):
    SCRIPT = os.path.join(ROOT, "scripts", "assets")

    def run_assets(self, *args):
        return subprocess.run([sys.executable, self.SCRIPT, *args], capture_output=True, text=True)

    def test_check_names_every_file_that_differs_or_is_missing(self):
        tmp = tempfile.mkdtemp(prefix="assets-test-")
        self.addCleanup(shutil.rmtree, tmp)
        self.assertEqual(self.run_assets("--out", tmp).returncode, 0)
        self.assertEqual(self.run_assets("--check", "--out", tmp).returncode, 0)
        with open(os.path.join(tmp, "assets/scenes/fight.json"), "a") as f:
            f.write(" ")
        os.remove(os.path.join(tmp, "assets/templates/ENEMY.json"))
        run = self.run_assets("--check", "--out", tmp)
        self.assertEqual(run.returncode, 1)
        self.assertIn("assets/scenes/fight.json: differs", run.stderr)
        self.assertIn("assets/templates/ENEMY.json: missing", run.stderr)
        self.assertNotIn("boxing.json", run.stderr)

    def test_an_unknown_option_is_refused(self):
        run = self.run_assets("--chek")
        self.assertEqual(run.returncode, 2)
        self.assertIn("unknown option --chek", run.stderr)


if __name__ == "__main__":
    unittest.main()
