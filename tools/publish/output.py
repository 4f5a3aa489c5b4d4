"""A folder the publisher owns: refused while it holds files the publisher did not write, emptied
and written anew otherwise, and never written outside of."""
import shutil
from pathlib import Path, PurePosixPath

# Marks a folder as the publisher's, so publishing again may empty it.
STAMP = ".glimpse-publish"
STAMP_TEXT = b"Written by Glimpse's tools/publish. Publishing again replaces everything in this folder.\n"
FILE_MODE, FOLDER_MODE = 0o644, 0o755


class PublishError(Exception):
    pass


def safe_parts(relative):
    """The parts of a relative slash-separated path, refused when it could leave its folder."""
    path = PurePosixPath(relative)
    if not relative or path.is_absolute() or "\\" in relative or "\0" in relative:
        raise PublishError("'%s' is not a plain relative path" % relative)
    if any(part in ("", ".", "..") for part in relative.split("/")):
        raise PublishError("'%s' may not hold empty, '.' or '..' parts" % relative)
    return path.parts


class OutputFolder:
    def __init__(self, root, label):
        self.root = Path(root).absolute()
        self.label = label
        self.files = []  # (relative path, size) of every file written, in order

    def check(self, others):
        """Refuses a folder that is a file, overlaps one of `others`, or holds foreign files."""
        if self.root.exists() and not self.root.is_dir():
            raise PublishError("%s %s is not a folder" % (self.label, self.root))
        mine = self.root.resolve()
        for other in others:
            theirs = Path(other).resolve()
            if mine == theirs or theirs in mine.parents or mine in theirs.parents:
                raise PublishError("%s %s overlaps %s" % (self.label, self.root, theirs))
        if self.root.is_dir() and any(self.root.iterdir()):
            stamp = self.root / STAMP
            if stamp.is_symlink() or not stamp.is_file():
                raise PublishError("%s %s holds files tools/publish did not write; give an empty or a new folder"
                                   % (self.label, self.root))

    def prepare(self):
        """Empties a previous output (without following links) and stamps the folder as ours."""
        self.root.mkdir(parents=True, exist_ok=True)
        for entry in self.root.iterdir():
            if entry.is_dir() and not entry.is_symlink():
                shutil.rmtree(entry)
            else:
                entry.unlink()
        self.root.chmod(FOLDER_MODE)
        self._write_file(self.root / STAMP, STAMP_TEXT)

    def write(self, relative, data):
        parts = safe_parts(relative)
        folder = self.root
        for part in parts[:-1]:
            folder = folder / part
            if not folder.is_dir():
                folder.mkdir()
                folder.chmod(FOLDER_MODE)
        if self.root.resolve() not in (folder.resolve(), *folder.resolve().parents):
            raise PublishError("'%s' would be written outside %s" % (relative, self.root))
        self._write_file(folder / parts[-1], data)
        self.files.append((relative, len(data)))

    @staticmethod
    def _write_file(target, data):
        if target.is_symlink() or target.exists():
            raise PublishError("%s is written twice" % target)
        target.write_bytes(data)
        target.chmod(FILE_MODE)
