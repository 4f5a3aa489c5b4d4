#!/usr/bin/env python3
"""Plays the built pack with three model players and prints their coins.

Reads the shipped game settings and the English content file under assets/Resources/details
(so it follows whatever build.py made), takes the first LEVELS levels in the order the category
tree offers them, and plays them as a player who never buys, one who buys a hint on every third
level and one who buys a hint on every level. Prints each player's coin balance every ten levels,
where each one first could not pay, and which category or topic opens at which solved-level count.

    python3 economy.py             the report
    python3 economy.py --check     the report, failing when the economy misses its goals
    python3 economy.py --prices    every level's prices and the tree's unlocked nodes, as JSON

Standard library only. Every formula below mirrors the game function named beside it; the
play test EconomyToolTest holds them to the game's own.
"""
import argparse
import json
import math
import struct
import sys
from pathlib import Path

DETAILS = Path(__file__).resolve().parent.parent.parent / "assets" / "Resources" / "details"
LEVELS = 100
MODE_NAMES = ["Default", "Pixel", "Erasure", "Planks", "FourImages"]
PIXEL, ERASURE, PLANKS = 1, 2, 3
# Buying every `every` levels (0: never), counted from the first level.
PLAYERS = [("no hints", 0), ("every 3rd", 3), ("every level", 1)]


def f32(value):
    """A value rounded to single precision, as the game's float arithmetic keeps it."""
    return struct.unpack("f", struct.pack("f", value))[0]


def half_even(value):
    """std::nearbyint under the default rounding mode."""
    return int(round(value))


def is_variant_level(level):
    """Level::AnswerType: more than two wrong answers make an answer-variant level."""
    return len(level.get("wrongAnswers") or []) > 2


def letter_hint_prices(complete, answer):
    """LevelStateController::PrepareInputModeState: (one_letter, excess) for the price of
    `complete` and the answer without spaces."""
    letters = f32(len(answer.lower().replace(" ", "")))
    price = f32(complete)
    excess = f32(price / f32(1.8))
    one_letter = f32(f32(price * f32(2.5)) / letters) if letters > 0 else price
    if complete >= 100:
        return (min(complete, math.ceil(f32(one_letter / f32(10.0))) * 10),
                min(complete, math.ceil(f32(excess / f32(10.0))) * 10))
    return min(complete, math.ceil(one_letter)), min(complete, math.ceil(excess))


def variant_hint_prices(settings, complete_coins, stake=0):
    """LevelStateController::PrepareSingleChoiceModeState(stake): (one_option, two_options,
    chance, completeLvlCoins) of a variant level paying `complete_coins`."""
    use_bets = settings["useBets"]
    base = stake if stake else complete_coins
    if stake and use_bets:
        complete_coins = 2 * stake
    factor = f32(1.2) if settings["deductCoinsWhenWrong"] else f32(1.0)
    x = f32(f32(base) * f32(0.5)) if use_bets else f32(f32(factor * f32(base)) / f32(2.8))
    rounded = half_even(x)
    return rounded, half_even(f32(rounded * f32(1.8))), half_even(f32(rounded * f32(1.2))), complete_coins


def level_prices(settings, level):
    """Every price the level screen charges on `level` (a hydrated level), by hint name, as
    LevelStateController::PrepareAnswer sets them; the variant prices only on variant levels."""
    prices = {"complete": settings["solveTaskCost"], "pixelate": settings["pixelateCost"],
              "plank": settings["plankCost"], "erasure": settings["erasureCost"]}
    prices["one_letter"], prices["excess"] = letter_hint_prices(settings["solveTaskCost"], level["rightAnswer"])
    if is_variant_level(level):
        stake = settings["firstBet"] if settings["useBets"] else 0
        one, two, chance, _ = variant_hint_prices(settings, level["reward"], stake)
        prices.update(one_option=one, two_options=two, chance=chance)
        if stake:
            prices["bet"] = stake
    return prices


# A hint in a picture mode opens about a third of the picture: one of the three pixelate steps;
# four paid stretches of erasure film (the game charges once per 100 pen areas uncovered, and the
# shipped pen covers a 512-pixel picture in about 13); a third of the 5 x 5 planks.
ERASURE_STRETCHES = 4
PLANK_SHOTS = 8


