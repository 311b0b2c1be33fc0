// Assembles the web site: the page shell, the built game (its script minified), the manifest,
// the icons (drawn here) and the service worker with the list of files and a build name hashed
// from their contents. Needs web/node_modules (npm install in web/; the scripts do it). Given the
// zopfli program, it also writes each compressible file's gzip form beside it (NAME.gz), as small
// as gzip goes, for a server to send as it stands (nginx's gzip_static, web/static-server.mjs),
// and deflates the icons' pixels with it.
//   node web/tools/build-site.mjs OUT_DIR WEB_DIR GAME_JS GAME_WASM [ZOPFLI]
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import {DrawIcon} from './Icon.mjs';

// Emscripten leaves its script's names whole. In a function of its own every name of the script is
// local, so all of them can be shortened; the page's Module comes in as the parameter (the
// script's own "var Module" then keeps it), and the script reaches the page only through window.
async function MinifiedGame(gameJs) {
  let minify;
  try {
    ({minify} = await import('terser'));
  } catch {
    throw new Error('terser is not installed: run "npm install" in web/ (the scripts do it)');
  }
  const source = '(function (Module) {\n' + fs.readFileSync(gameJs, 'utf8') + '\n})(window.Module);\n';
  const out = await minify(source, {compress: {passes: 2}, mangle: true, format: {comments: false}});
  return Buffer.from(out.code);
}

// zopfli's zlib stream of bytes, through a file (it reads no standard input).
function ZopfliDeflate(zopfli, scratch) {
  return (bytes) => {
    fs.writeFileSync(scratch, bytes);
    const out = execFileSync(zopfli, ['--zlib', '-c', scratch], {maxBuffer: 1 << 26});
    fs.rmSync(scratch);
    return out;
  };
}

// Pictures are compressed already; everything else is text or wasm.
const kPrecompressed = /\.(html|js|wasm|webmanifest)$/;

async function main([outDir, webDir, gameJs, gameWasm, zopfli]) {
  if (!gameWasm) {
    console.error('usage: build-site.mjs OUT_DIR WEB_DIR GAME_JS GAME_WASM');
    return 2;
  }
  fs.mkdirSync(outDir, {recursive: true});
  const deflate = zopfli ? ZopfliDeflate(zopfli, path.join(outDir, 'icon-rows.tmp')) : undefined;
  const files = new Map([
    ['index.html', fs.readFileSync(path.join(webDir, 'index.html'))],
    ['manifest.webmanifest', fs.readFileSync(path.join(webDir, 'manifest.webmanifest'))],
    ['timesduel.js', await MinifiedGame(gameJs)],
    ['timesduel.wasm', fs.readFileSync(gameWasm)],
    ['icon-192.png', DrawIcon(192, {deflate})],
    ['icon-512.png', DrawIcon(512, {deflate})],
    ['icon-maskable-512.png', DrawIcon(512, {rounded: false, content: 0.62, deflate})],
    ['apple-touch-icon.png', DrawIcon(180, {rounded: false, content: 0.72, deflate})],
  ]);
  const hash = crypto.createHash('sha256');
  for (const [name, bytes] of files) {
    hash.update(name + '\0' + bytes.length + '\0');
    hash.update(bytes);
  }
  const build = hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8')
                     .replace('@BUILD@', build)
                     .replace('/* the build\'s files */ []', JSON.stringify(['./', ...[...files.keys()].filter((f) => f !== 'index.html')]));
  files.set('sw.js', Buffer.from(worker));
  for (const [name, bytes] of files) {
    const file = path.join(outDir, name);
    fs.writeFileSync(file, bytes);
    // A gzip form left by an earlier build would no longer match its file.
    fs.rmSync(file + '.gz', {force: true});
    if (zopfli && kPrecompressed.test(name)) fs.writeFileSync(file + '.gz', execFileSync(zopfli, ['-c', file], {maxBuffer: 1 << 26}));
  }
  fs.writeFileSync(path.join(outDir, 'build.txt'), build + '\n');
  return 0;
}

main(process.argv.slice(2)).then((code) => process.exit(code), (e) => {
  console.error(`build-site: ${e.message}`);
  process.exit(1);
});
