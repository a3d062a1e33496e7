// Draws the page's app icons (a red glove's round on the night ring) as PNG files, so that the
// repository carries no binary images. Usage: node web/icons.mjs DIR writes icon-192.png and
// icon-512.png there (the web app manifest names them).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

/// An RGBA PNG of `size` × `size` whose pixels `colour(x, y)` gives as [r, g, b, a], x and y in 0..1.
export function png(size, colour) {
  const rows = Buffer.alloc(size * (1 + size * 4));
  for (let y = 0; y < size; ++y) {
    const row = y * (1 + size * 4);
    for (let x = 0; x < size; ++x) rows.set(colour((x + 0.5) / size, (y + 0.5) / size), row + 1 + x * 4);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits a channel, RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

/// The icon: the full square is drawn (a "maskable" icon keeps its middle 80% for the glove).
function icon(x, y) {
  const d = Math.hypot(x - 0.5, y - 0.52);
  if (d < 0.24) return [214, 40, 40, 255]; // the glove
  if (d < 0.27) return [255, 255, 255, 255]; // its rim
  if (Math.abs(y - 0.8) < 0.012 && Math.abs(x - 0.5) < 0.36) return [230, 230, 230, 255]; // the rope
  return [17, 17, 24, 255];
}

export const iconSizes = [192, 512];

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir || !fs.existsSync(dir)) {
    console.error("icons: usage: node web/icons.mjs DIR (a folder that exists)");
    process.exit(2);
  }
  for (const size of iconSizes) fs.writeFileSync(path.join(dir, `icon-${size}.png`), png(size, icon));
}
