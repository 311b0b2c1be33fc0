// The offline copy of the game. Each build has its own cache (the name carries a hash of the
// build's files), filled whole when this worker installs; the old build's cache goes when the new
// worker takes over. Requests go to the network first, so that a reload always shows the newest
// build, and fall back to this build's cache when the network is gone.
const kBuild = '@BUILD@';
const kFiles = /* the build's files */ [];
const kCachePrefix = 'timesduel-';
const kCache = kCachePrefix + kBuild;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
                      .then((cache) => cache.addAll(kFiles.map((f) => new Request(f, {cache: 'no-cache'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith(kCachePrefix) && n !== kCache)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

function fromCache(request) {
  return caches.open(kCache).then(async (cache) => {
    // index.html?gallery is the same page; the page is kept once, as the site's root.
    const found = await cache.match(request, {ignoreSearch: true});
    if (found) return found;
    if (request.mode === 'navigate') {
      const page = await cache.match('./');
      if (page) return page;
    }
    return Response.error();
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(() => fromCache(request)));
});
