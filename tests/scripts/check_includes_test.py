"""scripts/check-includes.py over small trees: each fault it must find, and
includes that the layering allows, which it must let pass."""

import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"
spec = importlib.util.spec_from_file_location("check_includes", SCRIPT)
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

# name: (files and their include lines, the start of each fault found)
CASES = {
    "a layer including the one above": (
        {"decoding/record.cpp": ['"catalogue/loader.h"'], "catalogue/loader.h": []},
        ["decoding/record.cpp:1: includes catalogue/loader.h"],
    ),
    "a layer reaching above by a relative path": (
        {"text/text.cpp": ['"../viewer/window.h"'], "viewer/window.h": []},
        ["text/text.cpp:1: includes viewer/window.h"],
    ),
    "the name comparison including the window": (
        {"comparison/names.cpp": ['"viewer/window.h"'], "viewer/window.h": []},
        ["comparison/names.cpp:1: includes viewer/window.h"],
    ),
    "the catalogue including the name comparison": (
        {"catalogue/search.cpp": ['"comparison/names.h"'], "comparison/names.h": []},
        ["catalogue/search.cpp:1: includes comparison/names.h"],
    ),
    "a layer including a tool": (
        {"viewer/window.cpp": ['"tools/probe.h"'], "tools/probe.h": []},
        ["viewer/window.cpp:1: includes tools/probe.h"],
    ),
    "a tool including the benchmarks": (
        {"tools/probe.cpp": ['"bench/generator.h"'], "bench/generator.h": []},
        ["tools/probe.cpp:1: includes bench/generator.h"],
    ),
    "a layer's tests including the layer above": (
        {"tests/decoding/record_test.cpp": ['"catalogue/loader.h"'], "catalogue/loader.h": []},
        ["tests/decoding/record_test.cpp:1: includes catalogue/loader.h"],
    ),
    "a part of the window including another": (
        {"position/window.cpp": ['"orbit/window.h"'], "orbit/window.h": []},
        ["position/window.cpp:1: includes orbit/window.h"],
    ),
    "a part including the one it does not serve": (
        {"position/window.cpp": ['"objects/window.h"'], "objects/window.h": []},
        ["position/window.cpp:1: includes objects/window.h"],
    ),
    "a part including the main window": (
        {"orbit/window.cpp": ['"main_window/window.h"'], "main_window/window.h": []},
        ["orbit/window.cpp:1: includes main_window/window.h"],
    ),
    "the desktop including a part": (
        {"desktop/dialog.cpp": ['"position/table.h"'], "position/table.h": []},
        ["desktop/dialog.cpp:1: includes position/table.h"],
    ),
    "a part's tests including a tool": (
        {"tests/orbit/window_test.cpp": ['"tools/probe.h"'], "tools/probe.h": []},
        ["tests/orbit/window_test.cpp:1: includes tools/probe.h"],
    ),
    "two units of one folder including each other": (
        {"text/a.h": [], "text/a.cpp": ['"text/a.h"', '"text/b.h"'], "text/b.h": ['"text/a.h"']},
        ["text/a.cpp:2: the units text/a, text/b include one another"],
    ),
    "three units round a circle": (
        {"catalogue/a.h": ['"catalogue/b.h"'], "catalogue/b.h": ['"catalogue/c.h"'],
         "catalogue/c.h": ['"catalogue/a.h"']},
        ["catalogue/a.h:1: the units catalogue/a, catalogue/b, catalogue/c include one another"],
    ),
    "what the layering allows": (
        {"text/text.h": ["<string>"], "decoding/record.h": ['"text/text.h"', '"decoding/x.h"'],
         "decoding/x.h": [], "comparison/names.h": ['"decoding/record.h"'],
         "viewer/window.cpp": ['"decoding/record.h"', '"comparison/names.h"', '"window.moc"'],
         "tools/probe.cpp": ['"viewer/window.cpp"'], "tests/support/lines.h": ['"text/text.h"'],
         "tests/decoding/record_test.cpp": ['"decoding/record.h"', '"tests/support/lines.h"'],
         "tests/hostile/files_test.cpp": ['"viewer/window.cpp"', '"support.h"'],
         "tests/hostile/support.h": []},
        [],
    ),
    "what the window's layering allows": (
        {"fields/field.h": ['"decoding/record.h"'], "decoding/record.h": [],
         "desktop/dialog.h": ['"fields/field.h"'],
         "position/sky.h": ['"desktop/dialog.h"', '"fields/field.h"'],
         "orbit/window.cpp": ['"position/sky.h"', '"desktop/dialog.h"'],
         "objects/window.cpp": ['"position/sky.h"'],
         "main_window/window.h": ['"orbit/window.cpp"', '"position/sky.h"'],
         "viewer/main.cpp": ['"main_window/window.h"', '"desktop/dialog.h"'],
         "tests/position/sky_test.cpp": ['"main_window/window.h"', '"position/sky.h"']},
        [],
    ),
}


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for name, (files, expected) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                top = pathlib.Path(folder)
                for path, includes in files.items():
                    (top / path).parent.mkdir(parents=True, exist_ok=True)
                    (top / path).write_text("".join(f"#include {i}\n" for i in includes))
                faults = check_includes.check(top)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, start in zip(faults, expected):
                    self.assertTrue(fault.startswith(start), fault)


if __name__ == "__main__":
    unittest.main()
