// The picture's size: by default the largest that fits the stage (the program's backend
// places it, in device pixels), shown through sharp scaling where that is no whole factor:
// drawn at the next whole factor up with nearest neighbour, then scaled down smoothly to its
// size, so that every pixel of the program's screen covers the same area within one device
// pixel. ?scale=integer keeps to whole factors, shown with crisp pixels as they are.
export function scaleSharply({ Module, stage, screen, view, wholeFactorsOnly }) {
  Module.wholeFactorsOnly = wholeFactorsOnly;
  const large = document.createElement('canvas');
  let sharp = false, pending = null;  // pending: the screen's columns and rows to show anew

  // The screen's pixels x0 to x1 - 1 of rows y0 to y1 - 1, drawn large with nearest
  // neighbour, then the view's device pixels that show them scaled down smoothly.
  function repaint() {
    const { x0, y0, x1, y1 } = pending;
    pending = null;
    if (!sharp) return;
    const kx = Math.ceil(view.width / screen.width), ky = Math.ceil(view.height / screen.height);
    const near = large.getContext('2d', { alpha: false });
    if (large.width !== screen.width * kx || large.height !== screen.height * ky) {
      large.width = screen.width * kx;
      large.height = screen.height * ky;
    }
    near.imageSmoothingEnabled = false;
    near.drawImage(screen, x0, y0, x1 - x0, y1 - y0, x0 * kx, y0 * ky, (x1 - x0) * kx, (y1 - y0) * ky);
    const sx = view.width / screen.width, sy = view.height / screen.height;
    const smooth = view.getContext('2d', { alpha: false });
    smooth.save();
    smooth.beginPath();
    const left = Math.max(0, Math.floor(x0 * sx) - 1), top = Math.max(0, Math.floor(y0 * sy) - 1);
    smooth.rect(left, top, Math.ceil(x1 * sx) + 1 - left, Math.ceil(y1 * sy) + 1 - top);
    smooth.clip();
    smooth.imageSmoothingEnabled = true;
    smooth.imageSmoothingQuality = 'medium';
    smooth.drawImage(large, 0, 0, view.width, view.height);
    smooth.restore();
  }
  // Changes drawn within one frame are shown together at the next.
  function later(x0 = 0, y0 = 0, x1 = screen.width, y1 = screen.height) {
    if (!sharp) return;
    if (pending === null) {
      pending = { x0, y0, x1, y1 };
      requestAnimationFrame(repaint);
      return;
    }
    pending.x0 = Math.min(pending.x0, x0);
    pending.y0 = Math.min(pending.y0, y0);
    pending.x1 = Math.max(pending.x1, x1);
    pending.y1 = Math.max(pending.y1, y1);
  }

  // x, y, width, height in device pixels of the stage.
  Module.onPicturePlaced = (x, y, width, height, ratio) => {
    sharp = !wholeFactorsOnly && (width % screen.width !== 0 || height % screen.height !== 0);
    view.hidden = !sharp;
    if (!sharp) return;
    Object.assign(view.style, {
      left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${width / ratio}px`, height: `${height / ratio}px`,
    });
    view.width = width;
    view.height = height;
    later();  // all of it
  };
  Module.onPictureDrawn = later;

  // The stage changes size with the key pad and the page's notices as well as with the
  // window and zoom: the backend places the picture anew.
  new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(stage);
}
