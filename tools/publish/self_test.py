"""Proves the publisher on a small resource tree of its own: the same bytes from two runs, the
store's layout and bundles, serving it with Python's http.server (names that need percent-encoding
among it), the try-out tree, the shipped pack, and every refusal or interruption leaving the disk
as it was."""
import contextlib
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import urllib.request
import zipfile
from pathlib import Path

from output import STAMP, OutputFolder, PublishError
from store import PROBE_PAGE, ZIP_TIME

LOADING = {"localizations": [{"name": "English", "filename": "english"}], "isContentStoredOnWebServer": False,
           "httpStorageUrl": "https://example.com/store", "checkInternetConnectionUrl": "https://example.com",
           "checkHostConnectionFile": "index.html", "remoteImagesExtension": "png"}
FIXTURE = {
    "details/settings/Game.json": b'{"startCoins": 100}',
    "details/localizations/english.json": b'{"categories": []}',
    "details/localizations/russian.json": "{\"title\": \"Привет\"}".encode("utf-8"),
    "details/flags/english.png": b"\x89PNG english flag",
    "details/flags/russian.png": b"\x89PNG russian flag",
    "details/flags/.DS_Store": b"hidden",
    "content/animals/icon.png": b"\x89PNG animals",
    "content/animals/cats/icon.png": b"\x89PNG cats",
    "content/animals/cats/1.png": b"\x89PNG cat 1",
    "content/animals/cats/2.png": b"\x89PNG cat 2",
    "content/animals/cats/2_2.png": b"\x89PNG cat 2, second",
    "content/cars/7.png": b"\x89PNG car 7",
    "Prefabs/Menu.json": b'{"name": "Menu"}',
    "ui/button.png": b"\x89PNG button",
}
STORE = {
    "Downloads/Android/details/settings": None, "Downloads/Android/details/localizations": None,
    "Downloads/Android/details/flags": None, "Downloads/index.html": PROBE_PAGE,
    **{"Downloads/" + path: data for path, data in FIXTURE.items() if path.startswith("content/")},
}


def write_tree(root, files):
    for path, data in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_bytes(data)


def make_resources(root, loading=None, extra=None, links=None):
    """The fixture tree, with `extra` files and `links` (path -> the target the link holds)."""
    shutil.rmtree(root, ignore_errors=True)
    write_tree(root, {**FIXTURE, "details/settings/Loading.json": json.dumps(loading or LOADING).encode("utf-8"),
                      **(extra or {})})
    for path, target in (links or {}).items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        os.symlink(target, root / path)
    return root


def undecodable(text):
    """A file name holding the byte 0xFF where `text` holds '?': a name that is not UTF-8."""
    return os.fsdecode(text.encode("ascii").replace(b"?", b"\xff"))


def snapshot(root):
    """Every file, folder and link under root: path -> (mode, bytes or None for folders), or
    ("link", target) for links, which are not followed."""
    tree = {}
    for folder, names, files in os.walk(root):
        for name in names + files:
            path = Path(folder) / name
            if path.is_symlink():
                tree[path.relative_to(root).as_posix()] = ("link", os.readlink(path))
                continue
            tree[path.relative_to(root).as_posix()] = (path.stat().st_mode & 0o7777,
                                                        None if path.is_dir() else path.read_bytes())
    return tree


