// Serves the built page (build/web) on 127.0.0.1, compressed where the browser accepts it: FILE.br or
// FILE.gz from beside the file when the build wrote them (web/precompress.mjs), else gzip made once
// per file and kept.
// As a program: node web/serve.mjs [--root DIR] [--port N] prints the page's address and serves until
// stopped. As a module: startServer({ root, port }) for tests.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

/// The encodings the request accepts, by name (q=0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

/// The file under `root` that `urlPath` names, or null for one outside it or that is not a file.
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  if (decoded.endsWith("/")) decoded += "index.html";
  const file = path.resolve(root, "." + path.posix.normalize("/" + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

export function startServer({ root, port = 0, host = "127.0.0.1" } = {}) {
  const base = path.resolve(root);
  const gzipped = new Map(); // file -> { mtimeMs, body }
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileFor(base, new URL(req.url, "http://localhost").pathname);
    if (!file) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    // Revalidated on every use (no-cache), so a tag of the file's size and time lets the browser and
    // the service worker keep what they have with a 304.
    const stat = fs.statSync(file);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
      ETag: tag,
    };
    if ((req.headers["if-none-match"] || "").split(",").some((t) => t.trim().replace(/^W\//, "") === tag)) {
      res.writeHead(304, headers).end();
      return;
    }
    const encodings = accepted(req.headers["accept-encoding"]);
    const beside = (suffix) => {
      try {
        const stat = fs.statSync(file + suffix);
        // Only a copy at least as new as the file itself: a stale one would serve an older build.
        return stat.isFile() && stat.mtimeMs >= fs.statSync(file).mtimeMs ? file + suffix : null;
      } catch {
        return null;
      }
    };
    let body;
    const br = encodings.has("br") && beside(".br");
    const gz = !br && encodings.has("gzip") && beside(".gz");
    if (br || gz) {
      body = fs.readFileSync(br || gz);
      headers["Content-Encoding"] = br ? "br" : "gzip";
    } else if (encodings.has("gzip")) {
      const mtimeMs = fs.statSync(file).mtimeMs;
      let cached = gzipped.get(file);
      if (!cached || cached.mtimeMs !== mtimeMs) {
        cached = { mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        gzipped.set(file, cached);
      }
      body = cached.body;
      headers["Content-Encoding"] = "gzip";
    } else {
      body = fs.readFileSync(file);
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({ server, url: `http://${host}:${address.port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = option("--root", path.join(here, "..", "build", "web"));
  const port = Number(option("--port", "8000"));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve: --port needs a port number from 0 to 65535");
    process.exit(2);
  }
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`serve: no page in ${root} (scripts/web builds it)`);
    process.exit(1);
  }
  startServer({ root, port }).then(
    ({ url }) => console.log(`serving ${root} at ${url}`),
    (e) => {
      console.error(`serve: ${e.message}`);
      process.exit(1);
    },
  );
}
