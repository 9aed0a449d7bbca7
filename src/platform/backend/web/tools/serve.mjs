// Serves the built page: node serve.mjs PAGE_DIR [--host 127.0.0.1] [--port 8080]
// Files are sent gzip-compressed where the browser takes it, as a web host would.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
};

// Starts serving folder; resolves to the server once it listens.
export function servePage(folder, host = '127.0.0.1', port = 8080) {
  const base = resolve(folder);
  const zipped = new Map();
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      // The service worker keeps the offline copy; the browser asks again each time.
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      let packed = zipped.get(file);
      if (!packed || packed.source !== body.length) {
        packed = {source: body.length, bytes: gzipSync(body, {level: 9})};
        zipped.set(file, packed);
      }
      body = packed.bytes;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const folder = args[0];
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
  };
  if (!folder) {
    console.error('usage: node serve.mjs PAGE_DIR [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  servePage(folder, host, port).then((server) => {
    const at = server.address().port;
    console.log(`Kickvale is served at http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${at}/`);
    if (host === '0.0.0.0') {
      for (const list of Object.values(networkInterfaces())) {
        for (const a of list || []) {
          if (a.family === 'IPv4' && !a.internal) console.log(`  on this network: http://${a.address}:${at}/`);
        }
      }
    }
    console.log('Ctrl+C stops it.');
  }, (error) => {
    console.error(`scripts/web: cannot serve on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
