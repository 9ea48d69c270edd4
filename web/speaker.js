// The speaker: a square wave whose changes are placed by their machine time, so that a tone
// lasts as long on the page as it does in the program.

let tones = 0;
let audio = null, oscillator = null, gain = null;
let anchored = false, anchorMachineMs = 0, anchorAudio = 0;
const LEAD = 0.05, LEVEL = 0.08, RAMP = 0.002;

export function startSound() {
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

export function tone(machineMs, hz) {
  if (!audio || audio.state !== 'running') return;
  tones++;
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

// How many tones the page has sounded, for a test to see that sound is on.
export const toneCount = () => tones;
