// The page's own words in the editor's two languages, and the language the page starts in: the
// one it hands the program, so that the page and the editor speak alike.
import { addressArguments, withLanguage } from './address.js';

const TEXTS = {
  en: {
    hintCapture: 'Click the screen to capture the mouse; Esc releases it, and Esc again goes to the editor.',
    hintCaptured: 'The editor has the mouse. Esc releases it.',
    hintFree: 'The editor\'s pointer is where the mouse, pen or finger is; a long press or a two-finger tap is the right button.',
    loading: 'Loading…',
    reload: 'Reload',
    keysLabel: 'Keys and the middle button',
    middle: 'Middle',
    middleTitle: 'Middle mouse button',
    move: 'Move',
    moveTitle: 'While on, a finger moves the pointer from where it is: a drag moves it, a tap clicks',
    backspace: 'Backspace',
    undo: 'Undo',
    undoTitle: 'Undo (Ctrl+Z)',
    redo: 'Redo',
    redoTitle: 'Redo (Ctrl+Y)',
    left: 'Left',
    up: 'Up',
    down: 'Down',
    right: 'Right',
    keyboard: 'Keyboard',
    keyboardTitle: 'Type with the system keyboard',
    typingLabel: 'Typing for the editor',
    capture: ' Capture the mouse (pointer lock, Ctrl+F10)',
    files: 'Files',
    open: 'Open files',
    filesAbout: 'Sprites (.spr), palettes (.pal), animations (.ani) and PCX pictures; or drop them on the page.',
    filesLabel: 'Files of the working directory',
    download: 'Download',
    downloadAll: 'Download all (.zip)',
    timelapse: 'Timelapse',
    timelapseTitle: 'How the sprite was made, as an animated GIF',
    update: 'A new version of the editor is ready.',
    kept: 'Files stay in this browser between visits.',
    couldNotStart: 'The editor could not start: ',
    reloadToTry: 'Reload to try again.',
    stoppedComing: 'its files stopped coming.',
    notAllCame: 'a file of it did not come, or does not fit the others.',
    ended: 'The editor has ended. Reload the page to start it again.',
    stopped: (code) => `The editor stopped (exit code ${code}). Reload the page to start it again.`,
    refused: (parts) => `Not taken from the address: ${parts} (a link may only give /0, es, en, ` +
      '--lang, --mouse, --mouse-speed, --scale and --fullscreen).',
    lockAgain: 'Click the screen again to give the editor the mouse.',
    lockHidden: 'The mouse moves the editor\'s pointer while it is over the screen.',
    pageOnly: 'They last only as long as this page.',
    oneAdded: 'One file added.',
    added: (count) => `${count} files added.`,
    chooseFirst: 'Choose a file in the list first.',
    noFiles: 'There are no files yet.',
    notKept: 'This browser does not keep the files: saves are lost when the page closes.',
    otherTab: 'The editor is open in another tab as well. Both keep their saves in this browser, ' +
      'and each finds the other\'s saves the next time it lists the files.',
    saveLost: 'The browser could not keep the last save.',
  },
  es: {
    hintCapture: 'Haz clic en la pantalla para capturar el raton; Esc lo suelta, y otro Esc va al editor.',
    hintCaptured: 'El editor tiene el raton. Esc lo suelta.',
    hintFree: 'El puntero del editor esta donde esta el raton, el lapiz o el dedo; una pulsacion larga o un toque con dos dedos es el boton derecho.',
    loading: 'Cargando…',
    reload: 'Recargar',
    keysLabel: 'Teclas y el boton central',
    middle: 'Central',
    middleTitle: 'Boton central del raton',
    move: 'Mover',
    moveTitle: 'Activado, un dedo mueve el puntero desde donde esta: arrastrar lo mueve, un toque hace clic',
    backspace: 'Retroceso',
    undo: 'Deshacer',
    undoTitle: 'Deshacer (Ctrl+Z)',
    redo: 'Rehacer',
    redoTitle: 'Rehacer (Ctrl+Y)',
    left: 'Izquierda',
    up: 'Arriba',
    down: 'Abajo',
    right: 'Derecha',
    keyboard: 'Teclado',
    keyboardTitle: 'Escribir con el teclado del sistema',
    typingLabel: 'Escritura para el editor',
    capture: ' Capturar el raton (bloqueo del puntero, Ctrl+F10)',
    files: 'Archivos',
    open: 'Abrir archivos',
    filesAbout: 'Sprites (.spr), paletas (.pal), animaciones (.ani) e imagenes PCX; o sueltalos sobre la pagina.',
    filesLabel: 'Archivos del directorio de trabajo',
    download: 'Descargar',
    downloadAll: 'Descargar todo (.zip)',
    timelapse: 'Timelapse',
    timelapseTitle: 'Como se hizo el sprite, en un GIF animado',
    update: 'Hay una version nueva del editor.',
    kept: 'Los archivos se quedan en este navegador entre visitas.',
    couldNotStart: 'El editor no pudo arrancar: ',
    reloadToTry: 'Recarga para intentarlo de nuevo.',
    stoppedComing: 'sus archivos dejaron de llegar.',
    notAllCame: 'un archivo suyo no llego, o no encaja con los demas.',
    ended: 'El editor ha terminado. Recarga la pagina para arrancarlo de nuevo.',
    stopped: (code) => `El editor se detuvo (codigo de salida ${code}). Recarga la pagina para arrancarlo de nuevo.`,
    refused: (parts) => `No se tomo de la direccion: ${parts} (un enlace solo puede dar /0, es, en, ` +
      '--lang, --mouse, --mouse-speed, --scale y --fullscreen).',
    lockAgain: 'Haz clic otra vez en la pantalla para darle el raton al editor.',
    lockHidden: 'El raton mueve el puntero del editor mientras esta sobre la pantalla.',
    pageOnly: 'Solo duran mientras dure esta pagina.',
    oneAdded: 'Un archivo anadido.',
    added: (count) => `${count} archivos anadidos.`,
    chooseFirst: 'Elige antes un archivo de la lista.',
    noFiles: 'Todavia no hay archivos.',
    notKept: 'Este navegador no guarda los archivos: lo guardado se pierde al cerrar la pagina.',
    otherTab: 'El editor esta abierto tambien en otra pestana. Las dos guardan en este navegador, ' +
      'y cada una ve lo guardado por la otra la proxima vez que lista los archivos.',
    saveLost: 'El navegador no pudo guardar lo ultimo.',
  },
};

// The program takes --lang over /0; without either it speaks Spanish.
export function pageLanguage(programArguments) {
  const lang = programArguments.find((argument) => argument.startsWith('--lang='));
  if (lang) return lang === '--lang=en' ? 'en' : 'es';
  return programArguments.includes('/0') ? 'en' : 'es';
}

const language = pageLanguage(withLanguage(addressArguments(location.search.slice(1)),
  navigator.languages || [navigator.language]));
const table = TEXTS[language];

// One of the page's texts; a function of its values where the text has some.
export function text(key, ...values) {
  const found = table[key];
  return typeof found === 'function' ? found(...values) : found;
}

// The HTML's own texts, named by data-text (the content), data-title and data-label.
document.documentElement.lang = language;
for (const element of document.querySelectorAll('[data-text]')) {
  element.textContent = text(element.dataset.text);
}
for (const element of document.querySelectorAll('[data-title]')) {
  element.title = text(element.dataset.title);
}
for (const element of document.querySelectorAll('[data-label]')) {
  element.setAttribute('aria-label', text(element.dataset.label));
}
