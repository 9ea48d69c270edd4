// Files between the user's disk and the store: Open files and files dropped on the page come in,
// Download and Download all go out.
import { text } from './page_texts.js';
import { tell } from './notice.js';
import {
  fitsDosName, isLasting, storeFiles, storeFolder, storedHistoryNames, storedNames,
} from './store.js';
import { zipArchive } from './zip.js';

const MAX_FILE_BYTES = 1 << 20;  // far more than any file the program reads
const KINDS = ['spr', 'pal', 'ani', 'pcx'];
const fileList = document.getElementById('files');

async function takeFiles(files) {
  if (!storeFolder()) return;
  const FS = Module.FS;
  const report = [];
  let took = 0;
  for (const file of files) {
    const dot = file.name.lastIndexOf('.');
    const kind = dot >= 0 ? file.name.slice(dot + 1).toLowerCase() : '';
    if (!KINDS.includes(kind)) {
      report.push(`${file.name}: not a .spr, .pal, .ani or .pcx file.`);
      continue;
    }
    if (!fitsDosName(file.name)) {
      report.push(`${file.name}: the editor cannot use this name; ` +
        'rename it to at most 8 letters or digits before the dot.');
      continue;
    }
    if (file.size > MAX_FILE_BYTES) {
      report.push(`${file.name}: too large for the editor.`);
      continue;
    }
    // Names match without regard to case, so a file of the same name in other letters is
    // the same file.
    const same = storedNames().filter((name) => name.toUpperCase() === file.name.toUpperCase());
    if (same.length > 0 && !window.confirm(`Replace ${same[0]} with the file from your disk?`)) {
      continue;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    for (const name of same) FS.unlink(storeFolder() + '/' + name);
    FS.writeFile(storeFolder() + '/' + file.name, bytes);
    took++;
  }
  if (took > 0) {
    const stored = (await storeFiles()) === 1 && isLasting();
    if (!stored) report.push(text('pageOnly'));
    report.unshift(took === 1 ? text('oneAdded') : text('added', took));
  }
  tell(report.join('\n'), report.length === 1 && took > 0);
}

const picker = document.getElementById('picker');
document.getElementById('open').addEventListener('click', (event) => {
  event.currentTarget.blur();
  picker.click();
});
picker.addEventListener('change', () => {
  takeFiles(Array.from(picker.files));
  picker.value = '';
});
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', (event) => {
  if (!event.relatedTarget) document.body.classList.remove('dragging');
});
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (event.dataTransfer && event.dataTransfer.files.length) {
    takeFiles(Array.from(event.dataTransfer.files));
  }
});

function offer(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

document.getElementById('download').addEventListener('click', (event) => {
  event.currentTarget.blur();
  const name = fileList.value;
  if (!name) {
    tell(text('chooseFirst'));
    return;
  }
  offer(name, new Blob([Module.FS.readFile(storeFolder() + '/' + name)]));
});
document.getElementById('download-all').addEventListener('click', (event) => {
  event.currentTarget.blur();
  const names = storedNames();
  if (names.length === 0) {
    tell(text('noFiles'));
    return;
  }
  names.push(...storedHistoryNames());
  const entries = names.map((name) =>
    ({ name, bytes: Module.FS.readFile(storeFolder() + '/' + name) }));
  offer('quilbo-files.zip', zipArchive(entries));
});

// The program writes the timelapse on its main screen, then names it here.
document.getElementById('timelapse').addEventListener('click', (event) => {
  event.currentTarget.blur();
  Module._quilbo_web_timelapse();
});
export function timelapseWritten(name) {
  offer(name, new Blob([Module.FS.readFile(storeFolder() + '/' + name)], { type: 'image/gif' }));
}
