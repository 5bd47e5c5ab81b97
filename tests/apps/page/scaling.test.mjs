// Sharp scaling's arithmetic under node, no browser (apps/page/scaling.js): when the picture is
// scaled sharply, the whole factors it is drawn large at, and which of the view's device
// pixels a change of the screen repaints.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { changedBox, joinChanges, largeFactors, scaledSharply } from '../../../apps/page/scaling.js';

describe('sharp or crisp', () => {
  const cases = [
    // [picture width, height in device pixels, screen columns, rows, whole factors only, sharp]
    [640, 480, 640, 480, false, false], [1280, 960, 640, 480, false, false], [1920, 1440, 640, 480, false, false],
    [960, 720, 640, 480, false, true], [1280, 961, 640, 480, false, true], [1281, 960, 640, 480, false, true],
    [390, 293, 640, 480, false, true], [960, 720, 640, 480, true, false],
    // CGA's 640x200 at the 4:3 shape of its monitor: a whole factor across, none down.
    [1280, 960, 640, 200, false, true], [1280, 800, 640, 200, false, false],
  ];
  for (const [width, height, columns, rows, whole, sharp] of cases) {
    test(`${width}x${height} of ${columns}x${rows}${whole ? ', whole factors only' : ''}`, () => {
      assert.equal(scaledSharply(width, height, columns, rows, whole), sharp);
    });
  }
});

describe('drawn large at the next whole factor up', () => {
  const cases = [
    [[960, 720, 640, 480], { kx: 2, ky: 2 }], [[1280, 960, 640, 480], { kx: 2, ky: 2 }],
    [[1281, 961, 640, 480], { kx: 3, ky: 3 }], [[390, 293, 640, 480], { kx: 1, ky: 1 }],
    [[1280, 960, 640, 200], { kx: 2, ky: 5 }],
  ];
  for (const [args, factors] of cases) test(args.join(', '), () => assert.deepEqual(largeFactors(...args), factors));
});

describe('the changes of a frame', () => {
  test('join into the box that holds them all', () => {
    let pending = null;
    for (const change of [{ x0: 10, y0: 20, x1: 30, y1: 40 }, { x0: 5, y0: 25, x1: 20, y1: 60 }, { x0: 12, y0: 0, x1: 13, y1: 1 }]) {
      pending = joinChanges(pending, change);
    }
    assert.deepEqual(pending, { x0: 5, y0: 0, x1: 30, y1: 60 });
  });
  test('a first change is taken as it is, and kept apart from the caller\'s', () => {
    const change = { x0: 1, y0: 2, x1: 3, y1: 4 };
    const pending = joinChanges(null, change);
    assert.deepEqual(pending, change);
    pending.x0 = 0;
    assert.equal(change.x0, 1);
  });

  const boxes = [
    // [change, device pixels to a screen pixel across and down, the view's pixels repainted]
    [{ x0: 0, y0: 0, x1: 640, y1: 480 }, 1.5, 1.5, { left: 0, top: 0, width: 961, height: 721 }],
    [{ x0: 10, y0: 20, x1: 11, y1: 21 }, 1.5, 1.5, { left: 14, top: 29, width: 4, height: 4 }],
    [{ x0: 3, y0: 3, x1: 5, y1: 4 }, 2.4, 1.2, { left: 6, top: 2, width: 7, height: 4 }],
  ];
  for (const [change, sx, sy, box] of boxes) {
    test(`${JSON.stringify(change)} at ${sx}x${sy}`, () => {
      assert.deepEqual(changedBox(change, sx, sy), box);
      // It holds every device pixel the change's screen pixels cover, and one more around.
      assert.ok(box.left <= Math.max(0, change.x0 * sx - 1) && box.top <= Math.max(0, change.y0 * sy - 1));
      assert.ok(box.left + box.width >= change.x1 * sx + 1 && box.top + box.height >= change.y1 * sy + 1);
    });
  }
});
