// The canvas, scaled to the room on the page at 4:3 with sharp pixels, and scaled again when the
// window, its zoom or its screen's density changes.

const canvas = document.getElementById('screen');

// The screen's 320 x 200 pixels are shown 1.2 times as tall as wide, as on the old monitors, and
// each takes a whole number of device pixels across and down, so that every column is as wide
// and every row as tall as the next: the largest that fits with about that stretch, or where
// none fits, the one nearest to it (square pixels, say, rather than uneven rows). Only where the
// best of those would leave more than half the room empty does the screen fill the room at 4:3
// instead, with whole columns where that wastes little.
function screenSize(roomWidth, roomHeight, ratio) {
  // In device pixels; a room measured a hair short of a whole one still holds it.
  const width = Math.floor(roomWidth * ratio + 0.01);
  const height = Math.floor(roomHeight * ratio + 0.01);
  const near = (stretch) => stretch >= 1.1 && stretch <= 1.34;
  const off = (stretch) => Math.abs(stretch - 1.2);
  let best = null;
  for (let across = 1; across * 320 <= width; across++) {
    for (let down = across; down * 200 <= height && down <= 1.5 * across; down++) {
      const candidate = { across, down, stretch: down / across, area: across * down };
      let better = !best;
      if (best && near(candidate.stretch) !== near(best.stretch)) {
        better = near(candidate.stretch);
      } else if (best && near(candidate.stretch)) {
        better = candidate.area > best.area ||
          (candidate.area === best.area && off(candidate.stretch) < off(best.stretch));
      } else if (best) {
        better = off(candidate.stretch) < off(best.stretch) ||
          (off(candidate.stretch) === off(best.stretch) && candidate.area > best.area);
      }
      if (better) best = candidate;
    }
  }
  const fill = Math.min(width, height * 4 / 3);
  if (best && best.area * 320 * 200 >= 0.5 * fill * fill * 3 / 4) {
    return { width: best.across * 320 / ratio, height: best.down * 200 / ratio };
  }
  const across = Math.floor(fill / 320);
  const shown = across >= 1 && across * 320 >= 0.8 * fill ? across * 320 : fill;
  return { width: Math.floor(shown) / ratio, height: Math.floor(shown * 3 / 4) / ratio };
}

const stage = document.getElementById('stage');
const keys = document.getElementById('keys');
// The page's three shapes (index.html): one column when taller than wide; beside the keys and
// the files, under the title, when wider; and on a view too low for the title above the screen
// (a phone held sideways), the title goes beside it too.
const oneColumn = window.matchMedia('(orientation: portrait)');
const lowView = window.matchMedia('(orientation: landscape) and (max-height: 560px)');
const SIDE_WIDTH = 194;  // the narrowest the keys beside a low screen may be: four in a row

function fitCanvas() {
  // Measured without the canvas, which would otherwise hold the room open at its old size.
  canvas.style.width = canvas.style.height = '0';
  const padding = getComputedStyle(stage);
  let roomWidth = stage.clientWidth, roomHeight = stage.clientHeight;
  if (oneColumn.matches) {
    // The screen and the keys below it in view together, when the window is tall enough.
    const below = keys.getBoundingClientRect().height + 20;
    roomHeight = window.innerHeight - stage.getBoundingClientRect().top - window.scrollY - below;
    if (roomHeight < roomWidth * 0.5) roomHeight = roomWidth;
  } else if (lowView.matches) {
    // The stage is as wide as the screen on it; the keys and the files have the rest.
    const gap = parseFloat(getComputedStyle(document.body).columnGap) || 0;
    roomWidth = document.documentElement.clientWidth - SIDE_WIDTH - gap -
      parseFloat(padding.paddingLeft) - parseFloat(padding.paddingRight);
    roomHeight = stage.clientHeight - parseFloat(padding.paddingTop) -
      parseFloat(padding.paddingBottom);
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
lowView.addEventListener('change', fitCanvas);
watchDensity();
fitCanvas();
