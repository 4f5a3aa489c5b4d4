"""The web content store of a built-in resource tree: one ZIP bundle per details folder, a plain
copy of every content picture, and the page the game probes to find its host."""
import io
from string import ascii_letters, digits
import json
import zipfile
from pathlib import Path

from output import PublishError, safe_parts
from tree import Tree, check_name, shown

DOWNLOADS = "Downloads"
PLATFORM = "Android"
# The earliest time a ZIP entry can carry: no entry depends on when or where it was published.
ZIP_TIME = (1980, 1, 1, 0, 0, 0)
ZIP_UNIX = 3
# The game asks for the host probe, and try-out settings name it, by its text as it stands: only
# characters a URL path carries without encoding.
PROBE_PUNCTUATION = "-._~!$&'()*+,;=:@/"
PROBE_CHARACTERS = set(ascii_letters + digits + PROBE_PUNCTUATION)
PROBE_PAGE = (b"<!doctype html>\n<html lang=\"en\">\n<meta charset=\"utf-8\">\n<title>Glimpse content store</title>\n"
              b"<p>This server holds the pictures and settings of Glimpse.</p>\n</html>\n")


def loading_settings(resources):
    file = resources / "details" / "settings" / "Loading.json"
    try:
        settings = json.loads(file.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise PublishError("cannot read the loading settings %s: %s" % (file, error))
    for member in ("checkHostConnectionFile", "remoteImagesExtension"):
        if not isinstance(settings.get(member), str) or not settings[member]:
            raise PublishError("%s: %s must be a non-empty text" % (file, member))
    probe = settings["checkHostConnectionFile"]
    safe_parts(probe)
    if not set(probe) <= PROBE_CHARACTERS:
        raise PublishError("%s: checkHostConnectionFile '%s' may hold only letters, digits and %s, as its address is "
                           "requested without encoding" % (file, shown(probe), PROBE_PUNCTUATION))
    check_name(settings["remoteImagesExtension"], "%s: remoteImagesExtension" % file)
    return settings


def bundle(folder, files):
    """The files of a details folder, each under its own name; the game finds them by name without
    extension, so two files may not share one."""
    stems = {}
    for file in files:
        if file.stem in stems:
            raise PublishError("%s: %s and %s share the name '%s'" % (folder, stems[file.stem], file.name, file.stem))
        stems[file.stem] = file.name
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for file in files:
            entry = zipfile.ZipInfo(file.name, date_time=ZIP_TIME)
            entry.create_system = ZIP_UNIX
            entry.external_attr = (0o100000 | 0o644) << 16
            archive.writestr(entry, file.read_bytes(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    return buffer.getvalue(), len(files)


def build(resources):
    """Everything the store holds, as (path in the store, bytes, what it is), plus warnings about
    files the game can never request. Reads it all before anything is written."""
    resources = Path(resources)
    settings = loading_settings(resources)
    extension = "." + settings["remoteImagesExtension"]
    probe = settings["checkHostConnectionFile"]
    files, warnings = [], []

    details = Tree(resources / "details", "details")
    for entry in details.entries(details.top):
        relative = "details/" + entry.name
        if not entry.is_dir():
            warnings.append("%s is in no details folder; no bundle holds it" % relative)
            continue
        inner = details.entries(entry)
        for other in inner:
            if not other.is_file():
                warnings.append("%s/%s is not a file; bundles hold only the files of their folder" % (relative, other.name))
        data, count = bundle(entry, [file for file in inner if file.is_file()])
        files.append(("%s/%s/%s" % (DOWNLOADS, PLATFORM, relative), data, "bundle of %d files" % count))

    content = Tree(resources / "content", "content")
    if content.top.is_dir():
        for parts, file in content.files():
            relative = "/".join(("content",) + parts)
            if file.suffix != extension:
                warnings.append("%s is never requested: the game asks for %s pictures" % (relative, extension))
            files.append((DOWNLOADS + "/" + relative, file.read_bytes(), "picture"))

    probe_path = DOWNLOADS + "/" + probe
    if any(path == probe_path or path.startswith(probe_path + "/") or probe_path.startswith(path + "/")
           for path, _, _ in files):
        raise PublishError("the host probe file '%s' collides with the store's own files" % probe)
    files.append((probe_path, PROBE_PAGE, "host probe"))
    if not any(kind == "picture" for _, _, kind in files):
        warnings.append("content/ holds no pictures")
    return files, warnings


def summary(files):
    """One line per bundle and per picture folder, as the store was written."""
    lines, folders = [], {}
    for path, data, kind in files:
        if kind == "picture":
            folder = path.rsplit("/", 1)[0] + "/"
            count, size = folders.get(folder, (0, 0))
            folders[folder] = (count + 1, size + len(data))
        else:
            lines.append((path, kind, len(data)))
    lines += [(folder, "%d picture%s" % (count, "" if count == 1 else "s"), size)
              for folder, (count, size) in folders.items()]
    width = max(len(path) for path, _, _ in lines)
    return ["%-*s  %-18s %10s bytes" % (width, path, kind, format(size, ",")) for path, kind, size in sorted(lines)]
