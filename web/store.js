// The working folder: an in-memory folder the program works in, kept in the browser's store.
// Each tab writes to the store only what it changed itself, file by file, so that two tabs (or
// the installed app beside a tab) never write over each other's files, and takes in what the
// others saved when they say so or when it comes back into view. Each tab keeps its work in
// progress in a folder of its own, so that each brings back its own.
import { text } from './page_texts.js';
import { openDatabase, readRecords, readTimes, writeRecords } from './idb_store.js';
import { tell } from './notice.js';

const fileList = document.getElementById('files');
let storeDirectory = '';
export const storeFolder = () => storeDirectory;

let database = null;  // null: the browser keeps no files, and they last as long as the page
export const isLasting = () => database !== null;

// What this tab and the store last agreed on, path by path: the file as the tab has it (its
// node, time and size) and the time the store holds it with.
const agreed = new Map();

// A save under way: the program's hidden file until it is renamed into place. Only the whole
// file, once renamed, goes to the store.
const SAVE_UNDER_WAY = /\/\.quilbo-save-[^/]*$/;

function signature(stat) {
  return Module.FS.isDir(stat.mode) ? 'folder' : `${stat.ino}:${stat.mtime.getTime()}:${stat.size}`;
}

// Hidden things (the work in progress of each tab, the first-visit marker) are each tab's own;
// what the other tabs save is the rest, with the histories saved beside the sprites.
const SPRITE_HISTORY = /^\/\.[A-Za-z0-9_]{1,8}\.sph$/i;
function shared(path) {
  const inside = path.slice(storeDirectory.length);
  return !inside.includes('/.') || SPRITE_HISTORY.test(inside);
}

function localEntries() {
  const FS = Module.FS;
  const entries = new Map();
  const folders = [storeDirectory];
  while (folders.length > 0) {
    const folder = folders.pop();
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = `${folder}/${name}`;
      if (SAVE_UNDER_WAY.test(path)) continue;
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) folders.push(path);
      else if (!FS.isFile(stat.mode)) continue;
      entries.set(path, stat);
    }
  }
  return entries;
}

// One step on the store at a time, in the order asked.
let storing = Promise.resolve();
function inTurn(step) {
  const run = storing.then(step, step);
  storing = run.catch(() => {});
  return run;
}

const others = 'BroadcastChannel' in window ? new BroadcastChannel('quilbo-store') : null;

// Writes what this tab changed since it last agreed with the store, and nothing else; true when
// the store has it all.
async function writeOwnChanges() {
  if (!database) return true;
  const FS = Module.FS;
  const local = localEntries();
  const puts = new Map(), signatures = new Map();
  for (const [path, stat] of local) {
    const now = signature(stat);
    if (agreed.has(path) && agreed.get(path).signature === now) continue;
    const record = { timestamp: stat.mtime, mode: stat.mode };
    if (FS.isFile(stat.mode)) record.contents = FS.readFile(path);
    puts.set(path, record);
    signatures.set(path, now);
  }
  const removals = [...agreed.keys()].filter((path) => !local.has(path));
  if (puts.size === 0 && removals.length === 0) return true;
  try {
    await writeRecords(database, puts, removals);
  } catch (error) {
    return false;
  }
  for (const [path, record] of puts) {
    agreed.set(path, { signature: signatures.get(path), time: record.timestamp.getTime() });
  }
  for (const path of removals) agreed.delete(path);
  if (others && [...puts.keys(), ...removals].some(shared)) others.postMessage('saved');
  return true;
}

// Puts records from the store into the folder as they are there.
function takeRecords(records, times) {
  const FS = Module.FS;
  for (const path of [...records.keys()].sort()) {
    const record = records.get(path);
    try {
      if (FS.isDir(record.mode)) {
        FS.mkdirTree(path);
      } else if (FS.isFile(record.mode)) {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, record.contents);
        const time = new Date(record.timestamp).getTime();
        FS.utime(path, time, time);
      } else {
        continue;
      }
      agreed.set(path, { signature: signature(FS.stat(path)), time: times.get(path) });
    } catch (error) {
      console.warn(`The page could not take ${path} from the store: ${error}`);
    }
  }
}

// The whole store, as the tab starts.
async function readEverything() {
  const times = await readTimes(database);
  const paths = [...times.keys()].filter((path) => path.startsWith(storeDirectory + '/'));
  takeRecords(await readRecords(database, paths), times);
}

// Whether this tab changed the file since it last agreed with the store.
function changedHere(path) {
  const found = Module.FS.analyzePath(path);
  if (!agreed.has(path)) return found.exists;
  return !found.exists || signature(Module.FS.stat(path)) !== agreed.get(path).signature;
}

// What the other tabs saved or removed since this tab last looked; a file this tab changed
// meanwhile and has not yet written is left as it is.
async function takeOthersChanges() {
  if (!database) return;
  const FS = Module.FS;
  let times, records;
  try {
    times = await readTimes(database);
    const changed = [...times.keys()].filter((path) => path.startsWith(storeDirectory + '/') &&
      shared(path) && (!agreed.has(path) || agreed.get(path).time !== times.get(path)) &&
      !changedHere(path));
    records = await readRecords(database, changed);
  } catch (error) {
    return;
  }
  takeRecords(records, times);
  let removed = 0;
  for (const path of [...agreed.keys()].sort().reverse()) {
    if (times.has(path) || !shared(path)) continue;
    const here = changedHere(path);
    agreed.delete(path);
    const found = FS.analyzePath(path);
    if (!found.exists || here) continue;
    try {
      if (FS.isDir(found.object.mode)) FS.rmdir(path);
      else FS.unlink(path);
      removed++;
    } catch (error) { /* a folder with files of this tab's own in it stays */ }
  }
  if (records.size > 0 || removed > 0) refreshFileList();
}

