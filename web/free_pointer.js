// The free pointer on the canvas: the mouse, pens and fingers act where they are. A tap, or a
// stroke of a pen or a finger, is the left button where it lands; a finger held still for a
// moment, or a tap with two fingers, is the right button.
import { BUTTON_UP, isRunning, push } from './events.js';
import { currentPlace, isFreePointer, pressAt, sendPlace } from './mouse.js';
import { startSound } from './speaker.js';

const canvas = document.getElementById('screen');

const LONG_PRESS_MS = 500;
const STROKE_DISTANCE = 10;  // CSS pixels a finger moves before its touch is a stroke
const STROKE_STEP_MS = 4;  // how often a stroke looks whether its next place may go
const fingers = new Map();  // pointerId -> where it came down
let touch = null;  // the touch under way: { state, x, y, timer, held }

function screenPixel(event) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * 320 / Math.max(box.width, 1));
  const y = Math.floor((event.clientY - box.top) * 200 / Math.max(box.height, 1));
  return { x: Math.min(Math.max(x, 0), 319), y: Math.min(Math.max(y, 0), 199) };
}

// The Move key beside the screen: while it is on, a finger moves the editor's pointer from where
// it is, without a button, by as far as the finger goes (a drag), and a tap is the left button
// where the pointer is, a long press the right. So what follows motion (the workshop's EDIT box,
// MERGE's floating sprite) can be placed exactly, with no jump to where the finger lands.
const moveKey = document.getElementById('move');
let moving = false;
function setMoving(on) {
  moving = on;
  moveKey.classList.toggle('held', on);
  moveKey.setAttribute('aria-pressed', String(on));
}
moveKey.addEventListener('pointerdown', (event) => event.preventDefault());
moveKey.addEventListener('click', () => setMoving(!moving));

// The pointer's place after the finger moved from where it landed: as far, kept to the screen.
function movedPlace(event) {
  const box = canvas.getBoundingClientRect();
  const across = (event.clientX - touch.clientX) * 320 / Math.max(box.width, 1);
  const down = (event.clientY - touch.clientY) * 200 / Math.max(box.height, 1);
  const x = touch.from.x + Math.round(across), y = touch.from.y + Math.round(down);
  return { x: Math.min(Math.max(x, 0), 319), y: Math.min(Math.max(y, 0), 199) };
}

// A finger: nothing is pressed until it is clear what the touch is. Until then its places are
// kept, so that a stroke, once it is one, goes the whole way from where the finger landed.
function fingerDown(event, place) {
  fingers.set(event.pointerId, place);
  if (fingers.size === 2 && touch && touch.state === 'waiting') {
    // A second finger before the first has done anything: a right click where the first is.
    clearTimeout(touch.timer);
    pressAt(touch.place, 2);
    push(BUTTON_UP, 2);
    touch.state = 'done';
    return;
  }
  if (fingers.size > 1) return;
  const from = moving && currentPlace();
  if (from) {
    place = from;
  } else {
    sendPlace(place);
  }
  touch = { state: 'waiting', place, path: [], clientX: event.clientX, clientY: event.clientY,
    from: from || null };
  touch.timer = setTimeout(() => {
    if (!touch || touch.state !== 'waiting') return;
    touch.state = 'right';
    pressAt(touch.place, 2);
  }, LONG_PRESS_MS);
}

function fingerMove(event, place) {
  if (!touch || fingers.size !== 1 || !fingers.has(event.pointerId)) return;
  if (touch.state === 'waiting') {
    touch.path.push(place);
    const distance = Math.hypot(event.clientX - touch.clientX, event.clientY - touch.clientY);
    if (distance < STROKE_DISTANCE) return;
    clearTimeout(touch.timer);
    if (touch.from) {
      touch.state = 'moving';
      const moved = movedPlace(event);
      later(() => sendPlace(moved));
      return;
    }
    // A stroke: the left button goes down where the finger landed, and the places it passed
    // meanwhile follow one by one, each a moment after the other, so the editor sees them all.
    touch.state = 'stroke';
    pressAt(touch.place, 0);
    stepSent();
    for (const passed of touch.path) later(() => sendPlace(passed));
    return;
  }
  if (touch.state === 'stroke') later(() => sendPlace(place));
  if (touch.state === 'moving') {
    const moved = movedPlace(event);
    later(() => sendPlace(moved));
  }
}

function fingerUp(event, cancelled) {
  if (!fingers.delete(event.pointerId) || !touch) return;
  if (fingers.size > 0) return;
  clearTimeout(touch.timer);
  if (touch.state === 'waiting' && !cancelled) {
    pressAt(touch.place, 0);  // a tap
    push(BUTTON_UP, 0);
  } else if (touch.state === 'stroke') {
    later(() => push(BUTTON_UP, 0));
  } else if (touch.state === 'right') {
    push(BUTTON_UP, 2);
  }
  touch = null;
}

// What a stroke sends after its press, in order, each once the editor has seen the one before:
// it has taken it, and its machine time has gone on past the moment it was due. Places that
// reached it within one millisecond would be one place to it.
const strokeSteps = [];
let stepWaiting = false, stepTakenAt = -Infinity;
function later(step) {
  strokeSteps.push(step);
  if (strokeSteps.length === 1) setTimeout(nextStrokeStep, STROKE_STEP_MS);
}
function stepSent() {
  stepWaiting = true;
}
function lastStepSeen() {
  if (!isRunning()) return true;
  const now = Module._quilbo_web_machine_ms();
  if (stepWaiting) {
    if (Module._quilbo_web_input_taken() !== 1) return false;
    stepWaiting = false;
    stepTakenAt = now;
  }
  return now >= stepTakenAt + 1;
}
function nextStrokeStep() {
  if (lastStepSeen()) {
    strokeSteps.shift()();
    stepSent();
  }
  if (strokeSteps.length > 0) setTimeout(nextStrokeStep, STROKE_STEP_MS);
}

// Touch and pens always act where they are; the mouse does only while the pointer is free.
function takesPointer(event) {
  return isRunning() &&
    (event.pointerType === 'touch' || event.pointerType === 'pen' || isFreePointer());
}

canvas.addEventListener('pointerdown', (event) => {
  if (!takesPointer(event)) return;
  event.preventDefault();  // no mouse events after it, no text selection
  canvas.focus();
  startSound();
  canvas.setPointerCapture(event.pointerId);  // a stroke may leave the canvas and come back
  const place = screenPixel(event);
  if (event.pointerType === 'touch') {
    fingerDown(event, place);
  } else if (event.button === 0 || event.button === 1 || event.button === 2) {
    pressAt(place, event.button);  // a pen's tip is 0, its barrel button 2
  }
});
canvas.addEventListener('pointermove', (event) => {
  if (!takesPointer(event)) return;
  const place = screenPixel(event);
  if (event.pointerType === 'touch') fingerMove(event, place);
  else sendPlace(place);  // a hovering pen moves the pointer too
});
canvas.addEventListener('pointerup', (event) => {
  if (!takesPointer(event)) return;
  if (event.pointerType === 'touch') fingerUp(event, false);
  else if (event.button === 0 || event.button === 1 || event.button === 2) push(BUTTON_UP, event.button);
});
canvas.addEventListener('pointercancel', (event) => {
  if (event.pointerType === 'touch') {
    fingerUp(event, true);
  } else if (isRunning() && event.buttons === 0) {
    push(BUTTON_UP, 0);
  }
});
