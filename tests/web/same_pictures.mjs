// usage: node same_pictures.mjs A.png B.png — exit status 0 when both hold the same colour
// numbers, 1 (with how they differ) otherwise.
import { difference, readPicture } from './pictures.mjs';

const [a, b] = process.argv.slice(2);
const differs = difference(readPicture(a), readPicture(b));
if (differs !== null) {
  console.error(`${a} and ${b}: ${differs}`);
  process.exit(1);
}
