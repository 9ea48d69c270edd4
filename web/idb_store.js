// The browser's IndexedDB as the store behind the working folder: one record a file or folder,
// keyed by its path, with its time, mode and bytes. The layout is the one earlier builds of the
// page wrote (a database named after the folder, a store of records with a time index), so that
// the files kept by them are still found and they can still read the files kept now.

const VERSION = 21;
const RECORDS = 'FILE_DATA';
const BY_TIME = 'timestamp';

// Resolves with the open database, or rejects when the browser keeps none.
export function openDatabase(name) {
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = indexedDB.open(name, VERSION);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => {
      const database = request.result;
      const records = database.objectStoreNames.contains(RECORDS)
        ? request.transaction.objectStore(RECORDS) : database.createObjectStore(RECORDS);
      if (!records.indexNames.contains(BY_TIME)) {
        records.createIndex(BY_TIME, BY_TIME, { unique: false });
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('the store is being upgraded elsewhere'));
  });
}

function finished(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error || new Error('the store took nothing'));
  });
}

// Every record's path and time (in milliseconds), without the bytes.
export async function readTimes(database) {
  const transaction = database.transaction(RECORDS, 'readonly');
  const times = new Map();
  transaction.objectStore(RECORDS).index(BY_TIME).openKeyCursor().onsuccess = (event) => {
    const cursor = event.target.result;
    if (!cursor) return;
    times.set(String(cursor.primaryKey), new Date(cursor.key).getTime());
    cursor.continue();
  };
  await finished(transaction);
  return times;
}

// The records of the given paths (those still there), in one read.
export async function readRecords(database, paths) {
  const transaction = database.transaction(RECORDS, 'readonly');
  const records = transaction.objectStore(RECORDS);
  const found = new Map();
  for (const path of paths) {
    records.get(path).onsuccess = (event) => {
      if (event.target.result) found.set(path, event.target.result);
    };
  }
  await finished(transaction);
  return found;
}

// Writes and removes records in one transaction: all of it is kept, or none.
// `puts` maps a path to { timestamp: Date, mode, contents? }.
export async function writeRecords(database, puts, removals) {
  const transaction = database.transaction(RECORDS, 'readwrite');
  const records = transaction.objectStore(RECORDS);
  for (const [path, record] of puts) records.put(record, path);
  for (const path of removals) records.delete(path);
  await finished(transaction);
}
