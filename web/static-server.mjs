// A small static file server for the built page: the browser test starts one on a free port,
// and scripts/lib/serve-web runs it for a player on 127.0.0.1:8080.
//   node web/static-server.mjs SITE_DIR [--port N]
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

function send(res, status, text) {
  res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'});
  res.end(text + '\n');
}

// Maps a request path into root; null when it is malformed or points outside root.
function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function handle(root, req, res, onSend) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return send(res, 405, 'only GET and HEAD');
  }
  const urlPath = (req.url || '/').split(/[?#]/, 1)[0];
  let file = resolveInside(root, urlPath);
  if (!file) return send(res, 400, 'bad path');
  fs.stat(file, (err, stat) => {
    if (!err && stat.isDirectory()) {
      file = path.join(file, 'index.html');
      return fs.stat(file, (err2, stat2) => serveFile(req, res, file, err2 ? null : stat2, onSend));
    }
    serveFile(req, res, file, err ? null : stat, onSend);
  });
}

// Files as served, by path: the bytes, their gzip form and a tag of their contents, kept while
// the file's size and time stay the same.
const servedFiles = new Map();

// The gzip form the site was built with (NAME.gz, made no older than the file), else zlib's best.
function gzipFormOf(file, stat, body) {
  try {
    if (fs.statSync(file + '.gz').mtimeMs >= stat.mtimeMs) return fs.readFileSync(file + '.gz');
  } catch {}
  return zlib.gzipSync(body, {level: 9});
}

function loadServed(file, stat, done) {
  const known = servedFiles.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return done(null, known);
  fs.readFile(file, (err, body) => {
    if (err) return done(err);
    const entry = {
      mtimeMs: stat.mtimeMs,
      size: stat.size,
      body,
      gzip: gzipFormOf(file, stat, body),
      etag: '"' + crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"',
    };
    servedFiles.set(file, entry);
    done(null, entry);
  });
}

function serveFile(req, res, file, stat, onSend) {
  if (!stat || !stat.isFile()) return send(res, 404, 'not found');
  loadServed(file, stat, (err, entry) => {
    if (err) return send(res, 500, 'cannot read the file');
    const headers = {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      // A rebuilt page must show at once on reload; the tag makes checking for one cheap.
      'Cache-Control': 'no-cache',
      'ETag': entry.etag,
      'Vary': 'Accept-Encoding',
    };
    const tags = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (tags.includes(entry.etag)) {
      res.writeHead(304, headers);
      res.end();
      onSend?.({path: req.url, status: 304, bytes: 0});
      return;
    }
    const gzip = /\bgzip\b/.test(String(req.headers['accept-encoding'] || ''));
    const body = gzip ? entry.gzip : entry.body;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    res.end(body);
    onSend?.({path: req.url, status: 200, bytes: body.length, gzip});
  });
}

// Resolves to {server, url} once listening; port 0 takes a free one. onSend hears every file
// response: {path, status, bytes (the body as sent), gzip}.
export function startServer(rootDir, {host = '127.0.0.1', port = 0, onSend = null} = {}) {
  const root = path.resolve(rootDir);
  const server = http.createServer((req, res) => handle(root, req, res, onSend));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      const address = server.address();
      resolve({server, url: `http://${host}:${address.port}/`});
    });
  });
}

async function main(args) {
  let site = null;
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port' && i + 1 < args.length) {
      port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error(`static-server: --port needs a number from 0 to 65535, not ${args[i]}`);
        return 2;
      }
    } else if (site === null && !args[i].startsWith('--')) {
      site = args[i];
    } else {
      console.error(`static-server: unknown argument ${args[i]} (usage: static-server.mjs SITE_DIR [--port N])`);
      return 2;
    }
  }
  if (!site) {
    console.error('static-server: usage: static-server.mjs SITE_DIR [--port N]');
    return 2;
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`static-server: no index.html in ${site}; build the web preset first`);
    return 2;
  }
  try {
    const {url} = await startServer(site, {port});
    console.log(`Times Duel is served at ${url} (Ctrl+C stops it)`);
  } catch (e) {
    const why = e.code === 'EADDRINUSE' ? `port ${port} is already in use (another server running?)` : e.message;
    console.error(`static-server: cannot listen on 127.0.0.1:${port}: ${why}`);
    return 1;
  }
  return null;
}

if (process.argv[1] && import.meta.url === pathToFileURL(fs.realpathSync(process.argv[1])).href) {
  main(process.argv.slice(2)).then((code) => {
    if (code !== null) process.exit(code);
  });
}

