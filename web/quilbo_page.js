// The web page's half of the editor's host. The program calls in through Module.quilboPage; what
// the page sees goes out to it as a queue of events (events.js). The page's parts are modules of
// their own: the mouse, the free pointer, the keyboard, the keys beside the screen, the speaker,
// the lasting store, files to and from the user's disk, and the layout.
import { addressArguments, shownRefused, withLanguage } from './address.js';
import { heldClipboard, readClipboard, writeClipboardPicture } from './clipboard.js';
import { isRunning, setNamedKeys, setRunning, takeEvents, waitForEvents } from './events.js';
import { escapeGoesToEditor, letMouseGo, startPointerMode } from './mouse.js';
import { setRefusedNote, tell } from './notice.js';
import { openStore, storeFiles, tabFolderNumber } from './store.js';
import { tone, toneCount } from './speaker.js';
import './free_pointer.js';
import './keyboard.js';
import './page_keys.js';
import { timelapseWritten } from './disk_files.js';
import './layout.js';
import './installed_app.js';

const canvas = document.getElementById('screen');
const overlay = document.getElementById('overlay');
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(320, 200);

// ---- what the host calls

const yields = [];
const channel = new MessageChannel();
channel.port1.onmessage = () => yields.shift()();

const page = {
  wait: waitForEvents,
  sleep(ms) {
    // A turn for the browser without the delay a timer would add.
    if (ms <= 0) {
      return new Promise((resolve) => {
        yields.push(resolve);
        channel.port2.postMessage(0);
      });
    }
    return new Promise((resolve) => setTimeout(resolve, ms));
  },
  takeEvents,
  present(rgba) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    page.presents++;
  },
  presents: 0,
  get tones() {
    return toneCount();
  },
  tone,
  textMode(on) {
    if (on) context.fillRect(0, 0, 320, 200);
  },
  openStore,
  storeFiles,
  tabFolderNumber,
  pointerMode: startPointerMode,
  escapeGoesToEditor,
  running: isRunning,
  timelapseWritten,
  readClipboard,
  heldClipboard,
  writeClipboardPicture,
};

// ---- the program

// A page that cannot start says so, with a way to try again, rather than wait for ever: a file of
// the program that does not come, or that does not fit the others, or no progress for a minute.
const failed = document.getElementById('failed');
let started = false;
let startWatch = null;
function cannotStart(reason) {
  if (started || !failed.hidden) return;
  clearTimeout(startWatch);
  overlay.textContent = '';
  failed.querySelector('p').textContent = `The editor could not start: ${reason}\n` +
    'Reload to try again.';
  console.warn(`The editor could not start: ${reason}`);
  failed.hidden = false;
}
function watchStart() {
  clearTimeout(startWatch);
  startWatch = setTimeout(() => cannotStart('its files stopped coming.'), 60000);
}
failed.querySelector('button').addEventListener('click', () => location.reload());
const NOT_ALL_CAME = 'a file of it did not come, or does not fit the others.';
window.addEventListener('error', () => cannotStart(NOT_ALL_CAME));

// What the program wrote on its standard output: shown if it ends with an error.
const printed = [];
const address = addressArguments(location.search.slice(1));
if (address.refused.length > 0) {
  setRefusedNote(`Not taken from the address: ${address.refused.map(shownRefused).join(' ')} ` +
    '(a link may only give /0, es, en, --lang, --mouse, --mouse-speed, --scale and --fullscreen).');
}
const harness = Array.isArray(window.quilboHostOptions) ? window.quilboHostOptions.map(String) : [];
window.Module = {
  canvas,
  quilboPage: page,
  // Host options come before the program's own argument.
  arguments: [...harness, ...withLanguage(address, navigator.languages || [navigator.language])],
  print: (text) => {
    console.log(text);
    printed.push(text);
  },
  printErr: (text) => {
    console.warn(text);
    // What the loader says before the program runs is for the console; a start that fails says
    // so in words of its own.
    if (isRunning()) tell(text.replace(/^quilbo: /, ''));
  },
  setStatus: watchStart,
  monitorRunDependencies: watchStart,
  onAbort: () => cannotStart(NOT_ALL_CAME),
  onRuntimeInitialized() {
    started = true;
    clearTimeout(startWatch);
    setNamedKeys(Module.UTF8ToString(Module._quilbo_web_key_names()));
    setRunning(true);
    overlay.textContent = '';
  },
  quilboEnded(code) {
    setRunning(false);
    letMouseGo();
    overlay.textContent = code === 0
      ? 'The editor has ended. Reload the page to start it again.'
      : `${printed.slice(-2).join('\n')}\nThe editor stopped (exit code ${code}). ` +
        'Reload the page to start it again.';
  },
};

// The program itself, once the page is ready for it.
const program = document.createElement('script');
program.src = 'quilbo.js';
program.onerror = () => cannotStart(NOT_ALL_CAME);
watchStart();
document.body.appendChild(program);