if (others) others.onmessage = () => inTurn(takeOthersChanges);
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) inTurn(takeOthersChanges);
});

// The folder's own kind of file system: files in memory, and the program's syncs (every save's,
// and the work in progress's) write this tab's changes to the store.
const FOLDER = {
  mount: (mount) => Module.FS.filesystems.MEMFS.mount(mount),
  syncfs: (mount, populate, done) => {
    inTurn(populate ? takeOthersChanges : writeOwnChanges)
      .then((kept) => done(kept === false ? new Error('the browser did not keep it') : null));
  },
};

// ---- the tab's number, for a work in progress of its own

// Each open page holds one number while it lives; a page that is reloaded asks for its number
// again, and waits a moment for the page it replaces to give it up.
const TAB_NUMBERS = 32;
let tabNumber = 1;
export const tabFolderNumber = () => tabNumber;

function holdNumber(number, waitMs) {
  return new Promise((resolve) => {
    let options = { ifAvailable: true };
    if (waitMs > 0) {
      const stop = new AbortController();
      setTimeout(() => stop.abort(), waitMs);
      options = { signal: stop.signal };
    }
    navigator.locks.request(`quilbo-tab-${number}`, options, (lock) => {
      resolve(lock !== null);
      return lock ? new Promise(() => {}) : undefined;  // held while the page lives
    }).catch(() => resolve(false));
  });
}

function rememberedNumber(given) {
  try {
    if (given) sessionStorage.setItem('quilbo-tab', String(given));
    return Number(sessionStorage.getItem('quilbo-tab')) || 0;
  } catch (error) {
    return 0;  // no storage for this tab: it takes the first free number
  }
}

async function takeTabNumber() {
  if (!navigator.locks) return 1;
  const before = rememberedNumber(0);
  if (before >= 1 && before <= TAB_NUMBERS && await holdNumber(before, 2000)) return before;
  for (let number = 1; number <= TAB_NUMBERS; number++) {
    if (await holdNumber(number, 0)) {
      rememberedNumber(number);
      return number;
    }
  }
  return 1;
}

async function otherTabsOpen() {
  if (!navigator.locks || !navigator.locks.query) return false;
  try {
    const { held } = await navigator.locks.query();
    return held.some((lock) => lock.name.startsWith('quilbo-tab-') &&
      lock.name !== `quilbo-tab-${tabNumber}`);
  } catch (error) {
    return false;
  }
}

// ---- what the host and the page ask of the folder

export function storedNames() {
  if (!storeDirectory) return [];
  return Module.FS.readdir(storeDirectory)
    .filter((name) => Module.FS.isFile(Module.FS.stat(storeDirectory + '/' + name).mode))
    .filter(fitsDosName)
    .sort((a, b) => a.toUpperCase() < b.toUpperCase() ? -1 : 1);
}

// The histories the editor keeps beside its sprites (.NAME.sph): never listed, yet the user's
// work, so they go with Download all.
export function storedHistoryNames() {
  if (!storeDirectory) return [];
  return Module.FS.readdir(storeDirectory)
    .filter((name) => /^\.[A-Za-z0-9_]{1,8}\.sph$/i.test(name))
    .filter((name) => Module.FS.isFile(Module.FS.stat(storeDirectory + '/' + name).mode))
    .sort();
}

export function refreshFileList() {
  const chosen = fileList.value;
  fileList.textContent = '';
  for (const name of storedNames()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    fileList.appendChild(option);
  }
  if (chosen) fileList.value = chosen;
}

export async function openStore(directory) {
  const FS = Module.FS;
  storeDirectory = directory;
  try { FS.mkdir(directory); } catch (error) { /* already there */ }
  FS.mount(FOLDER, {}, directory);
  tabNumber = await takeTabNumber();
  try {
    database = await openDatabase(directory);
    await readEverything();
  } catch (error) {
    database = null;
  }
  const marker = directory + '/.started';
  if (!FS.analyzePath(marker).exists) {
    // The first visit starts with the example files.
    for (const name of FS.readdir('/examples')) {
      const path = '/examples/' + name;
      if (FS.isFile(FS.stat(path).mode)) FS.writeFile(directory + '/' + name, FS.readFile(path));
    }
    FS.writeFile(marker, '');
    if (!(await inTurn(writeOwnChanges))) database = null;
  }
  if (!database) {
    tell(text('notKept'));
  } else if (await otherTabsOpen()) {
    tell(text('otherTab'));
  }
  refreshFileList();
  return database ? 1 : 0;
}

// Writes what changed to the store; 0 when the browser did not keep it.
export async function storeFiles() {
  const stored = await inTurn(writeOwnChanges);
  refreshFileList();
  if (!stored) tell(text('saveLost'));
  return stored ? 1 : 0;
}

export function fitsDosName(name) {
  // Called straight, not through ccall, which waits for the program while it is suspended.
  const size = name.length * 4 + 1;
  const buffer = Module._malloc(size);
  Module.stringToUTF8(name, buffer, size);
  const fits = Module._quilbo_web_fits_name(buffer) === 1;
  Module._free(buffer);
  return fits;
}