def quiet_publish(publish, *args, **kwargs):
    warnings = io.StringIO()
    with contextlib.redirect_stderr(warnings):
        publish(*args, say=lambda line: None, **kwargs)
    return warnings.getvalue()


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def expect(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL " + what, file=sys.stderr)


def check_reproducible(checks, publish, tmp):
    resources = make_resources(tmp / "resources")
    quiet_publish(publish, tmp / "first", resources)
    first = snapshot(tmp / "first")
    # Newer source times, a stricter umask and a second run over the earlier output: no trace of them.
    for path in FIXTURE:
        os.utime(resources / path, (1_700_000_000, 1_700_000_000))
    old_umask = os.umask(0o077)
    try:
        quiet_publish(publish, tmp / "second", resources)
        (tmp / "first" / "Downloads" / "stale.png").write_bytes(b"left over")
        quiet_publish(publish, tmp / "first", resources)
    finally:
        os.umask(old_umask)
    leftovers = [name for name in os.listdir(tmp) if name.startswith(".")]
    checks.expect(not leftovers, "publishing left %s beside the output" % leftovers)
    for again in ("first", "second"):
        tree = snapshot(tmp / again)
        differing = sorted(path for path in set(first) | set(tree) if first.get(path) != tree.get(path))
        checks.expect(not differing, "the %s output differs from the first run in %s" % (again, differing[:3]))
    checks.expect(all(mode == (0o755 if data is None else 0o644) for mode, data in first.values()),
                  "modes other than 0644 and 0755 in the store")
    return tmp / "first"


def check_layout(checks, output):
    files = {path: data for path, (_, data) in snapshot(output).items() if data is not None}
    checks.expect(sorted(files) == sorted(list(STORE) + [STAMP]), "store files are %s" % sorted(files))
    for path, data in STORE.items():
        if data is not None:
            checks.expect(files.get(path) == data, "%s is not a plain copy" % path)
    for folder in ("settings", "localizations", "flags"):
        with zipfile.ZipFile(io.BytesIO(files.get("Downloads/Android/details/" + folder, b""))) as archive:
            entries = archive.infolist()
            source = sorted(p for p in FIXTURE if p.startswith("details/%s/" % folder) and "/." not in p)
            if folder == "settings":
                source = sorted(source + ["details/settings/Loading.json"])
            checks.expect([e.filename for e in entries] == [p.rsplit("/", 1)[1] for p in source],
                          "bundle %s holds %s" % (folder, [e.filename for e in entries]))
            checks.expect(all(e.date_time == ZIP_TIME and e.compress_type == zipfile.ZIP_DEFLATED for e in entries),
                          "bundle %s has entries of varying time or compression" % folder)
            checks.expect(all(archive.read(e) == FIXTURE[p] for e, p in zip(entries, source) if p in FIXTURE),
                          "bundle %s changed a file" % folder)


@contextlib.contextmanager
def serving(output):
    """The address of `output`'s Downloads/ folder as `python3 -m http.server --directory` serves it."""
    handler = functools.partial(type("Quiet", (http.server.SimpleHTTPRequestHandler,),
                                     {"log_message": lambda *args: None}), directory=str(output))
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            yield "http://127.0.0.1:%d/Downloads" % server.server_address[1]
        finally:
            server.shutdown()


def check_served(checks, output):
    """The store as `python3 -m http.server --directory` serves it, with the game's ?v= queries."""
    with serving(output) as base:
        for path in ("Android/details/settings", "content/animals/cats/2_2.png"):
            with urllib.request.urlopen("%s/%s?v=133500000000000000" % (base, path), timeout=30) as answer:
                checks.expect(answer.read() == (output / "Downloads" / path).read_bytes(), "%s served differently" % path)
        request = urllib.request.Request(base + "/index.html?v=1", method="HEAD")
        with urllib.request.urlopen(request, timeout=30) as answer:
            checks.expect(answer.status == 200, "the host probe does not answer HEAD")


# Names that are fine once each path element is percent-encoded, and links that stay in their folder.
FETCHABLE = {"content/food/fruit veg/1.png": b"\x89PNG space", "content/food/fruit#veg/1.png": b"\x89PNG hash",
             "content/food/fruit?veg/1.png": b"\x89PNG question", "content/food/fruit%20veg/1.png": b"\x89PNG percent",
             "content/food/l\u00e9gumes & fruits/1.png": b"\x89PNG accents"}
FETCHABLE_LINKS = {"content/cars/8.png": "7.png", "content/autos": "cars"}


def check_fetchable_names(checks, publish, tmp):
    """Such names publish without a word and are served under their percent-encoded addresses."""
    resources = make_resources(tmp / "names-resources", extra=FETCHABLE, links=FETCHABLE_LINKS)
    output = tmp / "names-store"
    try:
        warnings = quiet_publish(publish, output, resources)
    except PublishError as error:
        checks.expect(False, "fetchable names are refused: %s" % error)
        return
    checks.expect(warnings == "", "fetchable names bring warnings: %r" % warnings)
    expected = {**FETCHABLE, "content/cars/8.png": FIXTURE["content/cars/7.png"],
                "content/autos/7.png": FIXTURE["content/cars/7.png"]}
    with serving(output) as base:
        for path, data in expected.items():
            address = base + "/" + "/".join(urllib.parse.quote(part, safe="") for part in path.split("/"))
            try:
                with urllib.request.urlopen(address + "?v=1", timeout=30) as answer:
                    checks.expect(answer.read() == data, "%s is served differently" % path)
            except OSError as error:
                checks.expect(False, "%s is not served at %s: %s" % (path, address, error))


def check_shipped_pack(checks, publish, tmp):
    """Every name, link and setting of the pack this repository ships publishes without a word."""
    shipped = Path(__file__).resolve().parent.parent.parent / "assets" / "Resources"
    try:
        warnings = quiet_publish(publish, tmp / "shipped-store", shipped, try_out=tmp / "shipped-tryout")
        checks.expect(warnings == "", "the shipped pack brings warnings: %r" % warnings)
    except PublishError as error:
        checks.expect(False, "the shipped pack is refused: %s" % error)


def check_try_out(checks, publish, tmp):
    resources = make_resources(tmp / "try-resources")
    quiet_publish(publish, tmp / "try-store", resources, try_out=tmp / "try-tree", url="http://127.0.0.1:8123/")
    tree = {path: data for path, (_, data) in snapshot(tmp / "try-tree").items() if data is not None}
    checks.expect(sorted(tree) == sorted([STAMP, "Prefabs/Menu.json", "ui/button.png", "details/settings/Loading.json"]),
                  "the try-out tree holds %s" % sorted(tree))
    checks.expect(tree.get("Prefabs/Menu.json") == FIXTURE["Prefabs/Menu.json"], "the try-out tree changed a template")
    loading = json.loads(tree.get("details/settings/Loading.json", b"{}"))
    checks.expect(list(loading) == list(LOADING), "the try-out loading settings lost their member order")
    checks.expect(loading.get("isContentStoredOnWebServer") is True and loading.get("httpStorageUrl") == "http://127.0.0.1:8123"
                  and loading.get("checkInternetConnectionUrl") == "http://127.0.0.1:8123/Downloads/index.html"
                  and loading.get("localizations") == LOADING["localizations"],
                  "the try-out loading settings are %s" % loading)


def check_warnings(checks, publish, tmp):
    resources = make_resources(tmp / "warn-resources", extra={"content/cars/8.jpg": b"jpeg", "details/notes.txt": b"x"})
    warnings = quiet_publish(publish, tmp / "warn-store", resources)
    checks.expect("content/cars/8.jpg is never requested" in warnings, "no warning for a .jpg picture: %r" % warnings)
    checks.expect("details/notes.txt is in no details folder" in warnings, "no warning for a loose details file")


def check_refusals(checks, publish, tmp):
    """Each refusal names its cause and changes nothing on disk."""
    earlier = tmp / "earlier"
    quiet_publish(publish, earlier, make_resources(tmp / "good"))
    resources = tmp / "refused-resources"
    cases = [
        ("a foreign output folder", lambda: write_tree(tmp / "foreign", {"mine.txt": b"keep"}),
         {"output": tmp / "foreign"}, "did not write"),
        ("a foreign try-out folder", lambda: (make_resources(resources, extra={"content/cars/9.png": b"new"}),
                                              write_tree(tmp / "foreign-try", {"mine.txt": b"keep"})),
         {"resources": resources, "try_out": tmp / "foreign-try"}, "did not write"),
        ("a probe file outside the store", lambda: make_resources(resources, {**LOADING, "checkHostConnectionFile": "../../x.html"}),
         {"resources": resources}, "'..'"),
        ("a probe file over a bundle", lambda: make_resources(resources, {**LOADING, "checkHostConnectionFile": "Android"}),
         {"resources": resources}, "collides"),
        ("two flags of one name", lambda: make_resources(resources, extra={"details/flags/english.jpg": b"x"}),
         {"resources": resources}, "share the name 'english'"),
        ("no picture extension", lambda: make_resources(resources, {**LOADING, "remoteImagesExtension": ""}),
         {"resources": resources}, "remoteImagesExtension"),
        ("an output inside the resources", lambda: make_resources(resources),
         {"resources": resources, "output": resources / "content" / "store"}, "overlaps"),
        ("the try-out tree in the store", lambda: make_resources(resources),
         {"resources": resources, "try_out": earlier / "Downloads"}, "overlaps"),
        ("an address that is not HTTP", lambda: make_resources(resources),
         {"resources": resources, "try_out": tmp / "never", "url": "ftp://127.0.0.1"}, "http://"),
        ("an output that is a file", lambda: write_tree(tmp, {"a-file": b"keep"}), {"output": tmp / "a-file"},
         "not a folder"),
    ]
    picture = b"\x89PNG"
    names = [
        ("a newline in a category", {"content/food/fruit\nveg/1.png": picture}, "content/food/fruit\\nveg: "),
        ("a tab in a picture", {"content/cars/7\t.png": picture}, "content/cars/7\\t.png: "),
        ("a line separator in a subcategory", {"content/food\u2028/1.png": picture}, "line break"),
        ("a category that is not UTF-8", {undecodable("content/fruit?veg/1.png"): picture}, "content/fruit\\xffveg: "),
        ("a picture that is not UTF-8", {undecodable("content/cars/?.png"): picture}, "not UTF-8"),
        ("a backslash in a picture", {"content/cars/a\\b.png": picture}, "content/cars/a\\b.png: "),
        ("a backslash in a category", {"content/car\\s/1.png": picture}, "backslash"),
        ("a newline in a details folder", {"details/fl\nags/english.png": picture}, "details/fl\\nags: "),
        ("a bundled file that is not UTF-8", {undecodable("details/flags/?.png"): picture}, "not UTF-8"),
        ("a backslash in a bundled file", {"details/flags/a\\b.png": picture}, "backslash"),
        ("a newline in a try-out template", {"Prefabs/Me\nnu.json": b"{}"}, "control"),
    ]
    cases += [(name, lambda extra=extra: make_resources(resources, extra=extra),
               {"resources": resources, "try_out": tmp / "never"}, expected) for name, extra, expected in names]
    links = [
        ("a picture link out of content", {"content/cars/8.png": str(tmp / "good" / "Prefabs" / "Menu.json")},
         "content/cars/8.png is a link that leaves content"),
        ("a folder link out of content", {"content/outside": str(tmp)}, "leaves content"),
        ("a link out of a details folder", {"details/flags/german.png": "../../ui/button.png"}, "leaves details"),
        ("a folder link back to its parent", {"content/animals/cats/again": ".."},
         "content/animals/cats/again is a link loop"),
        ("a folder link back to the top", {"content/animals/again": "../../content"}, "link loop"),
        ("a link to itself", {"content/cars/8.png": "8.png"}, "content/cars/8.png is a link loop"),
        ("two links to each other", {"content/cars/8.png": "9.png", "content/cars/9.png": "8.png"}, "link loop"),
        ("a link to nothing", {"content/cars/8.png": "gone.png"}, "content/cars/8.png is a link to nothing"),
        ("a try-out link out of the tree", {"ui/icon.png": str(tmp / "good" / "ui" / "button.png")}, "leaves"),
    ]
    cases += [(name, lambda links=links: make_resources(resources, links=links),
               {"resources": resources, "try_out": tmp / "never"}, expected) for name, links, expected in links]
    loading = [
        ("a newline in the host probe", {"checkHostConnectionFile": "index\n.html"}, "'index\\n.html' may hold only"),
        ("a space in the host probe", {"checkHostConnectionFile": "probe page.html"}, "without encoding"),
        ("a backslash in the host probe", {"checkHostConnectionFile": "a\\index.html"}, "not a plain relative"),
        ("a newline in the picture extension", {"remoteImagesExtension": "png\n"}, "remoteImagesExtension"),
    ]
    cases += [(name, lambda change=change: make_resources(resources, {**LOADING, **change}), {"resources": resources},
               expected) for name, change, expected in loading]
    addresses = [("http://", "names no host"), ("https:///store", "names no host"), ("http://:8000", "names no host"),
                 ("http://user@", "names no host"), ("http://127.0.0.1:99999", "no valid port"),
                 ("http://127.0.0.1:port", "no valid port"), ("http://127.0.0.1:8000/my store", "printable ASCII"),
                 ("http://127.0.0.1:8000/caf\u00e9", "printable ASCII"), ("http://127.0.0.1\n", "printable ASCII"),
                 ("http://127.0.0.1:8000/?store=1", "'?' or '#'"), ("http://127.0.0.1:8000/#store", "'?' or '#'")]
    cases += [("the address %r" % url, lambda: make_resources(resources),
               {"resources": resources, "try_out": tmp / "never", "url": url}, expected) for url, expected in addresses]
    for name, setup, arguments, expected in cases:
        setup()
        arguments = {"output": earlier, "resources": tmp / "good", **arguments}
        before = snapshot(tmp)
        try:
            quiet_publish(publish, arguments.pop("output"), arguments.pop("resources"), **arguments)
            checks.expect(False, "%s is not refused" % name)
        except PublishError as error:
            checks.expect(expected in str(error) and "\n" not in str(error),
                          "%s is refused as: %r" % (name, str(error)))
        except Exception as error:
            checks.expect(False, "%s fails with %r" % (name, error))
        checks.expect(snapshot(tmp) == before, "%s changed the disk" % name)


def check_interrupted(checks, publish, tmp):
    """A publish stopped while writing leaves the earlier output byte for byte, and no trace of its own."""
    earlier = tmp / "interrupted-store"
    quiet_publish(publish, earlier, make_resources(tmp / "interrupted-resources"))
    make_resources(tmp / "interrupted-resources", extra={"content/cars/9.png": b"\x89PNG car 9"})
    before = snapshot(tmp)
    written = []
    write_file = OutputFolder._write_file

    def stop_after_three(target, data):
        if len(written) == 3:
            raise KeyboardInterrupt
        written.append(target)
        write_file(target, data)

    OutputFolder._write_file = staticmethod(stop_after_three)
    try:
        quiet_publish(publish, earlier, tmp / "interrupted-resources")
        checks.expect(False, "the publish was not stopped")
    except KeyboardInterrupt:
        checks.expect(snapshot(tmp) == before, "the interrupted publish changed the disk")
    finally:
        OutputFolder._write_file = staticmethod(write_file)


def check_command_line(checks, tmp):
    """A refusal reaches the publisher as one line naming its cause and a failing status, never a traceback."""
    script = Path(__file__).resolve().parent / "publish"
    resources = tmp / "command-resources"
    cases = [
        ("a category that is not UTF-8", {undecodable("content/fruit?veg/1.png"): b"x"}, [],
         "error: content/fruit\\xffveg: "),
        ("a bundled file that is not UTF-8", {undecodable("details/flags/?.png"): b"x"}, [],
         "error: details/flags/\\xff.png: "),
        ("a newline in a picture", {"content/cars/1\n.png": b"x"}, [], "error: content/cars/1\\n.png: "),
        ("an address without a host", {}, ["--try-out", str(tmp / "command-tryout"), "--url", "http://"],
         "error: --url 'http://' names no host"),
    ]
    for name, extra, arguments, expected in cases:
        make_resources(resources, extra=extra)
        before = snapshot(tmp)
        run = subprocess.run([sys.executable, str(script), str(tmp / "command-store"), "--resources", str(resources)]
                             + arguments, capture_output=True)
        lines = run.stderr.decode("utf-8", "replace").splitlines()
        checks.expect(run.returncode == 1 and len(lines) == 1 and lines[0].startswith(expected),
                      "%s ends with status %d and %r" % (name, run.returncode, lines))
        checks.expect(snapshot(tmp) == before, "%s changed the disk" % name)


def run(publish):
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        tmp = Path(folder)
        output = check_reproducible(checks, publish, tmp)
        check_layout(checks, output)
        check_served(checks, output)
        check_fetchable_names(checks, publish, tmp)
        check_shipped_pack(checks, publish, tmp)
        check_try_out(checks, publish, tmp)
        check_warnings(checks, publish, tmp)
        check_refusals(checks, publish, tmp)
        check_interrupted(checks, publish, tmp)
        check_command_line(checks, tmp)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return checks.failed == 0
