// The canvas, scaled to the room on the page at 4:3 with sharp pixels, and scaled again when the
// window, its zoom or its screen's density changes.

const canvas = document.getElementById('screen');

// The screen's 320 x 200 pixels are shown 1.2 times as tall as wide, as on the old monitors.
// Where the room allows, each takes a whole number of device pixels across and down, so that
// every column is as wide and every row as tall as the next; otherwise the screen fills the
// room at 4:3 with whole columns where that wastes little.
function screenSize(roomWidth, roomHeight, ratio) {
  const width = roomWidth * ratio, height = roomHeight * ratio;  // in device pixels
  const fill = Math.min(width, height * 4 / 3);
  let best = null;
  for (let across = 1; across * 320 <= width; across++) {
    for (const down of new Set([Math.floor(across * 1.2), Math.ceil(across * 1.2)])) {
      const stretch = down / across;
      if (stretch < 1.1 || stretch > 1.34 || down * 200 > height) continue;
      const better = !best || across * down > best.across * best.down ||
        (across * down === best.across * best.down &&
          Math.abs(stretch - 1.2) < Math.abs(best.down / best.across - 1.2));
      if (better) best = { across, down };
    }
  }
  if (best && best.across * 320 * best.down * 200 >= 0.6 * fill * fill * 3 / 4) {
    return { width: best.across * 320 / ratio, height: best.down * 200 / ratio };
  }
  const across = Math.floor(fill / 320);
  const shown = across >= 1 && across * 320 >= 0.8 * fill ? across * 320 : fill;
  return { width: Math.floor(shown) / ratio, height: Math.floor(shown * 3 / 4) / ratio };
}

const stage = document.getElementById('stage');
const keys = document.getElementById('keys');
const oneColumn = window.matchMedia('(max-width: 760px), (orientation: portrait)');

function fitCanvas() {
  // Measured without the canvas, which would otherwise hold the room open at its old size.
  canvas.style.width = canvas.style.height = '0';
  let roomWidth = stage.clientWidth, roomHeight = stage.clientHeight;
  if (oneColumn.matches) {
    // The screen and the keys below it in view together, when the window is tall enough.
    const below = keys.getBoundingClientRect().height + 20;
    roomHeight = window.innerHeight - stage.getBoundingClientRect().top - window.scrollY - below;
    if (roomHeight < roomWidth * 0.5) roomHeight = roomWidth;
  } else {
    roomWidth -= 16;
    roomHeight -= 16;
  }
  const size = screenSize(Math.max(roomWidth, 80), Math.max(roomHeight, 50),
    window.devicePixelRatio || 1);
  canvas.style.width = `${size.width}px`;
  canvas.style.height = `${size.height}px`;
}

// A new window size, a zoom, or a move to a screen of other density.
let density = null;
function watchDensity() {
  if (density) density.removeEventListener('change', refit);
  density = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  density.addEventListener('change', refit);
}
function refit() {
  watchDensity();
  fitCanvas();
}
window.addEventListener('resize', fitCanvas);
oneColumn.addEventListener('change', fitCanvas);
watchDensity();
fitCanvas();
