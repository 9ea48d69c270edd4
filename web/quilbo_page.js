// The web page's half of the editor's host: the canvas, the mouse, the keyboard, the speaker, the
// lasting file store and the file buttons. The program calls in through Module.quilboPage; what
// the page sees goes out to it as a queue of events, four numbers each.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const hint = document.getElementById('hint');
  const notice = document.getElementById('notice');
  const fileList = document.getElementById('files');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(320, 200);

  // The event kinds the host knows (hosts/web/page_events.h).
  const MOVE = 1, BUTTON_DOWN = 2, BUTTON_UP = 3, KEY_DOWN = 4, KEY_UP = 5, CAPTURE = 6,
    FOCUS_LOST = 7, PLACE = 8, POINTER_MODE = 9;
  const MAX_FILE_BYTES = 1 << 20;  // far more than any file the program reads
  const KINDS = ['spr', 'pal', 'ani', 'pcx'];

  let storeDirectory = '';
  let running = false;

  // ---- messages beside the canvas

  // What the address asked for and the page would not take; it stays under every message.
  let refusedNote = '';

  function tell(text, good) {
    notice.textContent = refusedNote && text !== refusedNote ? `${text}\n${refusedNote}` : text;
    notice.className = good ? 'good' : '';
  }

  // ---- options from the page's address

  // Anyone can make a link, so the address may only ask for what writes nothing: the language
  // and how the mouse or the window behaves. Anything else (--record, which writes a file into
  // the store, above all) is left out and named beside the screen. A harness that scripts the
  // page, and so runs in it already, may add options through window.quilboHostOptions.
  const ADDRESS_FLAGS = new Set(['--fullscreen']);
  const ADDRESS_VALUES = new Set(['--mouse', '--mouse-speed', '--scale']);
  const PROGRAM_ARGUMENTS = new Set(['/0']);

  function addressArguments(search) {
    const given = search ? search.split('&').map((part) => {
      try {
        return decodeURIComponent(part);
      } catch (error) {
        return part;
      }
    }) : [];
    const taken = [], program = [], refused = [];
    for (let i = 0; i < given.length; i++) {
      const argument = given[i];
      const name = argument.split('=')[0];
      if (PROGRAM_ARGUMENTS.has(argument)) {
        program.push(argument);
      } else if (ADDRESS_FLAGS.has(argument)) {
        taken.push(argument);
      } else if (ADDRESS_VALUES.has(name) && argument.includes('=')) {
        taken.push(argument);
      } else if (ADDRESS_VALUES.has(argument) && i + 1 < given.length) {
        taken.push(`${argument}=${given[++i]}`);
      } else if (argument !== '') {
        refused.push(argument);
      }
    }
    return { taken: [...taken, ...program.slice(0, 1)], refused };
  }

  // ---- events on their way to the program

  const queue = [];
  let wake = null;

  function push(kind, a, b, c) {
    if (!running) return;
    queue.push(kind, a | 0, b | 0, c | 0);
    if (wake) wake();
  }

  // The physical keys by number, so that a held key's release finds it.
  const physicalKeys = new Map();
  function physicalKey(code) {
    if (!physicalKeys.has(code)) physicalKeys.set(code, physicalKeys.size + 1);
    return physicalKeys.get(code);
  }
  let namedKeys = new Map();

  // ---- the mouse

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
  function escapeGoesToEditor() {
    return document.pointerLockElement !== canvas && !(hiddenCursor && captured) &&
      performance.now() - lockLostAt >= 300;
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
    if (!running || freePointer) return;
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

  // ---- the free pointer: the mouse, pens and fingers where they are on the canvas

  // Without pointer lock (the page's default) the editor's pointer goes where the mouse, a pen or
  // a finger is. A tap, or a stroke of a pen or a finger, is the left button where it lands; a
  // finger held still for a moment, or a tap with two fingers, is the right button.
  const LONG_PRESS_MS = 500;
  const STROKE_DISTANCE = 10;  // CSS pixels a finger moves before its touch is a stroke
  const STROKE_STEP_MS = 4;  // how often a stroke looks whether its next place may go
  const captureMouse = document.getElementById('capture-mouse');
  let freePointer = true;
  let lastPlace = null;
  const fingers = new Map();  // pointerId -> where it came down
  let touch = null;  // the touch under way: { state, x, y, timer, held }

  function screenPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * 320 / Math.max(box.width, 1));
    const y = Math.floor((event.clientY - box.top) * 200 / Math.max(box.height, 1));
    return { x: Math.min(Math.max(x, 0), 319), y: Math.min(Math.max(y, 0), 199) };
  }

  function sendPlace(place) {
    if (lastPlace && lastPlace.x === place.x && lastPlace.y === place.y) return;
    lastPlace = place;
    push(PLACE, place.x, place.y);
  }

  // A press at a place, which acts whether or not the page holds the mouse.
  function pressAt(place, button) {
    sendPlace(place);
    push(BUTTON_DOWN, button, 1);
  }

  function setFreePointer(on) {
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
    sendPlace(place);
    touch = { state: 'waiting', place, path: [], clientX: event.clientX, clientY: event.clientY };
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
      // A stroke: the left button goes down where the finger landed, and the places it passed
      // meanwhile follow one by one, each a moment after the other, so the editor sees them all.
      clearTimeout(touch.timer);
      touch.state = 'stroke';
      pressAt(touch.place, 0);
      stepSent();
      for (const passed of touch.path) later(() => sendPlace(passed));
      return;
    }
    if (touch.state === 'stroke') later(() => sendPlace(place));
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
    if (!running) return true;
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
    return running && (event.pointerType === 'touch' || event.pointerType === 'pen' || freePointer);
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
    } else if (running && event.buttons === 0) {
      push(BUTTON_UP, 0);
    }
  });
  if (captureMouse) {
    captureMouse.addEventListener('change', () => {
      captureMouse.blur();
      setFreePointer(!captureMouse.checked);
    });
  }

  // ---- the keyboard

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
      if (!event.repeat) setFreePointer(!freePointer);
      return;
    }
    if (event.ctrlKey && !event.altKey && !event.metaKey && !altGraph) {
      // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the editor's undo and redo; other Ctrl keys stay
      // the browser's.
      const combination = 'ctrl+' + (event.shiftKey ? 'shift+' : '') + event.key.toLowerCase();
      if (!namedKeys.has(combination)) return;
      event.preventDefault();
      if (!event.repeat) {
        push(KEY_DOWN, physicalKey(event.code || event.key), namedKeys.get(combination), 0);
      }
      return;
    }
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return;
    startSound();
    if (event.key === 'Escape' && !escapeGoesToEditor()) {
      // The Esc that lets the mouse go is the browser's (some browsers pass it on as well, just
      // before or after they let go); the next one is the editor's.
      event.preventDefault();
      if (hiddenCursor && captured) setCaptured(false);
      return;
    }
    const named = namedKeys.has(event.key) ? namedKeys.get(event.key) : -1;
    const character = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
    if (named < 0 && !(character >= 32 && character <= 126)) return;
    event.preventDefault();
    if (event.repeat) return;  // the program's own repeat rate applies
    push(KEY_DOWN, physicalKey(event.code || event.key), named, character);
  });
  window.addEventListener('keyup', (event) => {
    if (physicalKeys.has(event.code || event.key)) push(KEY_UP, physicalKey(event.code || event.key));
  });
  window.addEventListener('blur', () => {
    if (hiddenCursor) setCaptured(false);
    push(FOCUS_LOST);
  });

  // ---- the speaker: a square wave, its changes placed by their machine time

  let audio = null, oscillator = null, gain = null;
  let anchored = false, anchorMachineMs = 0, anchorAudio = 0;
  const LEAD = 0.05, LEVEL = 0.08, RAMP = 0.002;

  function startSound() {
    // Browsers let a page make sound only after the user did something on it.
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    audio = new AudioContextClass();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  }

  function tone(machineMs, hz) {
    if (!audio || audio.state !== 'running') return;
    page.tones++;
    const now = audio.currentTime;
    let at = anchorAudio + (machineMs - anchorMachineMs) / 1000;
    if (!anchored || at < now || at > now + LEAD + 0.1) {
      anchored = true;
      anchorMachineMs = machineMs;
      anchorAudio = at = now + LEAD;
    }
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, at);
    gain.gain.setTargetAtTime(hz > 0 ? LEVEL : 0, at, RAMP);
  }

  // ---- the lasting store (the browser's IndexedDB under the program's directory)

  let storing = Promise.resolve(true);

  function syncStore(populate) {
    const FS = Module.FS;
    const run = () => new Promise((resolve) => FS.syncfs(populate, (error) => resolve(!error)));
    storing = storing.then(run, run);
    return storing;
  }

  function storedNames() {
    if (!storeDirectory) return [];
    return Module.FS.readdir(storeDirectory)
      .filter((name) => Module.FS.isFile(Module.FS.stat(storeDirectory + '/' + name).mode))
      .filter(fitsDosName)
      .sort((a, b) => a.toUpperCase() < b.toUpperCase() ? -1 : 1);
  }

  function refreshFileList() {
    const chosen = fileList.value;
    fileList.textContent = '';
    for (const name of storedNames()) {
      const option = document.createElement('option');
      option.value = option.textContent = name;
      fileList.appendChild(option);
    }
    if (chosen) fileList.value = chosen;
  }

  // One page at a time keeps the store: two would each write back their own view of it and
  // delete what the other saved. A second page works on a copy that lasts as long as it does.
  function takeStoreLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('quilbo-store', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;  // held while the page lives
      });
    });
  }

  let lasting = false;

  async function openStore(directory) {
    const FS = Module.FS;
    storeDirectory = directory;
    try { FS.mkdir(directory); } catch (error) { /* already there */ }
    const own = await takeStoreLock();
    try {
      FS.mount(FS.filesystems.IDBFS, {}, directory);
      lasting = (await syncStore(true)) && own;
    } catch (error) {
      lasting = false;
    }
    const marker = directory + '/.started';
    if (!FS.analyzePath(marker).exists) {
      // The first visit starts with the example files.
      for (const name of FS.readdir('/examples')) {
        const path = '/examples/' + name;
        if (FS.isFile(FS.stat(path).mode)) FS.writeFile(directory + '/' + name, FS.readFile(path));
      }
      FS.writeFile(marker, '');
      if (lasting) lasting = await syncStore(false);
    }
    if (!own) {
      tell('The editor is open in another tab, which keeps the files: ' +
        'what is saved here is lost when this page closes (Download keeps it).');
    } else if (!lasting) {
      tell('This browser does not keep the files: saves are lost when the page closes.');
    }
    refreshFileList();
    return lasting ? 1 : 0;
  }

  async function storeFiles() {
    const stored = !lasting || await syncStore(false);
    refreshFileList();
    if (!stored) tell('The browser could not keep the last save.');
    return stored ? 1 : 0;
  }

  function fitsDosName(name) {
    // Called straight, not through ccall, which waits for the program while it is suspended.
    const size = name.length * 4 + 1;
    const text = Module._malloc(size);
    Module.stringToUTF8(name, text, size);
    const fits = Module._quilbo_web_fits_name(text) === 1;
    Module._free(text);
    return fits;
  }

  // ---- files from the user's disk

  async function takeFiles(files) {
    if (!storeDirectory) return;
    const FS = Module.FS;
    const report = [];
    let took = 0;
    for (const file of files) {
      const dot = file.name.lastIndexOf('.');
      const kind = dot >= 0 ? file.name.slice(dot + 1).toLowerCase() : '';
      if (!KINDS.includes(kind)) {
        report.push(`${file.name}: not a .spr, .pal, .ani or .pcx file.`);
        continue;
      }
      if (!fitsDosName(file.name)) {
        report.push(`${file.name}: the editor cannot use this name; ` +
          'rename it to at most 8 letters or digits before the dot.');
        continue;
      }
      if (file.size > MAX_FILE_BYTES) {
        report.push(`${file.name}: too large for the editor.`);
        continue;
      }
      // Names match without regard to case, so a file of the same name in other letters is
      // the same file.
      const same = storedNames().filter((name) => name.toUpperCase() === file.name.toUpperCase());
      if (same.length > 0 && !window.confirm(`Replace ${same[0]} with the file from your disk?`)) {
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      for (const name of same) FS.unlink(storeDirectory + '/' + name);
      FS.writeFile(storeDirectory + '/' + file.name, bytes);
      took++;
    }
    if (took > 0) {
      const stored = lasting && await syncStore(false);
      refreshFileList();
      if (!stored) report.push('They last only as long as this page.');
      report.unshift(took === 1 ? 'One file added.' : `${took} files added.`);
    }
    tell(report.join('\n'), report.length === 1 && took > 0);
  }

  const picker = document.getElementById('picker');
  document.getElementById('open').addEventListener('click', (event) => {
    event.currentTarget.blur();
    picker.click();
  });
  picker.addEventListener('change', () => {
    takeFiles(Array.from(picker.files));
    picker.value = '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length) {
      takeFiles(Array.from(event.dataTransfer.files));
    }
  });

  // ---- files to the user's disk

  function offer(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // A zip archive of stored (uncompressed) files: the files are small.
  function zipArchive(entries) {
    const parts = [], central = [];
    let offset = 0;
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    for (const { name, bytes } of entries) {
      const nameBytes = new TextEncoder().encode(name);
      const crc = crc32(bytes);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 10, true);
      local.setUint16(10, time, true);
      local.setUint16(12, date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, nameBytes.length, true);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);
      entry.setUint16(6, 10, true);
      entry.setUint16(12, time, true);
      entry.setUint16(14, date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, bytes.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, nameBytes.length, true);
      entry.setUint32(42, offset, true);
      parts.push(local, nameBytes, bytes);
      central.push(entry, nameBytes);
      offset += 30 + nameBytes.length + bytes.length;
    }
    const centralSize = central.reduce((sum, part) => sum + part.byteLength, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, end], { type: 'application/zip' });
  }

  document.getElementById('download').addEventListener('click', (event) => {
    event.currentTarget.blur();
    const name = fileList.value;
    if (!name) {
      tell('Choose a file in the list first.');
      return;
    }
    offer(name, new Blob([Module.FS.readFile(storeDirectory + '/' + name)]));
  });
  document.getElementById('download-all').addEventListener('click', (event) => {
    event.currentTarget.blur();
    const names = storedNames();
    if (names.length === 0) {
      tell('There are no files yet.');
      return;
    }
    const entries = names.map((name) => ({ name, bytes: Module.FS.readFile(storeDirectory + '/' + name) }));
    offer('quilbo-files.zip', zipArchive(entries));
  });

  // ---- the canvas, scaled to the page at 4:3 with sharp pixels

  function fitCanvas() {
    const stage = document.getElementById('stage');
    const scale = Math.min((stage.clientWidth - 16) / 320, (stage.clientHeight - 16) / 240);
    // Whole multiples keep every pixel the same width, unless that wastes much of the page.
    const size = Math.floor(scale) >= 0.8 * scale ? Math.floor(scale) : scale;
    canvas.style.width = `${Math.floor(320 * size)}px`;
    canvas.style.height = `${Math.floor(240 * size)}px`;
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // ---- what the host calls

  const yields = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => yields.shift()();

  const page = {
    wait(ms) {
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
    },
    sleep(ms) {
      // A turn for the browser without the delay a timer would add.
      if (ms <= 0) {
        return new Promise((resolve) => {
          yields.push(resolve);
          channel.port2.postMessage(0);
        });
      }
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    takeEvents(heap, index, capacity) {
      const count = Math.min(capacity, queue.length / 4);
      for (let i = 0; i < count * 4; i++) heap[index + i] = queue[i];
      queue.splice(0, count * 4);
      return count;
    },
    present(rgba) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      page.presents++;
    },
    presents: 0,
    tones: 0,
    tone,
    textMode(on) {
      if (on) context.fillRect(0, 0, 320, 200);
    },
    openStore,
    storeFiles,
    // The host says which pointer the page starts with (--mouse free or capture).
    pointerMode(free) {
      freePointer = !free;
      setFreePointer(!!free);
    },
    escapeGoesToEditor,
    running: () => running,
  };

  // What the program wrote on its standard output: shown if it ends with an error.
  const printed = [];
  const address = addressArguments(location.search.slice(1));
  if (address.refused.length > 0) {
    refusedNote = `Not taken from the address: ${address.refused.join(' ')} ` +
      '(a link may only give /0, --mouse, --mouse-speed, --scale and --fullscreen).';
    tell(refusedNote);
  }
  const harness = Array.isArray(window.quilboHostOptions) ? window.quilboHostOptions.map(String) : [];
  window.Module = {
    canvas,
    quilboPage: page,
    // Host options come before the program's own argument.
    arguments: [...harness, ...address.taken],
    print: (text) => {
      console.log(text);
      printed.push(text);
    },
    printErr: (text) => {
      console.warn(text);
      tell(text.replace(/^quilbo: /, ''));
    },
    onRuntimeInitialized() {
      namedKeys = new Map(Module.UTF8ToString(Module._quilbo_web_key_names()).split(' ')
        .map((name, index) => [name, index]));
      running = true;
      overlay.textContent = '';
    },
    quilboEnded(code) {
      running = false;
      if (document.pointerLockElement) document.exitPointerLock();
      setCaptured(false);
      hint.textContent = '';
      overlay.textContent = code === 0
        ? 'The editor has ended. Reload the page to start it again.'
        : `${printed.slice(-2).join('\n')}\nThe editor stopped (exit code ${code}). ` +
          'Reload the page to start it again.';
    },
  };
})();
