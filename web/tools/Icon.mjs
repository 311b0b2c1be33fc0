// The home-screen icon, drawn here rather than shipped as art: two fists, blue and red, crossing
// as a multiplication sign over an orange burst on the game's navy (a duel, and times), written
// as a PNG with Node's zlib.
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
// instead of four, which more than halves the file; more stay as RGBA. deflate(rows) gives the
// pixel rows' zlib stream (zopfli's is a seventh smaller than zlib's best); zlib's by default.
// The palette lists the commonest colours first, which makes the indices compress a little
// better; the alpha values (tRNS) stop at the last colour that is not fully opaque, and an opaque
// icon has none.
export function EncodePng(width, height, rgba, deflate = (rows) => zlib.deflateSync(rows, {level: 9})) {
  const uses = new Map();
  for (let i = 0; i < rgba.length && uses.size <= 256; i += 4) {
    const colour = rgba.readUInt32BE(i);
    uses.set(colour, (uses.get(colour) ?? 0) + 1);
  }
  const indexed = uses.size <= 256;
  const opaque = (colour) => (colour & 0xff) === 0xff;
  const order = [...uses.keys()].sort((a, b) => uses.get(b) - uses.get(a) || a - b);
  const palette = new Map(order.map((colour, i) => [colour, i]));
  const translucent = order.findLastIndex((colour) => !opaque(colour)) + 1;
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
    const colours = Buffer.alloc(palette.size * 3), alphas = Buffer.alloc(translucent);
    for (const [colour, i] of palette) {
      colours.writeUIntBE(colour >>> 8, i * 3, 3);
      if (i < translucent) alphas[i] = colour & 0xff;
    }
    chunks.push(chunk('PLTE', colours));
    if (translucent > 0) chunks.push(chunk('tRNS', alphas));
  }
  chunks.push(chunk('IDAT', deflate(rows)), chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), ...chunks]);
}

const kBlue = [0x3d, 0x8b, 0xff];
const kRed = [0xf0, 0x45, 0x3a];
const kShade = 0.72;  // knuckle creases and the cuff's edge, as a share of the glove's colour

function shade(c, k) { return c.map((v) => Math.round(v * k)); }

// Inside a rounded rectangle of half sizes (hx, hy) and corner radius r, centred on the origin.
function inRounded(x, y, hx, hy, r) {
  const qx = Math.max(Math.abs(x) - (hx - r), 0), qy = Math.max(Math.abs(y) - (hy - r), 0);
  return Math.hypot(qx, qy) <= r;
}

// One arm ending in a glove, punching along (dx, dy): a, b are along and across it. Returns the
// colour there, white for its outline, or null.
function glove(u, v, dx, dy, colour, s) {
  const a = (u * dx + v * dy) / s, b = (-u * dy + v * dx) / s;
  const edge = 0.045;
  const fist = (g) => inRounded(a - 0.66, b, 0.22 + g, 0.25 + g, 0.1 + g);
  const arm = (g) => a > -0.95 && a < 0.5 && Math.abs(b) < 0.12 + g;
  if (fist(0)) {
    // Creases between the fingers, across the front of the fist.
    if (a > 0.74 && [-0.085, 0.085].some((k) => Math.abs(b - k) < 0.02)) return shade(colour, kShade);
    return colour;
  }
  if (arm(0)) return a > 0.3 && a < 0.42 ? [0xff, 0xff, 0xff] : colour;
  if (fist(edge) || arm(edge)) return [0xff, 0xff, 0xff];
  return null;
}

// Which colour covers a point (u, v in -1..1 across the icon, v down), or null for none: two
// fists, the player's blue and the opponent's red, crossing as a multiplication sign over an
// orange burst, on the game's navy.
function colourAt(u, v, {rounded, content}) {
  const s = content;
  const r = Math.SQRT1_2;
  // The blue fist punches up to the right, over the red one punching up to the left.
  const over = glove(u, v, r, -r, kBlue, s);
  if (over) return over;
  const under = glove(u, v, -r, -r, kRed, s);
  if (under) return under;
  // The burst where they meet: a star of twelve points.
  const angle = Math.atan2(v, u), dist = Math.hypot(u, v) / s;
  const spike = 0.42 + 0.14 * Math.cos(angle * 12);
  if (dist < spike) return kOrange;
  if (rounded) {
    // A rounded square: corners of radius 0.35.
    const k = 0.35, qx = Math.max(Math.abs(u) - (1 - k), 0), qy = Math.max(Math.abs(v) - (1 - k), 0);
    return Math.hypot(qx, qy) <= k ? kNavy : null;
  }
  return kNavy;
}

// rounded: transparent corners (a browser's own icon); otherwise full-bleed for masks and iOS.
// content: the figure's size as a share of half the side (maskable icons keep within 0.8).
export function DrawIcon(size, {rounded = true, content = 0.78, deflate} = {}) {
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
  return EncodePng(size, size, rgba, deflate);
}
