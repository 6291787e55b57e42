"""A save under a file-size limit (as on a full disk) says "Schreibfehler!",
leaves the old files as they were and the puzzle unsaved, so that leaving
the editor still asks about it."""

import os

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

UNSAVED = "Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"


class SaveUnderFileSizeLimit(EditorCase):
    """The program under a shell that limits the size of the files it writes
    to 1024 bytes."""

    def start_program(self):
        return e2e.Terminal("/bin/bash", ["-c", 'ulimit -f 1; exec "$0"', e2e.BINARY],
                            cwd=self.work.path)

    def test_failed_save_keeps_old_files_and_the_puzzle_unsaved(self):
        for name in ("ALT.KXL", "ALT.KXD"):
            with open(self.work.file(name), "wb") as f:
                f.write(b"alte Datei\r\n")
        # Twenty rows of sixty letters: more than the limit allows.
        for _ in range(20):
            self.term.type("Q" * 60 + "\r")
        self.wait_for_panel("Feld (HxB): 20/60", line=2)
        self.term.type(ctrl("s"))
        self.term.wait_for(lambda: self.term.row(13)[2:12] == "Dateiname:", "the name prompt")
        self.term.type("alt\r")
        self.term.wait_for(lambda: "überschreiben" in self.term.row(13), "the overwrite question")
        self.term.type("j")
        self.term.wait_for(lambda: "verschlüsseln" in self.term.row(13), "the key question")
        self.term.type("n")
        self.term.wait_for(lambda: "Schreibfehler!" in self.term.row(13), "Schreibfehler!")
        for name in ("ALT.KXL", "ALT.KXD"):
            with open(self.work.file(name), "rb") as f:
                self.assertEqual(f.read(), b"alte Datei\r\n", name)
        self.assertEqual(sorted(n for n in os.listdir(self.work.path) if n.startswith(("ALT", "."))),
                         ["ALT.KXD", "ALT.KXL"], "no temporary file left")
        self.term.type(" ")
        self.term.wait_for(lambda: "Schreibfehler!" not in self.term.row(13), "the message gone")
        self.term.type_esc()
        self.term.wait_for(lambda: UNSAVED in self.term.row(13), "the unsaved-puzzle question")
        self.term.type("n")
        self.term.wait_for(lambda: UNSAVED not in self.term.row(13), "the editor again")
        self.assertEqual(self.panel(6), "", "the failed save took no name")

if __name__ == "__main__":
    e2e.main()
