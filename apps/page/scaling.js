// The arithmetic of sharp scaling: a picture whose size is no whole factor of the screen's is
// drawn at the next whole factor up with nearest neighbour, then scaled down smoothly to its
// size, so that every pixel of the screen covers the same area within one device pixel.
// Plain functions of their arguments: no page, no module.

// Whether a picture `width` x `height` device pixels of a screen `columns` x `rows` is
// scaled sharply (false at whole factors, and where the page keeps to them).
export const scaledSharply = (width, height, columns, rows, wholeFactorsOnly) =>
  !wholeFactorsOnly && (width % columns !== 0 || height % rows !== 0);

// The whole factors the screen is drawn large at, for a view `width` x `height`.
export const largeFactors = (width, height, columns, rows) =>
  ({ kx: Math.ceil(width / columns), ky: Math.ceil(height / rows) });

// The changes {x0, y0, x1, y1} (screen pixels x0..x1-1 of rows y0..y1-1) `pending` and the
// new one together: the box that holds both (the new one alone when nothing is pending).
export const joinChanges = (pending, change) => (pending === null ? { ...change } : {
  x0: Math.min(pending.x0, change.x0), y0: Math.min(pending.y0, change.y0),
  x1: Math.max(pending.x1, change.x1), y1: Math.max(pending.y1, change.y1),
});

// The view's device pixels that show a change, with `sx` and `sy` device pixels to a screen
// pixel: {left, top, width, height}, one pixel more on each side, for the smoothing.
export function changedBox({ x0, y0, x1, y1 }, sx, sy) {
  const left = Math.max(0, Math.floor(x0 * sx) - 1), top = Math.max(0, Math.floor(y0 * sy) - 1);
  return { left, top, width: Math.ceil(x1 * sx) + 1 - left, height: Math.ceil(y1 * sy) + 1 - top };
}
