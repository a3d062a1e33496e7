"""The web build's fonts, cut down to the characters listed in scripts/web, hold every character the
generated scenes show: one outside the list would draw as an empty box in the browser."""
import glob
import json
import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def kept_ranges():
    """The code point ranges of scripts/web's --unicodes list."""
    with open(os.path.join(ROOT, "scripts", "web"), encoding="utf-8") as f:
        listed = re.search(r'--unicodes="([^"]+)"', f.read()).group(1)
    out = []
    for part in listed.split(","):
        lo, _, hi = part.removeprefix("U+").partition("-")
        out.append((int(lo, 16), int(hi or lo, 16)))
    return out


def shown_characters():
    """Every character of the generated scenes' texts, with a file that holds it."""
    out = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            text = json.dumps(json.load(f), ensure_ascii=False)
        for ch in text:
            out.setdefault(ch, os.path.relpath(path, ROOT))
    return out


class WebFontTest(unittest.TestCase):
    def test_every_character_of_the_scenes_is_in_the_web_fonts(self):
        ranges = kept_ranges()
        self.assertIn((0x20, 0x7E), ranges)  # the list was read
        for ch, path in shown_characters().items():
            with self.subTest(character="U+%04X" % ord(ch), file=path):
                self.assertTrue(any(lo <= ord(ch) <= hi for lo, hi in ranges),
                                "U+%04X (%s) of %s is cut from the web fonts" % (ord(ch), ch, path))


if __name__ == "__main__":
    unittest.main()
