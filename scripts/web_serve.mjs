// A small static server for the built web folder, on 127.0.0.1 only, compressed as a web host
// would serve it. Usage: node scripts/web_serve.mjs FOLDER [PORT] [--policy]  (PORT 0: any
// free port; --policy sends the headers the README asks of a host, the strict policy too).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.ogg': 'audio/ogg', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
};
const packed = new Set(['.html', '.css', '.js', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.txt']);

// The headers a host should send with every file of the game (the README says why).
export const hostHeaders = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
    "worker-src 'self'; img-src 'self' blob: data:; media-src 'self' blob:; connect-src 'self'; " +
    "style-src 'self'",
  'X-Content-Type-Options': 'nosniff',
};

export function serve(root, port = 0, { policy = false } = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    // Only files inside the folder, never a path that climbs out of it.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const ext = path.extname(file);
    const headers = { 'Content-Type': types[ext] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache', ...(policy ? hostHeaders : {}) };
    let body = fs.readFileSync(file);
    if (packed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const policy = args.includes('--policy');
  const [folder, port] = args.filter((a) => a !== '--policy');
  const server = await serve(folder ?? 'build/web/site', Number(port ?? 8080), { policy });
  console.log(`Money Machines: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
