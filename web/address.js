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

// What each value must be, as the program reads it from its command line, where a bad one would
// stop it before it starts: refused here instead, and the program starts with its default.
const VALUE_FITS = {
  '--mouse': (value) => value === 'free' || value === 'capture',
  '--mouse-speed': (value) => /^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(value) &&
    Number(value) >= 2.2250738585072014e-308 && Number.isFinite(Number(value)),
  '--scale': (value) => /^\d+$/.test(value) && Number(value) >= 1 && Number(value) <= 10,
  '--lang': (value) => LANGUAGE_VALUES.has(value),
};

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
    const equals = argument.indexOf('=');
    const name = equals >= 0 ? argument.slice(0, equals) : argument;
    if (/[\u0000-\u001f\u007f]/.test(argument)) {
      refused.push(argument);  // a control character would cut the argument short or bend it
    } else if (PROGRAM_ARGUMENTS.has(argument)) {
      (program.length > 0 ? refused : program).push(argument);
    } else if (PAGE_LANGUAGES.has(argument)) {
      if (language) refused.push(language);
      language = argument;
    } else if (ADDRESS_FLAGS.has(argument)) {
      taken.push(argument);
    } else if (ADDRESS_VALUES.has(name)) {
      // "--name=value", or "--name" and the next part as its value unless that is an option too.
      let value = null;
      if (equals >= 0) value = argument.slice(equals + 1);
      else if (i + 1 < given.length && !given[i + 1].startsWith('--')) value = given[++i];
      if (value !== null && !/[\u0000-\u001f\u007f]/.test(value) && VALUE_FITS[name](value)) {
        taken.push(`${name}=${value}`);
      } else {
        refused.push(value === null ? name : `${name}=${value}`);
      }
    } else if (argument !== '') {
      refused.push(argument);
    }
  }
  // One language: --lang over the page's own word (the program itself takes --lang over /0),
  // and the page's word over /0.
  const lang = taken.some((argument) => argument.startsWith('--lang='));
  if (lang && language) refused.push(language);
  if (program.length > 0 && !lang && language && language !== 'en') refused.push(program.pop());
  return { taken: [...taken, ...program], refused, language: lang ? '' : language };
}

// How a refused part is named beside the screen: control characters as the address writes them,
// and a long one cut short, with its length.
export function shownRefused(part) {
  const escaped = part.replace(/[\u0000-\u001f\u007f]/g,
    (c) => `%${c.charCodeAt(0).toString(16).padStart(2, '0').toUpperCase()}`);
  return escaped.length <= 60 ? escaped : `${escaped.slice(0, 40)}… (${escaped.length} characters)`;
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

