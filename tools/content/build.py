#!/usr/bin/env python3
"""Builds the content pack into a staging folder and, only when every step has
succeeded, swaps it into assets/. Run through build.sh."""
import concurrent.futures
import json
import os
import shutil
import sys
from pathlib import Path

import backgrounds
import content_data
import pictures
import settings
import sounds
import ui_art

TOOL_DIR = Path(__file__).resolve().parent
ASSETS = TOOL_DIR.parent.parent / "assets"
STAGING = TOOL_DIR / ".build"
# DejaVu for small text; Jura, the rounded display face, for titles and buttons.
FONTS = [Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
         Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
         Path("/usr/share/fonts/opentype/jura/Jura-Bold.otf")]
LEVEL_SIZE, ICON_SIZE, FLAG_SIZE = 512, 256, 128

# Generated outputs inside assets/ (the templates and scenes there belong to the game code).
OUTPUTS = ["Resources/details", "Resources/content", "Resources/ui", "Sounds", "Fonts", "LICENSES.md", "AdsPreview"]


def write_json(path, record):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(record, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def picture_jobs(catalog, texts, root):
    """(emoji, size, margin, target path) for every picture of the pack."""
    jobs = []
    for lang in texts["languages"]:
        jobs.append((lang["flag"], FLAG_SIZE, 4, root / "details/flags" / (lang["filename"] + ".png")))
    parent_of = {}
    for sub in catalog["subcategories"]:
        jobs.append((sub["icon"], ICON_SIZE, 20, root / "content" / sub["name"] / "icon.png"))
        for name in sub["categories"]:
            parent_of[name] = sub["name"]
    for category in catalog["categories"]:
        folder = root / "content" / parent_of[category["folderName"]] / category["folderName"]
        jobs.append((category["icon"], ICON_SIZE, 20, folder / "icon.png"))
        for pos, level in enumerate(category["levels"]):
            emoji = level[0]
            names = [str(pos + 1)] + ["%d_%d" % (pos + 1, k) for k in (2, 3, 4)]
            for name, single in zip(names, emoji if isinstance(emoji, list) else [emoji]):
                if single:
                    jobs.append((single, LEVEL_SIZE, 40, folder / (name + ".png")))
    return jobs


def render_pictures(jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        futures = [pool.submit(pictures.render_svg, pictures.emoji_svg(e, s, m), path)
                   for e, s, m, path in jobs]
        for future in futures:
            future.result()


def render_backgrounds(catalog, root):
    """content/<subcategory>/background.png for every subcategory that has a pattern."""
    for sub in catalog["subcategories"]:
        if sub["name"] in backgrounds.PATTERNS:
            pictures.render_svg(backgrounds.background_svg(sub["name"]), root / "content" / sub["name"] / "background.png")


def render_ui(root):
    sprites = ui_art.all_sprites()
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        # UI sprites stay true colour: tinted white shapes show banding when quantised.
        futures = [pool.submit(pictures.render_svg, text, root / "ui" / (name + ".png"), False)
                   for name, text in sprites.items()]
        for future in futures:
            future.result()
    pictures.write_png_rgba(root / "ui" / "pen.png", 64, 64, ui_art.pen_alpha)
    pictures.render_svg(ui_art.hand_with_sleeve(pictures.emoji_body("🫴")), root / "ui" / "hand.png")
    write_sprite_borders(root / "ui")


def write_sprite_borders(folder):
    """Nine-slice borders beside each sprite (left, bottom, right, top in pixels), read by the engine."""
    for name, (_, _, border) in ui_art.NINE_SLICE.items():
        (folder / (name + ".sprite.json")).write_text(json.dumps({"border": [border] * 4}) + "\n", encoding="utf-8")


def curation_report(catalog, texts):
    """How many curated answers match the emojibase name as it is; the rest were
    shortened or replaced by hand because the name is long, odd or ambiguous."""
    base = TOOL_DIR / "node_modules" / "emojibase-data"
    for li, lang in enumerate(texts["languages"]):
        names = {}
        for entry in json.loads((base / lang["emojibase"] / "data.json").read_text(encoding="utf-8")):
            names[entry["emoji"].replace("\ufe0f", "")] = entry["label"].lower()
        same = total = 0
        for category in catalog["categories"]:
            for level in category["levels"]:
                if isinstance(level[0], str) and level[0]:
                    total += 1
                    same += names.get(level[0].replace("\ufe0f", "")) == level[1].split("|")[li]
        print("%s: %d of %d single-picture answers are the emojibase name as it is" % (lang["filename"], same, total))


def main():
    catalog = json.loads((TOOL_DIR / "catalog.json").read_text(encoding="utf-8"))
    texts = json.loads((TOOL_DIR / "texts.json").read_text(encoding="utf-8"))
    if [l["filename"] for l in texts["languages"]] != catalog["languages"]:
        sys.exit("catalog.json and texts.json list different languages")

    curation_report(catalog, texts)
    shutil.rmtree(STAGING, ignore_errors=True)
    stage = STAGING / "assets"
    res = stage / "Resources"

    write_json(res / "details/settings/Loading.json", settings.loading_settings(texts))
    write_json(res / "details/settings/Game.json", settings.game_settings())
    write_json(stage / "AdsPreview/details/settings/Game.json", settings.ads_preview_settings())
    for li, lang in enumerate(texts["languages"]):
        write_json(res / "details/localizations" / (lang["filename"] + ".json"),
                   content_data.localization_data(catalog, texts, li))
    print("rendering pictures...", flush=True)
    render_pictures(picture_jobs(catalog, texts, res))
    render_ui(res)
    render_backgrounds(catalog, res)
    print("synthesising sounds...", flush=True)
    sounds.build_all(stage / "Sounds", STAGING / "sound-parts")
    (stage / "Fonts").mkdir(parents=True)
    for font in FONTS:
        shutil.copyfile(font, stage / "Fonts" / font.name)
    shutil.copyfile(TOOL_DIR / "LICENSES.md", stage / "LICENSES.md")

    for output in OUTPUTS:
        target, built = ASSETS / output, stage / output
        if target.is_dir():
            shutil.rmtree(target)
        elif target.exists():
            target.unlink()
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.move(str(built), str(target))
    shutil.rmtree(STAGING)
    print("content pack written to", ASSETS)


if __name__ == "__main__":
    main()
