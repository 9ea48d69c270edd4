// The page's two ways with the mouse: the free pointer (the editor's pointer is where the mouse,
// a pen or a finger is; the page's default) and the mouse held with pointer lock, or with a
// hidden cursor where the browser gives no lock. Ctrl+F10 and the checkbox switch between them.
import { BUTTON_DOWN, BUTTON_UP, CAPTURE, MOVE, PLACE, POINTER_MODE, isRunning, push }
  from './events.js';
import { tell } from './notice.js';
import { startSound } from './speaker.js';

const canvas = document.getElementById('screen');
const hint = document.getElementById('hint');
const captureMouse = document.getElementById('capture-mouse');

let freePointer = true;
export const isFreePointer = () => freePointer;

let captured = false;
let hiddenCursor = false;  // no pointer lock to be had: the cursor is hidden over the canvas
let lockLostAt = -1e9;

function setCaptured(on) {
  if (on === captured) return;
  captured = on;
  canvas.classList.toggle('captured', on);
  showMouseHint();
  push(CAPTURE, on ? 1 : 0);
}

function showMouseHint() {
  if (freePointer) {
    hint.textContent = 'The editor\'s pointer is where the mouse, pen or finger is; ' +
      'a long press or a two-finger tap is the right button.';
  } else {
    hint.textContent = captured
      ? 'The editor has the mouse. Esc releases it.'
      : 'Click the screen to capture the mouse; Esc releases it, and Esc again goes to the editor.';
  }
}

// Whether an Esc pressed now reaches the editor rather than letting go of the mouse.
export function escapeGoesToEditor() {
  return document.pointerLockElement !== canvas && !(hiddenCursor && captured) &&
    performance.now() - lockLostAt >= 300;
}

// The hidden cursor lets go of the mouse (an Esc, the page losing the focus); a real lock is
// let go by the browser itself.
export function releaseHiddenCursor() {
  if (hiddenCursor && captured) setCaptured(false);
}

// When the program has ended: the page holds the mouse no longer.
export function letMouseGo() {
  if (document.pointerLockElement) document.exitPointerLock();
  setCaptured(false);
  hint.textContent = '';
}

let lockWorked = false;
let lockPromises = false;  // the browser answers a lock request with a promise, not an event
let unadjusted = true;     // ask for the mouse's own motion, without the desktop's acceleration

function lockPointer() {
  let request;
  try {
    request = canvas.requestPointerLock(unadjusted ? { unadjustedMovement: true } : undefined);
  } catch (error) {
    request = undefined;
  }
  if (!request || typeof request.then !== 'function') return;
  lockPromises = true;
  request.catch((error) => {
    if (unadjusted && error && error.name === 'NotSupportedError') {
      unadjusted = false;  // this system cannot: the ordinary lock, then
      lockPointer();
      return;
    }
    lockRefused();
  });
}

function lockRefused() {
  if (lockWorked) {
    // Browsers refuse the lock for a moment after the user let it go.
    tell('Click the screen again to give the editor the mouse.');
    return;
  }
  // Some browsers never give the lock (an embedded page, say): the cursor is hidden over the
  // canvas instead, and its motion there moves the editor's pointer.
  hiddenCursor = true;
  tell('The mouse moves the editor\'s pointer while it is over the screen.');
  setCaptured(true);
}

document.addEventListener('pointerlockchange', () => {
  const locked = document.pointerLockElement === canvas;
  if (locked) lockWorked = true;
  if (!locked && captured) lockLostAt = performance.now();
  setCaptured(locked);
});
document.addEventListener('pointerlockerror', () => {
  if (!lockPromises) lockRefused();
});

canvas.addEventListener('mousedown', (event) => {
  event.preventDefault();
  if (!isRunning() || freePointer) return;
  canvas.focus();
  startSound();
  const wasCaptured = captured;
  push(BUTTON_DOWN, event.button);  // the program does not see the click that takes the mouse
  if (wasCaptured) return;
  if (hiddenCursor) setCaptured(true);
  else lockPointer();
});
document.addEventListener('mouseup', (event) => {
  if (!freePointer) push(BUTTON_UP, event.button);
});
document.addEventListener('mousemove', (event) => {
  if (!captured || freePointer) return;
  if (hiddenCursor && event.target !== canvas) return;
  push(MOVE, event.movementX, event.movementY);
});
canvas.addEventListener('mouseleave', () => {
  if (hiddenCursor && captured) setCaptured(false);
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// ---- the free pointer's places

let lastPlace = null;

// Where the page last put the editor's pointer, or null before it put it anywhere.
export const currentPlace = () => lastPlace;

export function sendPlace(place) {
  if (lastPlace && lastPlace.x === place.x && lastPlace.y === place.y) return;
  lastPlace = place;
  push(PLACE, place.x, place.y);
}

// A press at a place, which acts whether or not the page holds the mouse.
export function pressAt(place, button) {
  sendPlace(place);
  push(BUTTON_DOWN, button, 1);
}

export function setFreePointer(on) {
  if (on === freePointer) return;
  freePointer = on;
  if (captureMouse) captureMouse.checked = !on;
  lastPlace = null;
  canvas.classList.toggle('free', on);
  if (on) {
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    setCaptured(false);
  }
  push(POINTER_MODE, on ? 1 : 0);
  showMouseHint();
}

// The host says which pointer the page starts with (--mouse free or capture).
export function startPointerMode(free) {
  freePointer = !free;
  setFreePointer(!!free);
}

if (captureMouse) {
  captureMouse.addEventListener('change', () => {
    captureMouse.blur();
    setFreePointer(!captureMouse.checked);
  });
}
