"""A resource tree for trying a store out: the built-in tree without its details and content, and
loading settings that take everything else from the store at a given address."""
import json
from urllib.parse import urlsplit

from output import PublishError
from store import DOWNLOADS, loading_settings
from tree import Tree, shown

# Left to the store: the game reads these folders through the remote loader.
FROM_THE_STORE = ("details", "content")


def store_url(url):
    """The store's address without a trailing '/', refused when the game could not request its files
    by appending their paths to it."""
    if not url.startswith(("http://", "https://")):
        raise PublishError("--url must start with http:// or https://, not '%s'" % shown(url))
    if any(not "!" <= character <= "~" or character == "\\" for character in url):
        raise PublishError("--url '%s' may hold only printable ASCII without spaces or backslashes; "
                           "percent-encode the rest" % shown(url))
    parts = urlsplit(url)
    if not parts.hostname:
        raise PublishError("--url '%s' names no host" % url)
    try:
        parts.port
    except ValueError as error:
        raise PublishError("--url '%s' has no valid port: %s" % (url, error))
    if "?" in url or "#" in url:
        raise PublishError("--url '%s' may not hold '?' or '#': the store's paths are appended to it" % url)
    return url.rstrip("/")


def build(resources, url):
    """(path, bytes) of every file of the try-out tree."""
    settings = loading_settings(resources)
    base = store_url(url)
    settings["isContentStoredOnWebServer"] = True
    settings["httpStorageUrl"] = base
    # The internet probe asks the store too, so a try-out works without a way out to the internet.
    settings["checkInternetConnectionUrl"] = base + "/" + DOWNLOADS + "/" + settings["checkHostConnectionFile"]
    tree = Tree(resources, str(resources))
    files = [("/".join(parts), file.read_bytes()) for parts, file in tree.files(leave_out=FROM_THE_STORE)]
    text = json.dumps(settings, ensure_ascii=False, indent=2) + "\n"
    files.append(("details/settings/Loading.json", text.encode("utf-8")))
    return files