def model_hint(level):
    """(hint, how many) a model player buys on `level`: the picture mode's own action where the
    level has one, else the first button of the hints panel (one letter, or one wrong answer away)."""
    mode = level["gameType"]
    if mode == PIXEL:
        return "pixelate", 1
    if mode == ERASURE:
        return "erasure", ERASURE_STRETCHES
    if mode == PLANKS:
        return "plank", PLANK_SHOTS
    return ("one_option" if is_variant_level(level) else "one_letter"), 1


def model_hint_price(settings, level):
    hint, count = model_hint(level)
    return level_prices(settings, level)[hint] * count


def level_payment(settings, level):
    """(stake paid before play, coins paid at the end) of a level answered right:
    completeLvlCoins as LevelStateController::PrepareAnswer and ChoseAnAnswerManager set it."""
    if is_variant_level(level) and settings["useBets"]:
        stake = settings["firstBet"]
        return stake, variant_hint_prices(settings, level["reward"], stake)[3]
    return 0, level["reward"]


# ---- the category tree (CategoryState) ----

def new_record(folder):
    """SaveManager::GetDirectoryState for a category the save does not hold."""
    return {"directoryName": folder, "currentLevel": 1, "isNewRecord": True}


def hydrate_categories(content, settings, saves):
    """CategoryState::HydrateCategories."""
    hydrated = []
    authored = sorted(content["tasksData"], key=lambda c: c["sortingIndex"])
    for i, source in enumerate(authored):
        category = dict(source)
        category["sortingIndex"] = i + 1
        category["savedData"] = saves.get(category["folderName"]) or new_record(category["folderName"])
        levels = []
        for j, authored_level in enumerate(sorted(source["Levels"], key=lambda l: l["index"])):
            level = dict(authored_level)
            level["index"] = j + 1
            level["reward"] = level["reward"] or settings["defaultWinReward"]
            if not category["useMixedTypes"]:
                level["gameType"] = category["gameType"]
            level["isComplete"] = level["index"] < category["savedData"]["currentLevel"]
            levels.append(level)
        category["Levels"] = levels
        category["isComplete"] = all(level["isComplete"] for level in levels)
        hydrated.append(category)
    return hydrated


def lock(nodes, should_lock, at_start, at_least, played):
    """CategoryState::GetCategoriesWithLockingState and, for topics, LockSubCategories: sets
    isUnlocked on `nodes` (in sortingIndex order)."""
    if not should_lock:
        for node in nodes:
            node["isUnlocked"] = True
        return
    for node in nodes:
        node["isUnlocked"] = node["sortingIndex"] <= at_start or played(node)
    available = sum(1 for node in nodes if node["isUnlocked"] and not node["isComplete"])
    locked = [node for node in nodes if not node["isUnlocked"]]
    if available >= at_least or not locked:
        return
    for node in locked[:at_least - available]:
        node["isUnlocked"] = True


def unlocked_first(nodes):
    return sorted(nodes, key=lambda node: not node["isUnlocked"])


def category_tree(content, settings, saves):
    """CategoryState::Compute: the tree as the category panel shows it, a list of topics (each
    with "categories") or, without topics, of categories."""
    hydrated = hydrate_categories(content, settings, saves)
    category_played = lambda c: not c["savedData"]["isNewRecord"]
    if not settings["enableSubcategories"]:
        lock(hydrated, settings["enableLevelLocking"], settings["unlockedAtStart"],
             settings["mustBeAvailableAtLeast"], category_played)
        return hydrated
    topics = []
    for k, source in enumerate(sorted(content["subCategories"], key=lambda s: s["sortingIndex"])):
        topic = dict(source)
        topic["sortingIndex"] = k + 1
        members = []
        for name in source["subcategories"]:
            found = next((c for c in hydrated if c["folderName"] == name), None)
            if found:
                members.append(dict(found))
        members.sort(key=lambda c: c["sortingIndex"])
        for m, member in enumerate(members):
            member["sortingIndex"] = m + 1
        lock(members, settings["enableLevelLocking"], settings["unlockedAtStart"],
             settings["mustBeAvailableAtLeast"], category_played)
        topic["isComplete"] = all(c["isComplete"] for c in members)
        topic["isUnlocked"] = not settings["enableSubcategoryLocking"]
        topic["categories"] = unlocked_first(members)
        topics.append(topic)
    if settings["enableSubcategoryLocking"]:
        lock(topics, True, settings["unlockedSubCategoriesAtStart"],
             settings["subCategoriesMustBeAvailableAtLeast"],
             lambda t: any(category_played(c) for c in t["categories"]))
    return unlocked_first(topics)


