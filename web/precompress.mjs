// Writes FILE.gz and FILE.br beside each file of the built page (build/web), so that a server sends
// them as they are instead of compressing on every request (web/serve.mjs does; so can any server:
// the README says how). Compression at the highest levels, once per build.
// Usage: node web/precompress.mjs DIR
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

/// The files worth compressing: text and the game's binaries (PNG icons are compressed already).
export const compressible = /\.(html|js|mjs|json|webmanifest|wasm|data|svg|txt)$/;

export function precompress(dir) {
  const written = [];
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!compressible.test(name) || !fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    fs.writeFileSync(`${file}.gz`, zlib.gzipSync(body, { level: 9 }));
    fs.writeFileSync(
      `${file}.br`,
      zlib.brotliCompressSync(body, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
          // The largest window a browser decodes (16 MB): the wasm's far repeats count too.
          [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
        },
      }),
    );
    written.push(name);
  }
  return written;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir || !fs.existsSync(dir)) {
    console.error("precompress: usage: node web/precompress.mjs DIR (a folder that exists)");
    process.exit(2);
  }
  precompress(dir);
}
