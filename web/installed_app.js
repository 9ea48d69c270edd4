// The page installed as an app: the service worker keeps one build of the page's files for visits
// offline, and when a new build has been kept whole, the page offers to reload into it.

const offer = document.getElementById('update');

// A reload the user asked for, once the new build's worker has taken over.
let reloading = false;

function offerUpdate(registration) {
  // Only a page a build already serves has one to replace.
  if (!registration.waiting || !navigator.serviceWorker.controller) return;
  offer.hidden = false;
  offer.querySelector('button').onclick = () => {
    reloading = true;
    if (registration.waiting) registration.waiting.postMessage('take over');
    else location.reload();
  };
}

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) location.reload();
  });
  // The worker's own file is always asked of the network, so a new build is seen at once.
  navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' })
    .then((registration) => {
      offerUpdate(registration);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') offerUpdate(registration);
        });
      });
    })
    .catch((error) => {
      console.warn(`The page cannot be kept for offline visits: ${error.message}`);
    });
}
