// What a link's address may ask of the page: the language among the rest, as --lang, the page's
// own words or /0, and nothing that is not one of them.
import assert from 'node:assert/strict';
import { addressArguments, withLanguage } from '../../web/address.js';

const cases = [
  // address, browser languages, the program's arguments, what is named as not taken
  ['', ['es-ES'], [], []],
  ['', ['de-DE'], ['/0'], []],
  ['--lang=es', ['en-GB'], ['--lang=es'], []],
  ['--lang&en&--scale=2', ['es'], ['--lang=en', '--scale=2'], []],
  ['--lang=es&/0', ['en'], ['--lang=es', '/0'], []],
  ['--lang=fr', ['es'], [], ['--lang=fr']],
  ['--lang', ['es'], [], ['--lang']],
  ['en', ['es'], ['/0'], []],
  ['--record=x.txt', ['es'], [], ['--record=x.txt']],
  // values the program would stop on, an option joined to the next, a cut argument
  ['--mouse&--record=MINE.spr', ['en'], ['/0'], ['--mouse', '--record=MINE.spr']],
  ['--scale=0&--mouse=bogus&--mouse-speed=NaN&--mouse-speed=-1&--mouse-speed=1e999', ['en'], ['/0'],
    ['--scale=0', '--mouse=bogus', '--mouse-speed=NaN', '--mouse-speed=-1', '--mouse-speed=1e999']],
  ['--mouse&capture&--scale=10&--mouse-speed=.5', ['en'], ['--mouse=capture', '--scale=10', '--mouse-speed=.5', '/0'], []],
  ['es&%2F0', ['en'], [], ['/0']],
  ['--lang=e%00n', ['en'], ['/0'], ['--lang=e\u0000n']],
];
for (const [search, languages, program, refused] of cases) {
  const address = addressArguments(search);
  assert.deepEqual(withLanguage(address, languages), program, search);
  assert.deepEqual(address.refused, refused, search);
}
console.log('PASS');
