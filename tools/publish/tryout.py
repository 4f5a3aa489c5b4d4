"""A resource tree for trying a store out: the built-in tree without its details and content, and
loading settings that take everything else from the store at a given address."""
import json

from output import PublishError
from store import DOWNLOADS, loading_settings, visible_entries

# Left to the store: the game reads these folders through the remote loader.
FROM_THE_STORE = ("details", "content")


def store_url(url):
    if not url.startswith(("http://", "https://")):
        raise PublishError("--url must start with http:// or https://, not '%s'" % url)
    return url.rstrip("/")


def tree_files(folder, relative=""):
    for entry in visible_entries(folder):
        path = relative + entry.name
        if entry.is_dir():
            yield from tree_files(entry, path + "/")
        elif entry.is_file():
            yield path, entry


def build(resources, url):
    """(path, bytes) of every file of the try-out tree."""
    settings = loading_settings(resources)
    base = store_url(url)
    settings["isContentStoredOnWebServer"] = True
    settings["httpStorageUrl"] = base
    # The internet probe asks the store too, so a try-out works without a way out to the internet.
    settings["checkInternetConnectionUrl"] = base + "/" + DOWNLOADS + "/" + settings["checkHostConnectionFile"]
    files = [(path, file.read_bytes()) for path, file in tree_files(resources)
             if path.split("/", 1)[0] not in FROM_THE_STORE]
    text = json.dumps(settings, ensure_ascii=False, indent=2) + "\n"
    files.append(("details/settings/Loading.json", text.encode("utf-8")))
    return files
