"""Turns catalog.json and texts.json into one content record per language."""
import hashlib

MODES = {0: "Default", 1: "Pixel", 2: "Erasure", 3: "Planks", 4: "FourImages"}
WRONG_ANSWER_COUNT = 3


def answers_of(level):
    return level[1].split("|")


def extras_of(level):
    return level[2] if len(level) > 2 else {}


def wrong_answers(category, level_pos, li):
    """Three wrong answers from the same category in the same language, picked by a
    hash of folder, level and language so every build picks the same ones."""
    right = answers_of(category["levels"][level_pos])[li]
    pool = []
    for other in category["levels"]:
        candidate = answers_of(other)[li]
        if candidate != right and candidate not in pool:
            pool.append(candidate)
    seed = "%s/%d/%d/" % (category["folderName"], level_pos, li)
    pool.sort(key=lambda word: hashlib.sha256((seed + word).encode("utf-8")).hexdigest())
    return pool[:WRONG_ANSWER_COUNT]


def level_record(category, pos, li):
    level = category["levels"][pos]
    extras = extras_of(level)
    mode = extras.get("mode", category["gameType"])
    riddle = extras.get("riddle")
    description = extras.get("description")
    return {
        "index": pos + 1,
        "gameType": mode,
        "rightAnswer": answers_of(level)[li],
        "noImage": riddle is not None,
        "reward": 0,
        "imageText": riddle[li] if riddle else "",
        "wrongAnswers": wrong_answers(category, pos, li) if category.get("variants") else [],
        "imageDescription": description[li] if description else "",
    }


def category_record(category, sorting_index, li):
    return {
        "folderName": category["folderName"],
        "localizedName": category["title"][li],
        "gameType": category["gameType"],
        "useMixedTypes": bool(category.get("useMixedTypes")),
        "sortingIndex": sorting_index,
        "forceNoImage": False,
        "Levels": [level_record(category, pos, li) for pos in range(len(category["levels"]))],
    }


def localization_data(catalog, texts, li):
    order = [name for sub in catalog["subcategories"] for name in sub["categories"]]
    by_name = {c["folderName"]: c for c in catalog["categories"]}
    return {
        "tasksData": [category_record(by_name[name], i + 1, li) for i, name in enumerate(order)],
        "gameItems": [{"key": item[0], "value": item[2 + li]} for item in texts["ui"]],
        "subCategories": [{"name": sub["name"], "localizedTitle": sub["title"][li],
                           "subcategories": sub["categories"], "sortingIndex": i + 1}
                          for i, sub in enumerate(catalog["subcategories"])],
        "randomLetters": list(texts["languages"][li]["randomLetters"]),
    }
