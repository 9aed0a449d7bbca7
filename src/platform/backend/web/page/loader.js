// Start-up of the page: the loading bar while the files arrive, the fonts, the offline cache.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar div');
  const canvas = document.getElementById('game');
  let fontsReady = false;
  let moduleReady = false;

  function fail(text) {
    loading.classList.add('failed');
    loading.textContent = text;
  }

  const fonts = [
    new FontFace('KickvaleSans', 'url(fonts/DejaVuSans.ttf)', {weight: '400'}),
    new FontFace('KickvaleSans', 'url(fonts/DejaVuSans-Bold.ttf)', {weight: '700'}),
  ];
  Promise.all(fonts.map(function (f) { return f.load(); })).then(function (loaded) {
    loaded.forEach(function (f) { document.fonts.add(f); });
  }, function () {
    console.log('The fonts could not be loaded; the browser\'s own are used');
  }).then(function () {
    performance.mark('kickvale-fonts');
    fontsReady = true;
    if (moduleReady) Module.removeRunDependency('kickvale-fonts');
  });

  // The game's files, packed into one (tools/pack.mjs): fetched from now, with the bar showing
  // how much has come, and handed to the program whole.
  let assets = null;
  let assetsWaited = false;
  const assetsRequest = new XMLHttpRequest();
  assetsRequest.open('GET', 'kickvale.data');
  assetsRequest.responseType = 'arraybuffer';
  assetsRequest.onprogress = function (e) {
    if (e.lengthComputable && e.total > 0) {
      bar.style.width = Math.round(100 * Math.min(1, e.loaded / e.total)) + '%';
    }
  };
  assetsRequest.onload = function () {
    // A page opened from a file has no status.
    const ok = assetsRequest.status === 200 || assetsRequest.status === 0;
    if (!ok || !assetsRequest.response) {
      fail('Kickvale could not start: its files could not be fetched (kickvale.data: ' +
           assetsRequest.status + ' ' + assetsRequest.statusText +
           '). Reload the page to try again.');
      return;
    }
    assets = assetsRequest.response;
    if (assetsWaited) Module.removeRunDependency('kickvale-assets');
  };
  assetsRequest.onerror = function () {
    fail('Kickvale could not start: its files could not be fetched. Reload the page to try again.');
  };
  assetsRequest.send();

  // The module compiles as it streams in from now, rather than once kickvale.js has arrived and
  // run (instantiateWasm hands it over).
  const compiled = window.WebAssembly && WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch('kickvale.wasm', {credentials: 'same-origin'}))
    : null;
  if (compiled) compiled.catch(function () {});  // instantiateWasm tries again without streaming

  // emscripten's IDBFS keeps the data folder in the database '/data', at this version and in
  // this store; runtime.js leaves both to IDBFS when its own are others.
  const kDataVersion = 21;
  const kDataStore = 'FILE_DATA';
  // Asked before the database is opened (which would make it): on a first visit there is
  // nothing saved to read, and the program need not wait for the database to be made.
  const dataListed = window.indexedDB && indexedDB.databases
    ? indexedDB.databases().then(function (list) {
      return list.some(function (d) { return d.name === '/data'; });
    }, function () { return true; })
    : null;
  const dataBase = window.indexedDB ? new Promise(function (done) {
    let request;
    try {
      request = indexedDB.open('/data', kDataVersion);
    } catch (e) {
      done(null);
      return;
    }
    request.onupgradeneeded = function () {
      const store = request.result.objectStoreNames.contains(kDataStore)
        ? request.transaction.objectStore(kDataStore)
        : request.result.createObjectStore(kDataStore);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onsuccess = function () { done(request.result); };
    request.onerror = function (e) {
      e.preventDefault();
      done(null);  // IDBFS opens it again and says why
    };
  }) : null;

  window.Module = {
    canvas: canvas,
    kvDataBase: dataBase,
    kvDataListed: dataListed,
    kvDataVersion: kDataVersion,
    kvDataStore: kDataStore,
    instantiateWasm: compiled ? function (imports, received) {
      compiled.catch(function () {
        // Served as another type than application/wasm, say: compiled from the bytes.
        return fetch('kickvale.wasm', {credentials: 'same-origin'}).then(function (response) {
          if (!response.ok) throw new Error('kickvale.wasm: ' + response.status);
          return response.arrayBuffer();
        }).then(function (bytes) {
          return WebAssembly.compile(bytes);
        });
      }).then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          received(instance, module);
        });
      }).catch(function (e) {
        fail('Kickvale could not start: ' + e);
      });
      return {};  // the exports come through received
    } : undefined,
    // As soon as kickvale.js has run, while the module still compiles: the saved game is read
    // from IndexedDB and the fonts finish meanwhile.
    preInit: [function () {
      Module.kv.mountData();
      if (!fontsReady) {
        moduleReady = true;
        Module.addRunDependency('kickvale-fonts');
      }
      if (!assets) {
        assetsWaited = true;
        Module.addRunDependency('kickvale-assets');
      }
    }],
    preRun: [function () {
      Module.kv.onFirstFrame = window.kickvaleFirstFrame;
      Module.kv.start(canvas);
    }],
    onRuntimeInitialized: function () { performance.mark('kickvale-main'); },
    // The program takes the files once (runtime.js, takeAssets).
    kvAssets: function () {
      const bytes = assets;
      assets = null;
      return bytes;
    },
    kvFail: fail,
    monitorRunDependencies: function () {},
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    kvLog: function (text) { console.log(text); },
    onAbort: function () { fail('Kickvale stopped. Reload the page to play again.'); },
  };
  window.addEventListener('error', function (e) {
    if (e.message && /WebAssembly|wasm/.test(e.message)) fail('This browser cannot run Kickvale.');
  });
  // The first whole frame of the game takes the loading screen away.
  Object.defineProperty(window, 'kickvaleFirstFrame', {value: function () {
    bar.style.width = '100%';
    loading.style.opacity = '0';
    setTimeout(function () { loading.style.display = 'none'; }, 300);
  }});

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.log('No offline play: ' + e);
      });
    });
  }
})();
