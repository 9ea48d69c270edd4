// The messages beside the screen: what the page has to say, and what it would not take from the
// address, which stays under every message.

const notice = document.getElementById('notice');
let refusedNote = '';

export function tell(text, good) {
  notice.textContent = refusedNote && text !== refusedNote ? `${text}\n${refusedNote}` : text;
  notice.className = good ? 'good' : '';
}

export function setRefusedNote(text) {
  refusedNote = text;
  tell(text);
}
