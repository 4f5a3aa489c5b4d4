"""Reading a resource tree for publishing: entries in a fixed order, and every name and link the
game could not fetch from a web server refused before anything is written.

The game percent-encodes each path element of a store address, so a space, '#', '?' or '%' in a
name is fine; what cannot round-trip is a name that is not UTF-8 text, holds a control or line
break character, or holds a backslash (a folder separator to some servers and file systems)."""
import errno
import unicodedata
from pathlib import Path

from output import PublishError

# Control characters and the Unicode line and paragraph separators.
UNFETCHABLE_CATEGORIES = ("Cc", "Zl", "Zp")


def shown(text):
    """Text fit for a one-line message: bytes that are not UTF-8 as \\xNN, control characters escaped."""
    out = []
    for character in text:
        if 0xDC80 <= ord(character) <= 0xDCFF:  # an undecodable byte of a file name
            out.append("\\x%02x" % (ord(character) - 0xDC00))
        elif unicodedata.category(character) in UNFETCHABLE_CATEGORIES:
            out.append(character.encode("unicode_escape").decode("ascii"))
        else:
            out.append(character)
    return "".join(out)


def name_fault(name):
    """Why a single path element cannot be fetched from a store, or None when it can."""
    try:
        name.encode("utf-8")
    except UnicodeEncodeError:
        return "a name that is not UTF-8 text"
    if any(unicodedata.category(character) in UNFETCHABLE_CATEGORIES for character in name):
        return "a control or line break character"
    if "\\" in name:
        return "a backslash"
    if "/" in name:
        return "a '/'"
    return None


def check_name(name, where):
    fault = name_fault(name)
    if fault is not None:
        raise PublishError("%s: the game cannot fetch a name with %s" % (shown(str(where)), fault))


class Tree:
    """One folder of the resource tree and everything below it. Links are followed only while they
    stay inside that folder and do not lead back into a folder that holds them."""

    def __init__(self, top, label):
        self.top = Path(top)
        self.label = label  # how messages name the top folder, e.g. "content"
        self.real_top = self.top.resolve()

    def shown(self, entry):
        """The entry as messages name it, from the top's label down."""
        return shown("/".join((self.label,) + entry.relative_to(self.top).parts))

    def entries(self, folder):
        """A folder's entries in a fixed order, without hidden files (.DS_Store and the like)."""
        entries = sorted((entry for entry in folder.iterdir() if not entry.name.startswith(".")), key=lambda e: e.name)
        for entry in entries:
            check_name(entry.name, self.shown(entry))
            if entry.is_symlink():
                self._check_link(entry)
        return entries

    def files(self, leave_out=()):
        """(path parts below the top, file) of every file, depth first in name order, but for the
        top's entries named in `leave_out`."""
        return self._files(self.top, (), leave_out)

    def _files(self, folder, walked, leave_out=()):
        walked = walked + (folder.resolve(),)
        for entry in self.entries(folder):
            if entry.name in leave_out:
                continue
            if entry.is_dir():
                if entry.resolve() in walked:
                    raise PublishError("%s is a link loop: it leads back into a folder that holds it"
                                       % self.shown(entry))
                yield from self._files(entry, walked)
            elif entry.is_file():
                yield entry.relative_to(self.top).parts, entry

    def _check_link(self, entry):
        try:
            target = entry.resolve(strict=True)
        except RuntimeError:  # a loop of links that never reaches a file or folder (before Python 3.13)
            raise PublishError("%s is a link loop" % self.shown(entry))
        except OSError as error:
            if error.errno == errno.ELOOP:
                raise PublishError("%s is a link loop" % self.shown(entry))
            raise PublishError("%s is a link to nothing: %s" % (self.shown(entry), error.strerror))
        if target != self.real_top and self.real_top not in target.parents:
            raise PublishError("%s is a link that leaves %s" % (self.shown(entry), self.label))
