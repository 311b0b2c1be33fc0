// The home-screen icon, drawn here rather than shipped as art: an orange disc with a white
// multiplication sign on the game's navy, written as a PNG with Node's zlib.
import zlib from 'node:zlib';

const kNavy = [0x1b, 0x24, 0x40];
const kOrange = [0xff, 0x8a, 0x1f];
const kWhite = [0xff, 0xff, 0xff];
const kSamples = 4;  // per side of a pixel, for smooth edges

const kCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// Up to 256 colours (a few flat ones and their smoothed edges) go in a palette, a byte a pixel
// instead of four, which more than halves the file; more stay as RGBA.
export function EncodePng(width, height, rgba) {
  const palette = new Map();
  for (let i = 0; i < rgba.length && palette.size <= 256; i += 4) {
    const colour = rgba.readUInt32BE(i);
    if (!palette.has(colour)) palette.set(colour, palette.size);
  }
  const indexed = palette.size <= 256;
  const bytesPerPixel = indexed ? 1 : 4;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, indexed ? 3 : 6, 0, 0, 0], 8);  // 8 bits an index or a channel, no interlace
  const stride = width * bytesPerPixel + 1;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    rows[y * stride] = 0;  // no filter
    if (!indexed) {
      rgba.copy(rows, y * stride + 1, y * width * 4, (y + 1) * width * 4);
      continue;
    }
    for (let x = 0; x < width; ++x) rows[y * stride + 1 + x] = palette.get(rgba.readUInt32BE((y * width + x) * 4));
  }
  const chunks = [chunk('IHDR', header)];
  if (indexed) {
    const colours = Buffer.alloc(palette.size * 3), alphas = Buffer.alloc(palette.size);
    for (const [colour, i] of palette) {
      colours.writeUIntBE(colour >>> 8, i * 3, 3);
      alphas[i] = colour & 0xff;
    }
    chunks.push(chunk('PLTE', colours), chunk('tRNS', alphas));
  }
  chunks.push(chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), ...chunks]);
}

// Which colour covers a point (u, v in -1..1 across the icon), or null for none.
function colourAt(u, v, {rounded, content}) {
  const s = content;  // the disc's radius; the sign scales with it
  const r = Math.hypot(u, v);
  // The multiplication sign: two bars at 45 degrees.
  const a = Math.abs(u + v) / Math.SQRT2, b = Math.abs(u - v) / Math.SQRT2;
  const half = 0.13 * s, length = 0.55 * s;
  if ((a < half && b < length) || (b < half && a < length)) return kWhite;
  if (r < s) return kOrange;
  if (rounded) {
    // A rounded square: corners of radius 0.35.
    const k = 0.35, qx = Math.max(Math.abs(u) - (1 - k), 0), qy = Math.max(Math.abs(v) - (1 - k), 0);
    return Math.hypot(qx, qy) <= k ? kNavy : null;
  }
  return kNavy;
}

// rounded: transparent corners (a browser's own icon); otherwise full-bleed for masks and iOS.
// content: the disc's radius as a share of half the side (maskable icons keep within 0.8).
export function DrawIcon(size, {rounded = true, content = 0.78} = {}) {
  const rgba = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < kSamples; ++sy) {
        for (let sx = 0; sx < kSamples; ++sx) {
          const u = ((x + (sx + 0.5) / kSamples) / size) * 2 - 1;
          const v = ((y + (sy + 0.5) / kSamples) / size) * 2 - 1;
          const c = colourAt(u, v, {rounded, content});
          if (!c) continue;
          sum[0] += c[0];
          sum[1] += c[1];
          sum[2] += c[2];
          sum[3] += 255;
        }
      }
      const n = kSamples * kSamples, covered = sum[3] / 255;
      const i = (y * size + x) * 4;
      // Colour averaged over the covered samples only, so that edges fade without darkening.
      for (let k = 0; k < 3; ++k) rgba[i + k] = covered > 0 ? Math.round(sum[k] / covered) : 0;
      rgba[i + 3] = Math.round(sum[3] / n);
    }
  }
  return EncodePng(size, size, rgba);
}
