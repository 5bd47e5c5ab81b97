// Save picture and Save data: the screen as it stands as the replay tool's PNG, and every beam
// plotted since the page opened as its trajectory CSV (the analysis program: every pass measured,
// as its --data CSV), downloaded under names of the local time. A program with no data says so.

const pictureButton = document.querySelector('[data-action="save-picture"]');
const dataButton = document.querySelector('[data-action="save-data"]');
let running = true;  // PrintScreen saves the picture while the program runs

// scatter2d-YYYYMMDD-HHMMSS.EXTENSION, by the local time
function fileName(extension) {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `scatter2d-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
         `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.${extension}`;
}

function download(bytes, type, extension) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = fileName(extension);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function ready() {
  const module = window.Module;
  return module && module.calledRun && typeof module._scatter2d_save_picture === 'function';
}

function savePicture() {
  if (!ready() || window.Module._scatter2d_save_picture() === 0) return;
  download(window.Module.scatter2dReply, 'image/png', 'png');
}

function saveData() {
  if (!ready() || window.Module._scatter2d_save_data() === 0) return;
  download(window.Module.scatter2dReply, 'text/csv', 'csv');
}

// What the button says of each program's data, by the unit it is kept in.
const DATA = {
  projectiles: { title: 'Every beam plotted since the page opened, as a CSV file',
                 full: 'More beams were plotted than the page can keep; the replay tool (--trajectories) writes them all' },
  passes: { title: 'The measurements of every pass since the page opened, as a CSV file',
            full: 'More passes were measured than the page can keep; the replay tool (--data) writes them all' },
};

if (dataButton) {
  let unit = 'projectiles';
  dataButton.disabled = true;
  dataButton.textContent = 'Save data: nothing to save yet';
  // The program says what it keeps (Module.scatter2dData, and an event as it starts).
  const offered = (offer) => {
    unit = offer.unit;
    if (offer.offered) {
      dataButton.title = DATA[unit].title;
    } else {
      dataButton.disabled = true;
      dataButton.textContent = 'Save data: this program has none';
      dataButton.title = 'This program keeps no data to save (Save picture saves its screen)';
    }
  };
  window.addEventListener('scatter2d-data-offered', (event) => offered(event.detail));
  if (window.Module && window.Module.scatter2dData) offered(window.Module.scatter2dData);
  window.addEventListener('scatter2d-data', (event) => {
    dataButton.disabled = false;
    if (event.detail.full) {
      dataButton.textContent = `Save data (the first ${event.detail.kept} ${unit})`;
      dataButton.title = DATA[unit].full;
    } else {
      dataButton.textContent = 'Save data';
    }
  });
  dataButton.addEventListener('click', function () {
    this.blur();  // keys go back to the program
    saveData();
  });
}
if (pictureButton) {
  pictureButton.addEventListener('click', function () {
    this.blur();
    savePicture();
  });
}
window.addEventListener('keydown', (event) => {
  if (event.key !== 'PrintScreen' || !running || !ready()) return;
  event.preventDefault();
  event.stopImmediatePropagation();  // a key the program never receives
  savePicture();
}, true);
window.addEventListener('scatter2d-end', () => { running = false; });