def open_categories(tree):
    """The unlocked categories a player can reach, in the panel's order, with the topic each is
    in ("" without topics)."""
    for node in tree:
        if "categories" not in node:
            if node["isUnlocked"]:
                yield "", node
        elif node["isUnlocked"]:
            for category in node["categories"]:
                if category["isUnlocked"]:
                    yield node["name"], category


def open_nodes(tree):
    """Names of every unlocked card a player can see: topics and the categories inside them."""
    names = {"topic " + node["name"] for node in tree if "categories" in node and node["isUnlocked"]}
    names.update("category " + category["folderName"] for _, category in open_categories(tree))
    return names


def play_order(content, settings, count):
    """The first `count` levels a player meets who always plays the first unfinished category the
    panel offers, with the cards that open as it goes: ([(topic, category, level)], [(solved, name)])."""
    saves, order = {}, []
    tree = category_tree(content, settings, saves)
    seen = open_nodes(tree)
    openings = [(0, name) for name in sorted(seen)]
    while len(order) < count:
        choice = next(((topic, c) for topic, c in open_categories(tree) if not c["isComplete"]), None)
        if choice is None:
            break
        topic, category = choice
        level = next(level for level in category["Levels"] if not level["isComplete"])
        order.append((topic, category, level))
        # LevelStateController::SetNewGameState: the record moves on and is held in the save.
        saves[category["folderName"]] = {"directoryName": category["folderName"],
                                         "currentLevel": level["index"] + 1, "isNewRecord": False}
        tree = category_tree(content, settings, saves)
        now = open_nodes(tree)
        openings += [(len(order), name) for name in sorted(now - seen)]
        seen = now
    return order, openings


def coin_curve(settings, order, every):
    """A player's balance after each level (index 0: before the first) and the first level at
    which it could not pay for the hint it wanted (None when it never had to go without)."""
    balance = settings["startCoins"]
    curve, short_at = [balance], None
    for number, (_, _, level) in enumerate(order, start=1):
        stake, paid = level_payment(settings, level)
        # Utils::EnoughCoinsForHint: a price above the balance is refused.
        if stake:
            balance -= stake if balance >= stake else 0
        if every and (number - 1) % every == 0:
            price = model_hint_price(settings, level)
            if balance >= price:
                balance -= price
            elif short_at is None:
                short_at = number
        # GameController::EarnCoins at LevelStateController::SetNewGameState.
        balance += paid
        curve.append(balance)
    return curve, short_at


def load_pack(details=DETAILS):
    settings = json.loads((details / "settings" / "Game.json").read_text(encoding="utf-8"))
    content = json.loads((details / "localizations" / "english.json").read_text(encoding="utf-8"))
    return settings, content


def category_name(content, folder):
    return next(c["localizedName"] for c in content["tasksData"] if c["folderName"] == folder)


def node_title(content, name):
    kind, key = name.split(" ", 1)
    if kind == "topic":
        return "topic " + next(s["localizedTitle"] for s in content["subCategories"] if s["name"] == key)
    return category_name(content, key)


