// The lasting store: the program's working directory kept in the browser's IndexedDB, and the
// files list beside the screen that shows it.
import { tell } from './notice.js';

const fileList = document.getElementById('files');
let storeDirectory = '';
export const storeFolder = () => storeDirectory;

let storing = Promise.resolve(true);

export function syncStore(populate) {
  const FS = Module.FS;
  const run = () => new Promise((resolve) => FS.syncfs(populate, (error) => resolve(!error)));
  storing = storing.then(run, run);
  return storing;
}

export function storedNames() {
  if (!storeDirectory) return [];
  return Module.FS.readdir(storeDirectory)
    .filter((name) => Module.FS.isFile(Module.FS.stat(storeDirectory + '/' + name).mode))
    .filter(fitsDosName)
    .sort((a, b) => a.toUpperCase() < b.toUpperCase() ? -1 : 1);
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

// One page at a time keeps the store: two would each write back their own view of it and
// delete what the other saved. A second page works on a copy that lasts as long as it does.
function takeStoreLock() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request('quilbo-store', { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      return lock ? new Promise(() => {}) : undefined;  // held while the page lives
    });
  });
}

let lasting = false;

export async function openStore(directory) {
  const FS = Module.FS;
  storeDirectory = directory;
  try { FS.mkdir(directory); } catch (error) { /* already there */ }
  const own = await takeStoreLock();
  try {
    FS.mount(FS.filesystems.IDBFS, {}, directory);
    lasting = (await syncStore(true)) && own;
  } catch (error) {
    lasting = false;
  }
  const marker = directory + '/.started';
  if (!FS.analyzePath(marker).exists) {
    // The first visit starts with the example files.
    for (const name of FS.readdir('/examples')) {
      const path = '/examples/' + name;
      if (FS.isFile(FS.stat(path).mode)) FS.writeFile(directory + '/' + name, FS.readFile(path));
    }
    FS.writeFile(marker, '');
    if (lasting) lasting = await syncStore(false);
  }
  if (!own) {
    tell('The editor is open in another tab, which keeps the files: ' +
      'what is saved here is lost when this page closes (Download keeps it).');
  } else if (!lasting) {
    tell('This browser does not keep the files: saves are lost when the page closes.');
  }
  refreshFileList();
  return lasting ? 1 : 0;
}

export async function storeFiles() {
  const stored = !lasting || await syncStore(false);
  refreshFileList();
  if (!stored) tell('The browser could not keep the last save.');
  return stored ? 1 : 0;
}

export function fitsDosName(name) {
  // Called straight, not through ccall, which waits for the program while it is suspended.
  const size = name.length * 4 + 1;
  const text = Module._malloc(size);
  Module.stringToUTF8(name, text, size);
  const fits = Module._quilbo_web_fits_name(text) === 1;
  Module._free(text);
  return fits;
}

export const isLasting = () => lasting;
