"""A folder the publisher owns: refused while it holds files the publisher did not write, and
replaced whole otherwise. The new contents are written into a sibling folder that is swapped in only
when complete, so a refused, failed or interrupted publish leaves the earlier output as it was."""
import os
import shutil
import tempfile
from pathlib import Path, PurePosixPath

# Marks a folder as the publisher's, so publishing again may replace it.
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
        self.new = None  # the sibling folder being written, until it is swapped in or discarded

    def check(self, others, contents):
        """Refuses a folder that is a file, overlaps one of `others` or holds foreign files, and
        contents that could not all be written into it."""
        if self.root.is_symlink() and not self.root.exists():
            raise PublishError("%s %s is a link to nothing" % (self.label, self.root))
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
        written = set()
        for relative, _ in contents:
            safe_parts(relative)
            if relative in written:
                raise PublishError("'%s' is written twice" % relative)
            written.add(relative)

    def write_new(self, contents):
        """Writes the stamp and `contents` into a new hidden folder beside the output."""
        target = self.root.resolve()
        target.parent.mkdir(parents=True, exist_ok=True)
        self.new = Path(tempfile.mkdtemp(prefix=".%s.publishing-" % target.name, dir=target.parent))
        self.new.chmod(FOLDER_MODE)
        self._write_file(self.new / STAMP, STAMP_TEXT)
        for relative, data in contents:
            folder = self.new
            for part in safe_parts(relative)[:-1]:
                folder = folder / part
                if not folder.is_dir():
                    folder.mkdir()
                    folder.chmod(FOLDER_MODE)
            self._write_file(folder / PurePosixPath(relative).name, data)
            self.files.append((relative, len(data)))

    def swap_in(self):
        """Puts the new folder in the output's place and only then removes the earlier output."""
        target = self.root.resolve()
        if not target.exists():
            os.rename(self.new, target)
            self.new = None
            return
        aside = Path(tempfile.mkdtemp(prefix=".%s.replaced-" % target.name, dir=target.parent))
        os.rename(target, aside)
        try:
            os.rename(self.new, target)
        except OSError:
            os.rename(aside, target)
            raise
        self.new = None
        shutil.rmtree(aside)

    def discard_new(self):
        if self.new is not None:
            shutil.rmtree(self.new, ignore_errors=True)
            self.new = None

    @staticmethod
    def _write_file(target, data):
        target.write_bytes(data)
        target.chmod(FILE_MODE)
