#!/usr/bin/env python3
"""The layer check names the file, the line and the rule, and passes what keeps to its layer."""
import tempfile
import unittest
from pathlib import Path

import check_layers

CASES = [
    # (file, text, the rule it breaks or None)
    ("engine/core/A.cpp", '#include "game/core/flow/GameManager.h"', "engine/ includes nothing of game/ or app/"),
    ("engine/ui/B.h", '#include "app/Options.h"', "engine/ includes nothing of game/ or app/"),
    ("game/battle/C.cpp", '#include "app/main.h"', "game/ includes nothing of app/"),
    ("game/core/ui/D.cpp", '#include "game/ui/meta/LoginUI.h"', "game/core includes nothing of battle"),
    ("game/core/flow/E.cpp", '#include "game/battle/level/LevelBase.h"', "game/core includes nothing of battle"),
    ("game/battle/hero/F.cpp", '#include "game/skills/projectiles/BulletBase.h"', "game/battle includes nothing of skills"),
    ("game/core/G.cpp", '#include <SDL2/SDL.h>', "SDL headers only"),
    ("engine/render/H.cpp", '#include <epoxy/gl.h>', "GL and epoxy headers only"),
    ("game/core/I.cpp", '#include <fcntl.h>', "POSIX file headers only"),
    ("game/core/J.cpp", 'int fd = ::open(path, O_RDONLY);', "POSIX file calls only"),
    ("app/K.cpp", '    if (fsync(fd) != 0) return;', "POSIX file calls only"),
    # What keeps to its layer.
    ("game/skills/L.cpp", '#include "game/battle/hero/PlayerBase.h"', None),
    ("game/ui/M.cpp", '#include "game/core/ui/UIBase.h"', None),
    ("engine/platform/sdl/N.cpp", '#include <SDL2/SDL.h>', None),
    ("engine/render/gl/O.cpp", '#include <epoxy/gl.h>', None),
    ("engine/platform/P.cpp", 'int fd = ::open(path, O_RDONLY); ::fsync(fd);', None),
    ("game/core/Q.cpp", 'std::filesystem::rename(a, b); file.open(path); // ::open( in a comment', None),
    ("game/core/R.cpp", 'const char* s = "unlink(x)";', None),
]


class LayerRulesTest(unittest.TestCase):
    def test_each_case_names_file_line_and_rule(self):
        for rel, text, rule in CASES:
            with self.subTest(file=rel), tempfile.TemporaryDirectory() as root:
                path = Path(root) / rel
                path.parent.mkdir(parents=True)
                path.write_text("// first line\n" + text + "\n")
                problems = check_layers.check_file(Path(root), path)
                if rule is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(f"{rel}:2: "), problems[0])
                    self.assertIn(rule, problems[0])


if __name__ == "__main__":
    unittest.main()
