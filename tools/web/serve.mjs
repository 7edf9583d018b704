// node tools/web/serve.mjs DIR [PORT]: serves the static site in DIR on 127.0.0.1, with the
// types a browser needs (application/wasm for the program), and prints its address. Only
// ordinary files inside DIR are served; port 0 picks a free one. Also used by the browser tests.
import { createServer } from "node:http";
import { createReadStream, realpathSync, statSync } from "node:fs";
import { extname, join, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// The file under `root` that `urlPath` names, or null when it names nothing served.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  let real;
  try {
    real = realpathSync(join(root, path));
  } catch {
    return null;
  }
  // Nothing outside the site, whatever the path's dots or links say.
  if (real !== root && !real.startsWith(root + sep)) return null;
  return statSync(real).isFile() ? real : null;
}

export function serve(dir, port = 0) {
  const root = realpathSync(dir);
  const server = createServer((request, response) => {
    const file = request.method === "GET" || request.method === "HEAD"
      ? fileFor(root, request.url || "/") : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      return response.end("not found\n");
    }
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") return response.end();
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node tools/web/serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(dir, Number(port || 8080));
  console.log(`The game is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C ends it)`);
}
