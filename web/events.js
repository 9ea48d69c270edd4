// The page's events on their way to the program: a queue of four numbers each, which the host
// takes at its input polls, and the numbers of the keys it knows.

// The event kinds the host knows (hosts/web/page_events.h).
export const MOVE = 1, BUTTON_DOWN = 2, BUTTON_UP = 3, KEY_DOWN = 4, KEY_UP = 5, CAPTURE = 6,
  FOCUS_LOST = 7, PLACE = 8, POINTER_MODE = 9;

let running = false;
export const isRunning = () => running;
export function setRunning(on) {
  running = on;
}

const queue = [];
let wake = null;

export function push(kind, a, b, c) {
  if (!running) return;
  queue.push(kind, a | 0, b | 0, c | 0);
  if (wake) wake();
}

// Moves up to `capacity` events into the program's memory; returns how many.
export function takeEvents(heap, index, capacity) {
  const count = Math.min(capacity, queue.length / 4);
  for (let i = 0; i < count * 4; i++) heap[index + i] = queue[i];
  queue.splice(0, count * 4);
  return count;
}

// Resolves with 1 as soon as there is an event, or with 0 after `ms`.
export function waitForEvents(ms) {
  if (queue.length > 0) return Promise.resolve(1);
  return new Promise((resolve) => {
    const timer = setTimeout(() => {
      wake = null;
      resolve(0);
    }, ms);
    wake = () => {
      clearTimeout(timer);
      wake = null;
      resolve(1);
    };
  });
}

// The physical keys by number, so that a held key's release finds it.
const physicalKeys = new Map();
export function physicalKey(code) {
  if (!physicalKeys.has(code)) physicalKeys.set(code, physicalKeys.size + 1);
  return physicalKeys.get(code);
}
export const knownPhysicalKey = (code) => physicalKeys.has(code);

// The keys the host names (hosts/web/web_keys.h), by their place in its list.
let namedKeys = new Map();
export function setNamedKeys(list) {
  namedKeys = new Map(list.split(' ').map((name, index) => [name, index]));
}
export const namedKey = (name) => namedKeys.has(name) ? namedKeys.get(name) : -1;
