// Save picture and Save data: the screen as it stands as the replay tool's PNG, and every beam
// plotted since the page opened as its trajectory CSV (the analysis program: every pass measured,
// as its --data and its --bins CSV), downloaded under names of the local time. A program with no
// data says so.
import { onProgramEnd, runningProgram, savedDataFiles, savedPicture, watchData } from './bridge.js';

// scatter2d-YYYYMMDD-HHMMSS.EXTENSION, by the local time
function fileName(extension) {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `scatter2d-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
         `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.${extension}`;
}

function download(bytes, type, extension) {
  if (bytes === null) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = fileName(extension);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

const savePicture = () => download(savedPicture(), 'image/png', 'png');

// What the button says of each program's data, by the unit it is kept in.
const DATA = {
  projectiles: { title: 'Every beam plotted since the page opened, as a CSV file',
                 full: 'More beams were plotted than the page can keep; the replay tool (--trajectories) writes them all' },
  'measured projectiles': {
    title: 'The measurements of every pass since the page opened and their bins, as two CSV files',
    full: 'More projectiles were measured than the page can keep; the replay tool (--data, --bins) writes them all' },
};

export function offerSaving({ pictureButton, dataButton }) {
  let unit = 'projectiles';
  dataButton.disabled = true;
  dataButton.textContent = 'Save data: nothing to save yet';
  // The program says what it keeps as it starts, and when it has kept its first unit or
  // cannot keep more.
  watchData({
    offered(offer) {
      if (offer) {
        unit = offer;
        dataButton.title = DATA[unit].title;
      } else {
        dataButton.textContent = 'Save data: this program has none';
        dataButton.title = 'This program keeps no data to save (Save picture saves its screen)';
      }
    },
    kept(count, full) {
      dataButton.disabled = false;
      if (full) {
        dataButton.textContent = `Save data (the first ${count} ${unit})`;
        dataButton.title = DATA[unit].full;
      } else {
        dataButton.textContent = 'Save data';
      }
    },
  });
  // Every file of the program's data, the first under the plain name, the others under their
  // option's (the analysis program's bins: scatter2d-...-HHMMSS.bins.csv).
  dataButton.addEventListener('click', () => savedDataFiles().forEach(({ bytes, option }, i) =>
    download(bytes, 'text/csv', i === 0 ? 'csv' : `${option}.csv`)));
  pictureButton.addEventListener('click', savePicture);
  // PrintScreen saves the picture while the program runs: a key the program never receives.
  let running = true;
  onProgramEnd(() => { running = false; });
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'PrintScreen' || !running || runningProgram() === null) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    savePicture();
  }, true);
}