def goals(settings, order, curves, openings):
    """The economy's goals, as (goal, met) pairs."""
    never, third, every = (curves[name] for name, _ in PLAYERS)
    start = settings["startCoins"]
    # Variant hints cost less than the level pays, so a buyer's coins only fall on the other levels.
    falls_from = next((number for number, (_, _, level) in enumerate(order, start=1)
                       if model_hint_price(settings, level) > level_payment(settings, level)[1]),
                      None)
    opened_at = sorted({solved for solved, name in openings if name.startswith("category ")})
    gaps = [b - a for a, b in zip(opened_at, opened_at[1:])]
    longest = max(len(c["Levels"]) for _, c, _ in order)
    return [
        (f"the pack has {LEVELS} levels to play", len(order) == LEVELS),
        ("a player who never buys ends with at least twice the coins it started with",
         never[0][-1] >= 2 * start),
        ("a player who buys every third level can always pay", third[1] is None),
        ("...and ends with at most half of what the non-buyer has",
         third[0][-1] <= never[0][-1] / 2),
        ("...and never falls below a tenth of its starting coins after its first 20 levels",
         min(third[0][20:]) >= start / 10 or start == 0),
        ("a player who buys every level runs short within 25 levels of its coins starting to fall",
         every[1] is not None and falls_from is not None and every[1] - falls_from <= 25),
        ("at least two categories are open at the start",
         sum(1 for solved, name in openings if solved == 0 and name.startswith("category ")) >= 2),
        (f"a new category opens after every finished category, at most {longest} levels apart",
         bool(gaps) and max(gaps) <= longest
         and opened_at[-1] + longest >= len(order)),
    ]


def report(settings, content):
    order, openings = play_order(content, settings, LEVELS)
    curves = {name: coin_curve(settings, order, every) for name, every in PLAYERS}
    lines = ["Settings: " + ", ".join(f"{key} {settings[key]}" for key in [
        "startCoins", "defaultWinReward", "solveTaskCost", "pixelateCost", "erasureCost", "plankCost",
        "coinsAdReward", "useBets", "unlockedAtStart", "mustBeAvailableAtLeast",
        "unlockedSubCategoriesAtStart", "subCategoriesMustBeAvailableAtLeast"])]
    lines.append("")
    lines.append("| solved | category | " + " | ".join(name for name, _ in PLAYERS) + " |")
    lines.append("|---:|---|" + "---:|" * len(PLAYERS))
    for solved in range(0, len(order) + 1, 10):
        where = category_name(content, order[solved - 1][1]["folderName"]) if solved else "start"
        lines.append(f"| {solved} | {where} | " +
                     " | ".join(str(curves[name][0][solved]) for name, _ in PLAYERS) + " |")
    lines.append("| first short of coins at level | | " +
                 " | ".join(str(curves[name][1] or "never") for name, _ in PLAYERS) + " |")
    lines.append("")
    lines.append("Opens at solved levels: " + "; ".join(
        f"{solved}: {node_title(content, name)}" for solved, name in openings))
    results = goals(settings, order, curves, openings)
    return lines, results


def prices_json(settings, content):
    """Every level's prices and payment in the panel's order of categories, and the unlocked
    cards after each of the first LEVELS levels, for the game to check against."""
    order, _ = play_order(content, settings, LEVELS)
    levels = []
    for category in hydrate_categories(content, settings, {}):
        for level in category["Levels"]:
            stake, paid = level_payment(settings, level)
            levels.append({"folder": category["folderName"], "index": level["index"], "gameType": level["gameType"],
                           "reward": paid, "stake": stake, "prices": level_prices(settings, level),
                           "hint": model_hint(level)[0]})
    saves, steps = {}, []
    for _, category, level in order:
        saves[category["folderName"]] = {"directoryName": category["folderName"],
                                         "currentLevel": level["index"] + 1, "isNewRecord": False}
        steps.append({"folder": category["folderName"], "currentLevel": level["index"] + 1,
                      "open": sorted(open_nodes(category_tree(content, settings, saves)))})
    return {"levels": levels, "play": steps}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a goal is missed")
    parser.add_argument("--prices", action="store_true", help="print every level's prices as JSON")
    parser.add_argument("--details", type=Path, default=DETAILS, help="the pack's details folder")
    args = parser.parse_args()
    settings, content = load_pack(args.details)
    if args.prices:
        print(json.dumps(prices_json(settings, content), ensure_ascii=False))
        return 0
    lines, results = report(settings, content)
    print("\n".join(lines))
    print()
    for goal, met in results:
        print(("ok      " if met else "MISSED  ") + goal)
    return 1 if args.check and not all(met for _, met in results) else 0


if __name__ == "__main__":
    sys.exit(main())
