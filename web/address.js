// The options a link may give the page: what the address asks for, what of it the page takes,
// and the program's language from the address or the browser.

// Anyone can make a link, so the address may only ask for what writes nothing: the language
// and how the mouse or the window behaves. Anything else (--record, which writes a file into
// the store, above all) is left out and named beside the screen. A harness that scripts the
// page, and so runs in it already, may add options through window.quilboHostOptions.
const ADDRESS_FLAGS = new Set(['--fullscreen']);
const ADDRESS_VALUES = new Set(['--mouse', '--mouse-speed', '--scale', '--lang']);
const PROGRAM_ARGUMENTS = new Set(['/0']);
const PAGE_LANGUAGES = new Set(['es', 'en']);  // the page's own words: Spanish, English
const LANGUAGE_VALUES = new Set(['es', 'en']);  // what --lang takes, as on the command line

export function addressArguments(search) {
  const given = search ? search.split('&').map((part) => {
    try {
      return decodeURIComponent(part);
    } catch (error) {
      return part;
    }
  }) : [];
  const taken = [], program = [], refused = [];
  let language = '';
  for (let i = 0; i < given.length; i++) {
    const argument = given[i];
    const name = argument.split('=')[0];
    if (PROGRAM_ARGUMENTS.has(argument)) {
      program.push(argument);
    } else if (PAGE_LANGUAGES.has(argument)) {
      language = argument;
    } else if (ADDRESS_FLAGS.has(argument)) {
      taken.push(argument);
    } else if (name === '--lang' && !LANGUAGE_VALUES.has(argument.split('=')[1] ?? given[i + 1])) {
      refused.push(argument);
    } else if (ADDRESS_VALUES.has(name) && argument.includes('=')) {
      taken.push(argument);
    } else if (ADDRESS_VALUES.has(argument) && i + 1 < given.length) {
      taken.push(`${argument}=${given[++i]}`);
    } else if (argument !== '') {
      refused.push(argument);
    }
  }
  return { taken: [...taken, ...program.slice(0, 1)], refused, language };
}

// The program's one argument of its own says its language ('/0' for English, as on the command
// line). Where the address does not say ('/0', the page's 'es' or 'en', or --lang, which the
// program itself takes over everything else), the browser's language decides: Spanish for
// Spanish, English for any other.
export function withLanguage(address, languages) {
  if (address.taken.some((argument) => argument.startsWith('--lang='))) return address.taken;
  const spanishBrowser = /^es\b/i.test(languages.find(Boolean) || '');
  const english = address.language ? address.language === 'en'
    : address.taken.includes('/0') || !spanishBrowser;
  const options = address.taken.filter((argument) => argument !== '/0');
  return english ? [...options, '/0'] : options;
}

