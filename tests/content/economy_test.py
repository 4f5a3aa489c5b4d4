"""The shipped pack's economy meets its goals, and the goals catch an economy that misses them."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "tools" / "content"))
import economy  # noqa: E402


def missed(settings, content):
    _, results = economy.report(settings, content)
    return [goal for goal, met in results if not met]


class EconomyGoalsTest(unittest.TestCase):
    def setUp(self):
        self.settings, self.content = economy.load_pack()

    def test_the_shipped_pack_meets_every_goal(self):
        self.assertEqual(missed(self.settings, self.content), [])

    def test_goals_catch_a_broken_economy(self):
        cases = [
            # Coins that never matter: plenty at the start, rich pay, cheap hints.
            ({"startCoins": 1000, "defaultWinReward": 60, "pixelateCost": 20, "erasureCost": 10,
              "plankCost": 20, "solveTaskCost": 200}, "buys every level runs short"),
            # Hints nobody can keep paying for.
            ({"pixelateCost": 200, "erasureCost": 60, "plankCost": 30}, "every third level can always pay"),
            # A topic opens only when two whole topics are finished.
            ({"subCategoriesMustBeAvailableAtLeast": 1, "unlockedAtStart": 4, "mustBeAvailableAtLeast": 2},
             "opens after every finished category"),
        ]
        for changes, goal in cases:
            with self.subTest(goal=goal):
                settings = dict(self.settings, **changes)
                self.assertTrue(any(goal in text for text in missed(settings, self.content)),
                                missed(settings, self.content))


if __name__ == "__main__":
    unittest.main()
