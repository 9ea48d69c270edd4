// The browser's clipboard for the editor's Ctrl+C and Ctrl+V, where the browser allows the page
// to use it: a picture of any type the browser can decode, or a text, read when the program asks;
// the sprite's picture written as a PNG when the program copies it.

// What was read last, until the program takes it.
let held = { kind: 0, width: 0, height: 0, bytes: new Uint8Array(0) };

// Pictures larger than this are not decoded, as in the window.
const LARGEST_SIDE = 4096;

async function pictureOf(blob) {
  const bitmap = await createImageBitmap(blob);
  if (bitmap.width > LARGEST_SIDE || bitmap.height > LARGEST_SIDE) return null;
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  return { kind: 1, width: bitmap.width, height: bitmap.height, bytes: new Uint8Array(pixels.buffer) };
}

// Reads the clipboard: 1 for a picture, 2 for a text, 0 for nothing the page may read.
export async function readClipboard() {
  held = { kind: 0, width: 0, height: 0, bytes: new Uint8Array(0) };
  try {
    if (navigator.clipboard && navigator.clipboard.read) {
      for (const item of await navigator.clipboard.read()) {
        const type = item.types.find((t) => t.startsWith('image/'));
        if (type) {
          const picture = await pictureOf(await item.getType(type));
          if (picture) held = picture;
          return held.kind;
        }
        if (item.types.includes('text/plain')) {
          const text = await (await item.getType('text/plain')).text();
          held = { kind: 2, width: 0, height: 0, bytes: new TextEncoder().encode(text) };
          return held.kind;
        }
      }
    } else if (navigator.clipboard && navigator.clipboard.readText) {
      const text = await navigator.clipboard.readText();
      held = { kind: 2, width: 0, height: 0, bytes: new TextEncoder().encode(text) };
    }
  } catch (error) {
    console.warn(`The clipboard cannot be read: ${error.message}`);
  }
  return held.kind;
}

export const heldClipboard = () => held;

// Writes width x height RGBA pixels to the clipboard as a PNG picture.
export function writeClipboardPicture(width, height, rgba) {
  if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
    console.warn('This browser does not let the page put pictures on the clipboard.');
    return;
  }
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch((error) => {
    console.warn(`The clipboard cannot be written: ${error.message}`);
  });
}
