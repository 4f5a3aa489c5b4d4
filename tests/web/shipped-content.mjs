// The categories of the shipped content as the menu names them: the tests find what to play there
// instead of naming texts that the content may change.

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { StepFailure, root } from './test-run.mjs';

const resources = path.join(root, 'assets/Resources/details');
let loaded = null;

function shipped() {
  if (!loaded) {
    const read = (file) => JSON.parse(readFileSync(path.join(resources, file), 'utf8'));
    loaded = { content: read('localizations/english.json'), settings: read('settings/Game.json') };
  }
  return loaded;
}

// { folder, group (its menu name), category (its menu name), levels (the content's) }.
function described(group, category) {
  return { folder: category.folderName, group: group.localizedTitle, category: category.localizedName,
           levels: category.Levels };
}

export function categoryOf(folder) {
  const { content } = shipped();
  const category = content.tasksData.find((c) => c.folderName === folder);
  const group = content.subCategories.find((g) => g.subcategories.includes(folder));
  if (!category || !group) throw new StepFailure(`the shipped content has no category "${folder}"`);
  return described(group, category);
}

// The first category of an open subcategory whose next level (the first one) is a plain picture
// answered with letters: its screen has the top row, the picture card and the board.
export function firstLetterCategory() {
  const { content, settings } = shipped();
  let groups = [...content.subCategories].sort((a, b) => a.sortingIndex - b.sortingIndex);
  if (settings.enableSubcategoryLocking) groups = groups.slice(0, settings.unlockedSubCategoriesAtStart);
  for (const group of groups) {
    for (const folder of group.subcategories) {
      const category = content.tasksData.find((c) => c.folderName === folder);
      const first = category && category.Levels[0];
      if (first && first.gameType === 0 && !first.noImage && first.wrongAnswers.length <= 2) {
        return described(group, category);
      }
    }
  }
  throw new StepFailure('the shipped content has no open category that starts with a plain letter level');
}

// A progress record of `folder` at its first level: a category whose progress the save holds counts as
// played, and the locking keeps it open wherever it stands.
export function recordOpening(folder) {
  return { directoryName: categoryOf(folder).folder, currentLevel: 1 };
}
