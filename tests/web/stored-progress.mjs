// What the page keeps in the browser's IndexedDB (its copy of the persistent folder), and its own
// bookkeeping of that copy.

import { StepFailure } from './test-run.mjs';
import { waitUntil } from './game-page.mjs';

// The page's storage bookkeeping: its state, whether a copy to IndexedDB is failing, and whether one
// is under way.
export async function storageState(page) {
  return page.evaluate(() => {
    const storage = typeof Module === 'object' && Module.glimpseStorage;
    return storage ? { state: storage.state, failing: storage.failing, copying: storage.copying } : null;
  });
}

// A file of the persistent folder as IndexedDB holds it: { time (of its last change), bytes }, or null.
export async function storedFile(page, name) {
  const entry = await page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persistent/glimpse/' + name);
      read.onerror = () => reject(read.error);
      read.onsuccess = () => {
        db.close();
        const found = read.result;
        resolve(found && found.contents ? { time: Number(found.timestamp), bytes: Array.from(found.contents) } : null);
      };
    };
  }), name);
  return entry && { time: entry.time, bytes: Buffer.from(entry.bytes) };
}

// The save as IndexedDB holds it (the hexadecimal text of its JSON), or null.
export async function storedSave(page) {
  const file = await storedFile(page, 'saves.json');
  if (!file) return null;
  const text = file.bytes.toString('utf8').trim();
  return JSON.parse(text.startsWith('{') ? text : Buffer.from(text, 'hex').toString('utf8'));
}

export function storedRecord(save, folder) {
  return save && save.levelsInfo.find((record) => record.directoryName === folder);
}

// Waits until IndexedDB holds a save for which `test` holds; fails with what it holds then.
export async function waitForStoredSave(page, description, test) {
  let save = null;
  try {
    return await waitUntil(page, description, async () => {
      save = await storedSave(page);
      return save && test(save) && save;
    });
  } catch (error) {
    if (!(error instanceof StepFailure)) throw error;
    throw new StepFailure(`${error.message}: IndexedDB holds ${JSON.stringify(save)}`);
  }
}

// Waits until IndexedDB holds a copy of `name` written after the one it held at `before` (a storedFile).
export async function waitForNewCopy(page, name, before, description) {
  return waitUntil(page, description, async () => {
    const file = await storedFile(page, name);
    return file && (!before || file.time > before.time) && file;
  });
}

// Puts `save` (the record the game reads from saves.json) into IndexedDB before the game first starts,
// as the page's storage would have kept it: from a page of the same origin that runs no game, so
// nothing else writes there meanwhile.
export async function seedSave(page, origin, save) {
  await page.goto(new URL('glimpse.js', origin).href);
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent', 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const write = db.transaction('FILE_DATA', 'readwrite');
      const store = write.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, '/persistent/glimpse');
      store.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text) }, '/persistent/glimpse/saves.json');
      write.oncomplete = () => {
        db.close();
        resolve();
      };
      write.onerror = () => reject(write.error);
    };
  }), JSON.stringify(save));
}
