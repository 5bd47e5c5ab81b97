// The picture's size: by default the largest that fits the stage (the program's backend
// places it, in device pixels), shown through sharp scaling where that is no whole factor
// (scaling.js); ?scale=integer keeps to whole factors, shown with crisp pixels as they are.
import { watchPicture } from './bridge.js';
import { changedBox, joinChanges, largeFactors, scaledSharply } from './scaling.js';

export function scaleSharply({ stage, screen, view, wholeFactorsOnly }) {
  const large = document.createElement('canvas');
  let sharp = false, pending = null;  // pending: the screen's columns and rows to show anew

  // The pending change drawn large with nearest neighbour, then the view's device pixels that
  // show it scaled down smoothly.
  function repaint() {
    const { x0, y0, x1, y1 } = pending;
    const box = changedBox(pending, view.width / screen.width, view.height / screen.height);
    pending = null;
    if (!sharp) return;
    const { kx, ky } = largeFactors(view.width, view.height, screen.width, screen.height);
    const near = large.getContext('2d', { alpha: false });
    if (large.width !== screen.width * kx || large.height !== screen.height * ky) {
      large.width = screen.width * kx;
      large.height = screen.height * ky;
    }
    near.imageSmoothingEnabled = false;
    near.drawImage(screen, x0, y0, x1 - x0, y1 - y0, x0 * kx, y0 * ky, (x1 - x0) * kx, (y1 - y0) * ky);
    const smooth = view.getContext('2d', { alpha: false });
    smooth.save();
    smooth.beginPath();
    smooth.rect(box.left, box.top, box.width, box.height);
    smooth.clip();
    smooth.imageSmoothingEnabled = true;
    smooth.imageSmoothingQuality = 'medium';
    smooth.drawImage(large, 0, 0, view.width, view.height);
    smooth.restore();
  }
  // Changes drawn within one frame are shown together at the next.
  function later(x0 = 0, y0 = 0, x1 = screen.width, y1 = screen.height) {
    if (!sharp) return;
    if (pending === null) requestAnimationFrame(repaint);
    pending = joinChanges(pending, { x0, y0, x1, y1 });
  }

  watchPicture({
    wholeFactorsOnly,
    // x, y, width, height in device pixels of the stage.
    placed(x, y, width, height, ratio) {
      sharp = scaledSharply(width, height, screen.width, screen.height, wholeFactorsOnly);
      view.hidden = !sharp;
      if (!sharp) return;
      Object.assign(view.style, {
        left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${width / ratio}px`, height: `${height / ratio}px`,
      });
      view.width = width;
      view.height = height;
      later();  // all of it
    },
    drawn: later,
  });

  // The stage changes size with the key pad and the page's notices as well as with the
  // window and zoom: the backend places the picture anew.
  new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(stage);
}
