// The keyboard: keys typed on the page go to the program as the window's do; Ctrl+F10 switches
// the pointer, and the undo keys are the editor's.
import { FOCUS_LOST, KEY_DOWN, KEY_UP, knownPhysicalKey, namedKey, physicalKey, push }
  from './events.js';
import { escapeGoesToEditor, isFreePointer, releaseHiddenCursor, setFreePointer } from './mouse.js';
import { startSound } from './speaker.js';

function isFormControl(target) {
  return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
    target instanceof HTMLTextAreaElement;
}

window.addEventListener('keydown', (event) => {
  // Keys with Ctrl, Alt or the system key are the browser's; AltGr types characters.
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if (isFormControl(event.target)) return;
  if (event.ctrlKey && event.key === 'F10') {
    // As in the window: between the free pointer and the mouse held with pointer lock.
    event.preventDefault();
    if (!event.repeat) setFreePointer(!isFreePointer());
    return;
  }
  if (event.ctrlKey && !event.altKey && !event.metaKey && !altGraph) {
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the editor's undo and redo; other Ctrl keys stay
    // the browser's.
    const combination = 'ctrl+' + (event.shiftKey ? 'shift+' : '') + event.key.toLowerCase();
    if (namedKey(combination) < 0) return;
    event.preventDefault();
    if (!event.repeat) {
      push(KEY_DOWN, physicalKey(event.code || event.key), namedKey(combination), 0);
    }
    return;
  }
  if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return;
  startSound();
  if (event.key === 'Escape' && !escapeGoesToEditor()) {
    // The Esc that lets the mouse go is the browser's (some browsers pass it on as well, just
    // before or after they let go); the next one is the editor's.
    event.preventDefault();
    releaseHiddenCursor();
    return;
  }
  const named = namedKey(event.key);
  const character = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
  if (named < 0 && !(character >= 32 && character <= 126)) return;
  event.preventDefault();
  if (event.repeat) return;  // the program's own repeat rate applies
  push(KEY_DOWN, physicalKey(event.code || event.key), named, character);
});
window.addEventListener('keyup', (event) => {
  if (knownPhysicalKey(event.code || event.key)) push(KEY_UP, physicalKey(event.code || event.key));
});
window.addEventListener('blur', () => {
  releaseHiddenCursor();
  push(FOCUS_LOST);
});
