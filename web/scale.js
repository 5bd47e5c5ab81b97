// The picture's size: by default the largest that fits the stage (the program's backend
// places it, in device pixels), shown through sharp scaling where that is no whole factor:
// drawn at the next whole factor up with nearest neighbour, then scaled down smoothly to its
// size, so that every pixel of the program's screen covers the same area within one device
// pixel. ?scale=integer keeps to whole factors, shown with crisp pixels as they are.
export function scaleSharply({ Module, stage, screen, view, wholeFactorsOnly }) {
  Module.wholeFactorsOnly = wholeFactorsOnly;
  const large = document.createElement('canvas');
  let sharp = false, pending = false;

  function repaint() {
    pending = false;
    if (!sharp) return;
    const kx = Math.ceil(view.width / screen.width), ky = Math.ceil(view.height / screen.height);
    if (large.width !== screen.width * kx || large.height !== screen.height * ky) {
      large.width = screen.width * kx;
      large.height = screen.height * ky;
    }
    const near = large.getContext('2d', { alpha: false });
    near.imageSmoothingEnabled = false;
    near.drawImage(screen, 0, 0, large.width, large.height);
    const smooth = view.getContext('2d', { alpha: false });
    smooth.imageSmoothingEnabled = true;
    smooth.imageSmoothingQuality = 'medium';
    smooth.drawImage(large, 0, 0, view.width, view.height);
  }
  function later() {
    if (sharp && !pending) {
      pending = true;
      requestAnimationFrame(repaint);
    }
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
    repaint();
  };
  Module.onPictureDrawn = later;

  // The stage changes size with the key pad and the page's notices as well as with the
  // window and zoom: the backend places the picture anew.
  new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(stage);
}
