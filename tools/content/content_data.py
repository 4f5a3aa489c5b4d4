"""Turns catalog.json and texts.json into one content record per language."""
import hashlib

MODES = {0: "Default", 1: "Pixel", 2: "Erasure", 3: "Planks", 4: "FourImages"}
WRONG_ANSWER_COUNT = 3


def answers_of(level):
    return level[1].split("|")


def extras_of(level):
    return level[2] if len(level) > 2 else {}


def group_of(catalog, answer):
    """The family (catalog "groups") that holds the answer in all five languages."""
    for members in catalog["groups"].values():
        if answer in members:
            return members
    raise KeyError("answer %r of a variant level is in no group of catalog.json" % answer)


def wrong_answers(catalog, category, level_pos, li):
    """Three wrong answers from the right answer's family in the same language, so that every
    choice is plausible, picked by a hash of folder, level and language so every build picks the
    same ones. A member spelt like the right answer in this language is left out."""
    level = category["levels"][level_pos]
    right = answers_of(level)[li]
    members = group_of(catalog, level[1])
    pool = []
    for member in members:
        candidate = member.split("|")[li]
        if candidate != right and candidate not in pool:
            pool.append(candidate)
    if len(pool) < WRONG_ANSWER_COUNT:
        raise ValueError("the group of %r has too few other answers in language %d" % (level[1], li))
    seed = "%s/%d/%d/" % (category["folderName"], level_pos, li)
    pool.sort(key=lambda word: hashlib.sha256((seed + word).encode("utf-8")).hexdigest())
    return pool[:WRONG_ANSWER_COUNT]


def level_record(catalog, category, pos, li):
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
        "wrongAnswers": wrong_answers(catalog, category, pos, li) if category.get("variants") else [],
        "imageDescription": description[li] if description else "",
    }


def category_record(catalog, category, sorting_index, li):
    return {
        "folderName": category["folderName"],
        "localizedName": category["title"][li],
        "gameType": category["gameType"],
        "useMixedTypes": bool(category.get("useMixedTypes")),
        "sortingIndex": sorting_index,
        "forceNoImage": False,
        "Levels": [level_record(catalog, category, pos, li) for pos in range(len(category["levels"]))],
    }


def localization_data(catalog, texts, li):
    order = [name for sub in catalog["subcategories"] for name in sub["categories"]]
    by_name = {c["folderName"]: c for c in catalog["categories"]}
    return {
        "tasksData": [category_record(catalog, by_name[name], i + 1, li) for i, name in enumerate(order)],
        "gameItems": [{"key": item[0], "value": item[2 + li]} for item in texts["ui"]],
        "subCategories": [{"name": sub["name"], "localizedTitle": sub["title"][li],
                           "subcategories": sub["categories"], "sortingIndex": i + 1}
                          for i, sub in enumerate(catalog["subcategories"])],
        "randomLetters": list(texts["languages"][li]["randomLetters"]),
    }
