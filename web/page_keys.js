// The keys and the middle button beside the screen, for hands without a keyboard or a mouse, and
// the system keyboard for names, through a hidden text field.
import { BUTTON_DOWN, BUTTON_UP, KEY_DOWN, KEY_UP, isRunning, namedKey, physicalKey, push }
  from './events.js';
import { startSound } from './speaker.js';

const keys = document.getElementById('keys');

// Held like real keys: pressed while the finger is down, so that the arrows repeat.
function pageControl(button) {
  let press = null;
  const release = () => {
    if (!press) return;
    press();
    press = null;
    button.classList.remove('held');
  };
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();  // the focus stays where it was, and no click follows
    if (!isRunning() || press) return;
    startSound();
    button.setPointerCapture(event.pointerId);
    button.classList.add('held');
    if (button.dataset.button) {
      const number = Number(button.dataset.button);
      push(BUTTON_DOWN, number, 1);
      press = () => push(BUTTON_UP, number);
      return;
    }
    const name = button.dataset.key || button.dataset.char;
    const physical = physicalKey('page ' + name);
    const named = namedKey(name);
    push(KEY_DOWN, physical, named, button.dataset.char ? name.charCodeAt(0) : 0);
    press = () => push(KEY_UP, physical);
    // Enter and Esc end a name: the system keyboard goes away, and the next tap is the screen's.
    if ((name === 'Enter' || name === 'Escape') && document.activeElement === typing) {
      typing.blur();
      document.getElementById('screen').focus({ preventScroll: true });
    }
  });
  button.addEventListener('pointerup', release);
  button.addEventListener('pointercancel', release);
  button.addEventListener('lostpointercapture', release);
  button.addEventListener('contextmenu', (event) => event.preventDefault());
}
for (const button of keys.querySelectorAll('[data-key], [data-char], [data-button]')) {
  pageControl(button);
}

// The system keyboard, for names: a hidden text field takes the focus, and what is typed into
// it goes to the program as keys. The field keeps a few blanks before the caret so that a
// Backspace always has something to rub out, and it is set back after each change.
const typing = document.getElementById('typing');
const TYPING_REST = '    ';
let typed = TYPING_REST;

function typeKey(name, character) {
  const physical = physicalKey('typed ' + name);
  push(KEY_DOWN, physical, namedKey(name), character);
  push(KEY_UP, physical);
}

function resetTyping() {
  typing.value = typed = TYPING_REST;
  typing.setSelectionRange(typed.length, typed.length);
}

document.getElementById('keyboard').addEventListener('click', () => {
  startSound();
  resetTyping();
  typing.focus({ preventScroll: true });
});
typing.addEventListener('input', (event) => {
  // Whatever the keyboard did (a letter, a word it corrected, a Backspace) is the change from
  // what the field held before.
  const now = typing.value;
  let same = 0;
  while (same < typed.length && same < now.length && typed[same] === now[same]) same++;
  for (let i = same; i < typed.length; i++) typeKey('Backspace', 0);
  for (const character of now.slice(same)) {
    const code = character.charCodeAt(0);
    if (code >= 32 && code <= 126) typeKey(character, code);
  }
  typed = now;
  if (!event.isComposing) resetTyping();
});
typing.addEventListener('compositionend', resetTyping);
typing.addEventListener('keydown', (event) => {
  // Keys that change nothing in the field reach the program as they are; Enter and Esc also
  // put the system keyboard away.
  if (!['Enter', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Tab']
    .includes(event.key)) return;
  event.preventDefault();
  typeKey(event.key, 0);
  if (event.key === 'Enter' || event.key === 'Escape') {
    typing.blur();
    document.getElementById('screen').focus({ preventScroll: true });
  }
});
