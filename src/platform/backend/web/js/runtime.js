// The browser side of the web backend: drawing on a 2D canvas, the pointer, the back gesture,
// WebAudio, sharing and links, and the persistent data folder. The C++ side calls Module.kv.*;
// the page calls Module.kv.start() once the module is ready.
Module.kv = (function () {
  'use strict';

  const kReferenceWidth = 720;
  const kReferenceHeight = 1280;
  // One draw item is kItemFloats floats; WebCanvas.cpp writes the same layout.
  const kItemFloats = 24;
  const kLineSkip = 1.164;  // line distance of the font, in font sizes
  const kOutline = 0.06;    // outline width, in font sizes
  const kFont = 'KickvaleSans';
  const kDataFolder = '/data';

  const kv = {};
  let canvas = null;
  let context = null;
  let scale = 1;  // canvas pixels per reference pixel
  const sprites = [];
  let spritesPending = 0;
  let frameComplete = true;

  function log(text) {
    if (Module.kvLog) Module.kvLog(text);
  }

  // --- sprites: rasterised from their SVG at about the size they are drawn

  // The game's drawings are flat shapes: a file of those alone is drawn with the canvas's own
  // paths, which saves the browser making an SVG document for it (about a millisecond each,
  // two dozen on the menu); a file with anything more is left to the browser.
  const kGeometry = {
    rect: ['x', 'y', 'width', 'height', 'rx', 'ry'],
    circle: ['cx', 'cy', 'r'],
    ellipse: ['cx', 'cy', 'rx', 'ry'],
    polygon: ['points'],
    polyline: ['points'],
    path: ['d'],
  };
  const kPaint = ['fill', 'fill-opacity', 'fill-rule', 'stroke', 'stroke-width', 'stroke-opacity',
                  'stroke-linecap', 'stroke-linejoin', 'stroke-miterlimit'];
  const kKeywords = {
    'fill-rule': ['nonzero', 'evenodd'],
    'stroke-linecap': ['butt', 'round', 'square'],
    'stroke-linejoin': ['miter', 'round', 'bevel'],
  };
  const kNumbers = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/;

  function number(text) {
    return kNumbers.test(text) ? Number(text) : NaN;
  }

  function numbers(text) {
    const list = text.trim().split(/[\s,]+/).filter(Boolean).map(number);
    return list.some(isNaN) ? null : list;
  }

  function multiply(m, n) {
    return [m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
            m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
            m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]];
  }

  // A transform attribute as a matrix; null when it has anything else.
  function transformOf(text) {
    let m = [1, 0, 0, 1, 0, 0];
    const kinds = /(translate|scale|rotate|matrix)\s*\(([^)]*)\)/g;
    const rest = text.replace(kinds, function (all, name, args) {
      const v = numbers(args);
      if (!v) {
        m = null;
      } else if (m) {
        let n = null;
        const pair = v.length >= 1 && v.length <= 2;
        if (name === 'translate' && pair) n = [1, 0, 0, 1, v[0], v[1] || 0];
        if (name === 'scale' && pair) n = [v[0], 0, 0, v.length > 1 ? v[1] : v[0], 0, 0];
        if (name === 'matrix' && v.length === 6) n = v;
        if (name === 'rotate' && (v.length === 1 || v.length === 3)) {
          const a = v[0] * Math.PI / 180;
          const cx = v[1] || 0;
          const cy = v[2] || 0;
          const c = Math.cos(a);
          const s = Math.sin(a);
          n = [c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy];
        }
        m = n ? multiply(m, n) : null;
      }
      return ' ';
    });
    return m && /^[\s,]*$/.test(rest) ? m : null;
  }

  function shapePath(name, a) {
    const p = new Path2D();
    const n = function (key, fallback) {
      return a[key] === undefined ? fallback : number(a[key]);
    };
    if (name === 'path') {
      p.addPath(new Path2D(a.d || ''));
    } else if (name === 'polygon' || name === 'polyline') {
      const v = numbers(a.points || '');
      if (!v) return null;
      for (let i = 0; i + 1 < v.length; i += 2) {
        if (i === 0) p.moveTo(v[i], v[i + 1]);
        else p.lineTo(v[i], v[i + 1]);
      }
      if (name === 'polygon' && v.length >= 4) p.closePath();
    } else if (name === 'circle') {
      const r = n('r', 0);
      if (r > 0) p.arc(n('cx', 0), n('cy', 0), r, 0, 2 * Math.PI);
    } else if (name === 'ellipse') {
      let rx = n('rx', undefined);
      let ry = n('ry', undefined);
      if (rx === undefined) rx = ry;
      if (ry === undefined) ry = rx;
      if (rx > 0 && ry > 0) p.ellipse(n('cx', 0), n('cy', 0), rx, ry, 0, 0, 2 * Math.PI);
    } else if (name === 'rect') {
      const x = n('x', 0);
      const y = n('y', 0);
      const w = n('width', 0);
      const h = n('height', 0);
      let rx = n('rx', undefined);
      let ry = n('ry', undefined);
      if (rx === undefined) rx = ry === undefined ? 0 : ry;
      if (ry === undefined) ry = rx;
      rx = Math.min(Math.max(rx, 0), w / 2);
      ry = Math.min(Math.max(ry, 0), h / 2);
      if (w > 0 && h > 0) {
        if (rx > 0 && ry > 0) {
          const q = Math.PI / 2;
          p.moveTo(x + rx, y);
          p.lineTo(x + w - rx, y);
          p.ellipse(x + w - rx, y + ry, rx, ry, 0, -q, 0);
          p.lineTo(x + w, y + h - ry);
          p.ellipse(x + w - rx, y + h - ry, rx, ry, 0, 0, q);
          p.lineTo(x + rx, y + h);
          p.ellipse(x + rx, y + h - ry, rx, ry, 0, q, 2 * q);
          p.lineTo(x, y + ry);
          p.ellipse(x + rx, y + ry, rx, ry, 0, 2 * q, 3 * q);
          p.closePath();
        } else {
          p.rect(x, y, w, h);
        }
      }
    }
    for (const key of kGeometry[name]) {
      if (key === 'd' || key === 'points' || a[key] === undefined) continue;
      if (isNaN(number(a[key]))) return null;
    }
    return p;
  }

  // The drawing's shapes, each with its path, matrix and paint, and its size; null when the
  // file has more than flat shapes.
  function shapesOf(text) {
    // A comment or declaration; a tag: closing?, name, attributes, self-closing?; or text.
    const tags = new RegExp('<!--[\\s\\S]*?-->|<\\?[\\s\\S]*?\\?>|' +
        '<(\\/?)([a-zA-Z][\\w:-]*)((?:\\s+[\\w:-]+\\s*=\\s*(?:"[^"]*"|\'[^\']*\'))*)\\s*(\\/?)>|' +
        '([^<]+)', 'g');
    const attribute = /([\w:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;
    const root = {m: [1, 0, 0, 1, 0, 0], fill: '#000', 'fill-opacity': '1', 'fill-rule': 'nonzero',
                  stroke: 'none', 'stroke-width': '1', 'stroke-opacity': '1',
                  'stroke-linecap': 'butt', 'stroke-linejoin': 'miter', 'stroke-miterlimit': '4'};
    const stack = [];
    const shapes = [];
    let size = null;
    let at = 0;
    let match;
    while ((match = tags.exec(text))) {
      if (match.index !== at) return null;
      at = tags.lastIndex;
      if (match[5] !== undefined) {
        if (/\S/.test(match[5])) return null;
        continue;
      }
      if (match[2] === undefined) continue;  // a comment or the XML declaration
      const name = match[2];
      if (match[1]) {
        if (!stack.length || stack.pop().name !== name) return null;
        continue;
      }
      const a = {};
      attribute.lastIndex = 0;
      let pair;
      while ((pair = attribute.exec(match[3]))) {
        a[pair[1]] = pair[2] !== undefined ? pair[2] : pair[3];
      }
      const parent = stack.length ? stack[stack.length - 1].state : root;
      const state = Object.assign({}, parent);
      let own = [];
      if (name === 'svg') {
        if (stack.length || size) return null;
        const w = number(a.width || '');
        const h = number(a.height || '');
        const box = a.viewBox !== undefined ? numbers(a.viewBox) : [0, 0, w, h];
        if (!(w > 0 && h > 0) || !box || box.length !== 4) return null;
        if (!(box[2] > 0 && box[3] > 0)) return null;
        if (a.preserveAspectRatio !== undefined) return null;
        const s = Math.min(w / box[2], h / box[3]);
        // The view box fitted whole and centred (preserveAspectRatio's default).
        state.m = [s, 0, 0, s, (w - box[2] * s) / 2 - box[0] * s,
                   (h - box[3] * s) / 2 - box[1] * s];
        size = {width: w, height: h};
        own = ['xmlns', 'version', 'width', 'height', 'viewBox', 'xmlns:xlink'];
      } else if (name === 'g') {
        if (!size) return null;
      } else if (kGeometry[name]) {
        if (!size) return null;
        own = kGeometry[name];
      } else {
        return null;
      }
      for (const key in a) {
        if (own.includes(key)) continue;
        if (key === 'transform' && name !== 'svg') {
          const t = transformOf(a[key]);
          if (!t) return null;
          state.m = multiply(state.m, t);
        } else if (kPaint.includes(key)) {
          const v = a[key].trim();
          const colour = key === 'fill' || key === 'stroke';
          if (kKeywords[key] ? !kKeywords[key].includes(v) : !colour && isNaN(number(v))) {
            return null;
          }
          state[key] = v;
        } else {
          return null;
        }
      }
      if (kGeometry[name]) {
        const path = shapePath(name, a);
        if (!path) return null;
        shapes.push({path: path, state: state});
      }
      if (!match[4]) stack.push({name: name, state: state});
    }
    if (at !== text.length || stack.length || !size) return null;
    size.shapes = shapes;
    return size;
  }

  function paintShapes(c, drawing, sx, sy) {
    for (const shape of drawing.shapes) {
      const st = shape.state;
      const m = st.m;
      c.setTransform(sx * m[0], sy * m[1], sx * m[2], sy * m[3], sx * m[4], sy * m[5]);
      if (st.fill !== 'none') {
        c.globalAlpha = Math.max(0, Math.min(1, Number(st['fill-opacity'])));
        c.fillStyle = st.fill;
        c.fill(shape.path, st['fill-rule']);
      }
      const width = Number(st['stroke-width']);
      if (st.stroke !== 'none' && width > 0) {
        c.globalAlpha = Math.max(0, Math.min(1, Number(st['stroke-opacity'])));
        c.strokeStyle = st.stroke;
        c.lineWidth = width;
        c.lineCap = st['stroke-linecap'];
        c.lineJoin = st['stroke-linejoin'];
        c.miterLimit = Math.max(1, Number(st['stroke-miterlimit']));
        c.stroke(shape.path);
      }
    }
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
  }

  // svg: the drawing's text, read by the program (from the file at path, or a recoloured kit
  // it made); '' when the file could not be read.
  kv.addSprite = function (id, path, svg, width, height) {
    const sprite = {image: null, drawing: null, ready: false, width: width, height: height,
                    rasters: new Map(), tinted: new Map()};
    sprites[id] = sprite;
    const bytes = svg;
    if (!bytes) {
      log('Sprite could not be read: ' + path);
      return;
    }
    sprite.drawing = shapesOf(bytes);
    if (sprite.drawing) {
      sprite.ready = true;
      return;
    }
    const image = new Image();
    spritesPending++;
    loading.add(sprite);
    image.onload = function () {
      settle(sprite, true);
    };
    image.onerror = function () {
      log('Sprite could not be drawn: ' + path);
      settle(sprite, false);
    };
    // A data address is read without a trip through the browser. Once the page has loaded,
    // Chromium has read it by the end of the task that asked (checkLoaded), so a new screen's
    // frame is drawn again whole at once; else it is ready when decode() resolves.
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(bytes);
    sprite.image = image;
    // That comes before the load event, which waits for the page's next picture.
    image.decode().then(function () {
      settle(sprite, true);
    }, function () {});
    if (!checkQueued) {
      checkQueued = true;
      queueMicrotask(checkLoaded);
    }
  };

  // Paints an SVG text from its shapes at width x height; false when it is left to the
  // browser. For tests.
  kv.paintShapes = function (c, text, width, height) {
    const drawing = shapesOf(text);
    if (!drawing) return false;
    paintShapes(c, drawing, width / drawing.width, height / drawing.height);
    return true;
  };

  const loading = new Set();
  let checkQueued = false;
  // The last list drawn, to draw again as soon as the sprites it waited for are ready rather
  // than at the next display frame; it stays in the module's memory until the next is packed.
  let lastDraw = null;

  function settle(sprite, loaded) {
    if (!loading.delete(sprite)) return;
    sprite.ready = loaded;
    if (!loaded) sprite.image = null;  // drawn as nothing, and no frame waits for it
    spritesPending--;
    if (spritesPending === 0 && lastDraw && !frameComplete) kv.draw.apply(null, lastDraw);
  }

  function checkLoaded() {
    checkQueued = false;
    loading.forEach(function (sprite) {
      // (A broken one, or one without a size of its own, is left to its events.)
      if (sprite.image.complete && sprite.image.naturalWidth > 0) settle(sprite, true);
    });
  }

  // Raster sizes come in steps of a quarter octave, so a sprite that grows or shrinks
  // smoothly is rasterised a few times, not every frame.
  function step(pixels) {
    if (pixels <= 16) return Math.max(1, Math.ceil(pixels));
    return Math.ceil(Math.pow(2, Math.ceil(Math.log2(pixels) * 4) / 4));
  }

  function raster(sprite, w, h) {
    const wanted = Math.max(w, h * sprite.width / Math.max(sprite.height, 1e-3));
    // A sprite's first two sizes are rasterised as drawn, so the still pictures that make most
    // of a screen are copied one to one; sizes after those come in steps.
    let rw = Math.max(1, Math.ceil(wanted - 1e-3));
    let found = sprite.rasters.get(rw);
    if (found) return found;
    if (sprite.rasters.size >= 2) {
      rw = step(wanted);
      found = sprite.rasters.get(rw);
      if (found) return found;
    }
    const rh = Math.max(1, Math.round(rw * sprite.height / Math.max(sprite.width, 1e-3)));
    found = document.createElement('canvas');
    found.width = rw;
    found.height = rh;
    const c = found.getContext('2d');
    if (sprite.drawing) {
      paintShapes(c, sprite.drawing, rw / sprite.drawing.width, rh / sprite.drawing.height);
    } else {
      c.drawImage(sprite.image, 0, 0, rw, rh);
    }
    if (sprite.rasters.size > 8) {
      sprite.rasters.clear();
      sprite.tinted.clear();
    }
    sprite.rasters.set(rw, found);
    return found;
  }

  function tinted(sprite, source, r, g, b) {
    const key = source.width + ':' + r + ',' + g + ',' + b;
    let found = sprite.tinted.get(key);
    if (found) return found;
    found = document.createElement('canvas');
    found.width = source.width;
    found.height = source.height;
    const c = found.getContext('2d');
    c.drawImage(source, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    c.fillRect(0, 0, found.width, found.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(source, 0, 0);
    if (sprite.tinted.size > 24) sprite.tinted.clear();
    sprite.tinted.set(key, found);
    return found;
  }

  function byte(v) {
    return Math.max(0, Math.min(255, Math.round(v * 255)));
  }

  function css(f, o) {
    return 'rgba(' + byte(f[o]) + ',' + byte(f[o + 1]) + ',' + byte(f[o + 2]) + ',' +
        Math.max(0, Math.min(1, f[o + 3])) + ')';
  }

  function place(c, s, f, o) {
    const angle = -f[o + 10] * Math.PI / 180;
    const flags = f[o + 11];
    const sx = (flags & 1) ? -1 : 1;
    const sy = (flags & 2) ? -1 : 1;
    const cos = Math.cos(angle);
    const sin = Math.sin(angle);
    c.setTransform(cos * sx, sin * sx, -sin * sy, cos * sy, f[o + 6] * s, f[o + 7] * s);
  }

  function drawSprite(c, s, f, o) {
    const sprite = sprites[f[o + 1]];
    const w = f[o + 8] * s;
    const h = f[o + 9] * s;
    if (!sprite || w < 0.5 || h < 0.5 || f[o + 5] <= 0) return;
    if (!sprite.ready) {
      if (sprite.image) frameComplete = false;
      return;
    }
    let source = raster(sprite, w, h);
    const r = byte(f[o + 2]);
    const g = byte(f[o + 3]);
    const b = byte(f[o + 4]);
    if (r !== 255 || g !== 255 || b !== 255) source = tinted(sprite, source, r, g, b);
    place(c, s, f, o);
    c.globalAlpha = Math.min(1, f[o + 5]);
    c.drawImage(source, -w / 2, -h / 2, w, h);
  }

  function drawRect(c, s, f, o) {
    if (f[o + 5] <= 0) return;
    place(c, s, f, o);
    c.globalAlpha = 1;
    c.fillStyle = css(f, o + 2);
    const w = f[o + 8] * s;
    const h = f[o + 9] * s;
    c.fillRect(-w / 2, -h / 2, w, h);
  }

  function drawText(c, s, f, o, textBase) {
    const px = f[o + 12] * s;
    if (px < 1 || f[o + 5] <= 0) return;
    const lines = UTF8ToString(textBase + f[o + 18], f[o + 19]).split('\n');
    const flags = f[o + 11];
    place(c, s, f, o);
    c.globalAlpha = 1;
    c.font = ((flags & 4) ? 'bold ' : '') + px + 'px ' + kFont;
    c.textBaseline = 'middle';
    const align = f[o + 13];
    const half = f[o + 8] * s / 2;
    c.textAlign = align < 0 ? 'left' : align > 0 ? 'right' : 'center';
    const x = align < 0 ? -half : align > 0 ? half : 0;
    const skip = px * kLineSkip;
    const outline = f[o + 17] > 0;
    if (outline) {
      c.strokeStyle = css(f, o + 14);
      c.lineWidth = 2 * Math.max(1, Math.round(px * kOutline));
      c.lineJoin = 'round';
    }
    c.fillStyle = css(f, o + 2);
    for (let i = 0; i < lines.length; i++) {
      if (!lines[i]) continue;
      const y = -skip * lines.length / 2 + skip * (i + 0.5);
      if (outline) c.strokeText(lines[i], x, y);
      c.fillText(lines[i], x, y);
    }
  }

  function drawTrail(c, s, f, o, trailBase) {
    const n = f[o + 19];
    if (n < 2 || f[o + 5] <= 0) return;
    const p = (trailBase >> 2) + f[o + 18];  // x, y, width per point, head first
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = 'rgb(' + byte(f[o + 2]) + ',' + byte(f[o + 3]) + ',' + byte(f[o + 4]) + ')';
    let nx = 0;
    let ny = -1;
    const sides = [];
    for (let i = 0; i < n; i++) {
      const a = p + 3 * Math.max(0, i - 1);
      const b = p + 3 * Math.min(n - 1, i + 1);
      const dx = HEAPF32[b] - HEAPF32[a];
      const dy = HEAPF32[b + 1] - HEAPF32[a + 1];
      const length = Math.hypot(dx, dy);
      if (length > 1e-4) {
        nx = -dy / length;
        ny = dx / length;
      }
      const q = p + 3 * i;
      const half = HEAPF32[q + 2] * s / 2;
      const x = HEAPF32[q] * s;
      const y = HEAPF32[q + 1] * s;
      sides.push([x + nx * half, y + ny * half, x - nx * half, y - ny * half]);
    }
    for (let i = 0; i + 1 < n; i++) {
      // The ribbon fades out towards its tail.
      c.globalAlpha = f[o + 5] * (1 - (i + 0.5) / (n - 1));
      const a = sides[i];
      const b = sides[i + 1];
      c.beginPath();
      c.moveTo(a[0], a[1]);
      c.lineTo(b[0], b[1]);
      c.lineTo(b[2], b[3]);
      c.lineTo(a[2], a[3]);
      c.closePath();
      c.fill();
    }
  }

  // Items carry the viewport of the camera that drew them (centre and half size, reference
  // pixels); half sizes of zero mean the whole screen.
  function clipTo(c, s, f, o, clipped) {
    const wanted = f[o + 22] > 0 || f[o + 23] > 0;
    if (clipped) c.restore();
    if (!wanted) return false;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.beginPath();
    c.rect((f[o + 20] - f[o + 22]) * s, (f[o + 21] - f[o + 23]) * s, 2 * f[o + 22] * s,
           2 * f[o + 23] * s);
    c.clip();
    return true;
  }

  function sameClip(f, a, b) {
    return f[a + 20] === f[b + 20] && f[a + 21] === f[b + 21] && f[a + 22] === f[b + 22] &&
        f[a + 23] === f[b + 23];
  }

  function drawList(c, s, itemsPtr, count, textBase, trailBase, clear) {
    const f = HEAPF32;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = clear;
    c.fillRect(0, 0, c.canvas.width, c.canvas.height);
    let clipped = false;
    let last = -1;
    for (let i = 0; i < count; i++) {
      const o = (itemsPtr >> 2) + i * kItemFloats;
      if (last < 0 || !sameClip(f, o, last)) clipped = clipTo(c, s, f, o, clipped);
      last = o;
      switch (f[o]) {
        case 0: drawSprite(c, s, f, o); break;
        case 1: drawRect(c, s, f, o); break;
        case 2: drawText(c, s, f, o, textBase); break;
        case 3: drawTrail(c, s, f, o, trailBase); break;
      }
    }
    if (clipped) c.restore();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
  }

  kv.draw = function (itemsPtr, count, textBase, trailBase, r, g, b, a) {
    if (!context) return;
    // The game's first frame, its sprites in or not.
    if (kv.listsDrawn++ === 0) performance.mark('kickvale-first-list');
    lastDraw = [itemsPtr, count, textBase, trailBase, r, g, b, a];
    if (!kv.firstCompleteFrame && spritesPending > 0) {
      // The loading screen still covers the canvas: nothing to draw until the sprites are in.
      frameComplete = false;
      return;
    }
    frameComplete = true;
    const clear = 'rgba(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ',' + a + ')';
    drawList(context, scale, itemsPtr, count, textBase, trailBase, clear);
    kv.framesDrawn++;
    if (frameComplete && spritesPending === 0 && !kv.firstCompleteFrame) {
      kv.firstCompleteFrame = performance.now();
      performance.mark('kickvale-first-frame');
      if (kv.onFirstFrame) kv.onFirstFrame();
    }
  };
  kv.framesDrawn = 0;
  kv.listsDrawn = 0;  // lists the game handed over, drawn or not
  // Steps run since the page started: the game's pace.
  kv.stepsRun = 0;
  // Milliseconds of the last display frames on the main thread (steps and drawing), newest
  // last, and the time between those frames: what the display shows.
  kv.frameTimes = [];
  kv.frameIntervals = [];
  let lastFrameAt = 0;
  kv.frameTook = function (ms, steps) {
    const now = performance.now();
    kv.stepsRun += steps;
    kv.frameTimes.push(ms);
    if (lastFrameAt) kv.frameIntervals.push(now - lastFrameAt);
    lastFrameAt = now;
    if (kv.frameTimes.length > 600) kv.frameTimes.shift();
    if (kv.frameIntervals.length > 600) kv.frameIntervals.shift();
  };
  kv.firstCompleteFrame = 0;

  // The game's own picture at 720 x 1280 as a PNG file; false when it could not be written.
  kv.capture = function (path, itemsPtr, count, textBase, trailBase, r, g, b, a) {
    lastDraw = null;  // the capture's list took the place of the one drawn
    try {
      const picture = document.createElement('canvas');
      picture.width = kReferenceWidth;
      picture.height = kReferenceHeight;
      const clear = 'rgba(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ',' + a + ')';
      drawList(picture.getContext('2d'), 1, itemsPtr, count, textBase, trailBase, clear);
      const base64 = picture.toDataURL('image/png').split(',')[1];
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path + '.partial', bytes);
      FS.rename(path + '.partial', path);
      return true;
    } catch (e) {
      log('Screen capture not written: ' + path + ' (' + e + ')');
      return false;
    }
  };

  kv.measureText = function (textPtr, fontSize, bold) {
    if (!context) return 0;
    context.font = (bold ? 'bold ' : '') + fontSize + 'px ' + kFont;
    return context.measureText(UTF8ToString(textPtr)).width;
  };

  // --- the page: the canvas fitted to the safe area with bars, the pointer, the back gesture

  function fit() {
    const stage = canvas.parentElement;
    const w = stage.clientWidth;
    const h = stage.clientHeight;
    const cssWidth = Math.max(1, Math.floor(Math.min(w, h * kReferenceWidth / kReferenceHeight)));
    const cssHeight = Math.max(1, Math.floor(cssWidth * kReferenceHeight / kReferenceWidth));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
    scale = canvas.width / kReferenceWidth;
    context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    for (const sprite of sprites) {
      if (sprite) {
        sprite.rasters.clear();
        sprite.tinted.clear();
      }
    }
  }

  let pointerId = null;
  function pointer(kind, event) {
    const box = canvas.getBoundingClientRect();
    // Points in the bars land on the nearest edge, so a drag that wanders off stays on it.
    const x = Math.max(0, Math.min(1, (event.clientX - box.left) / box.width)) * kReferenceWidth;
    const y = Math.max(0, Math.min(1, (event.clientY - box.top) / box.height)) * kReferenceHeight;
    Module._kv_pointer(kind, x, y);
  }

  function listen() {
    // The first finger down is the pointer until it lifts.
    document.addEventListener('pointerdown', function (e) {
      kv.unlockSound();
      if (pointerId !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      pointerId = e.pointerId;
      pointer(0, e);
      e.preventDefault();
    }, {passive: false});
    document.addEventListener('pointermove', function (e) {
      if (e.pointerId === pointerId) pointer(1, e);
    });
    const up = function (e) {
      if (e.pointerId !== pointerId) return;
      pointerId = null;
      pointer(2, e);
    };
    document.addEventListener('pointerup', up);
    document.addEventListener('pointercancel', up);
    // No scrolling, zooming, pull-to-refresh or long-press menus while swiping.
    const hold = function (e) {
      if (e.cancelable) e.preventDefault();
    };
    document.addEventListener('touchmove', hold, {passive: false});
    document.addEventListener('touchstart', hold, {passive: false});
    document.addEventListener('contextmenu', hold);
    document.addEventListener('gesturestart', hold);
    document.addEventListener('keydown', function (e) {
      kv.unlockSound();
      if (e.key === 'Escape' && !e.repeat) Module._kv_back();
    });
    // The browser's back (gesture, button, key) comes back to a guard entry and is the game's
    // back key; the guard is put back each time.
    history.replaceState({kickvale: 'base'}, '');
    history.pushState({kickvale: 'guard'}, '');
    window.addEventListener('popstate', function () {
      history.pushState({kickvale: 'guard'}, '');
      Module._kv_back();
    });
    window.addEventListener('resize', fit);
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        kv.pauseSound();
        kv.syncData();
      } else {
        kv.resumeSound();
      }
    });
    window.addEventListener('pagehide', kv.syncData);
  }

  kv.start = function (canvasElement) {
    performance.mark('kickvale-start');
    canvas = canvasElement;
    fit();
    listen();
  };

  // --- sound

  let audio = null;
  let unlocked = false;
  let paused = false;
  const buffers = [];
  const voices = new Map();

  kv.unlockSound = function () {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
      // The game keeps the music asked for while sound could not run, and starts it now.
      audio.onstatechange = function () {
        if (audio.state === 'running') Module._kv_sound_started();
      };
    }
    if (unlocked && !paused) return;
    if (document.hidden) return;
    unlocked = true;
    paused = false;
    audio.resume().catch(function () {});
  };
  kv.pauseSound = function () {
    if (audio && unlocked) {
      paused = true;
      audio.suspend();
    }
  };
  kv.resumeSound = function () {
    if (audio && unlocked && paused) {
      paused = false;
      audio.resume();
    }
  };
  kv.soundState = function () {
    return audio ? audio.state : 'none';
  };
  kv.soundRunning = function () {
    return !!audio && audio.state === 'running';
  };
  // Voices playing now, for tests.
  kv.voicesPlaying = function () {
    return voices.size;
  };

  kv.addClip = function (id, samplesPtr, count, rate) {
    buffers[id] = {ptr: samplesPtr, count: count, rate: rate, buffer: null};
  };

  function bufferOf(id) {
    const clip = buffers[id];
    if (!clip) return null;
    if (!clip.buffer) {
      clip.buffer = audio.createBuffer(1, Math.max(1, clip.count), clip.rate);
      clip.buffer.copyToChannel(HEAPF32.subarray(clip.ptr >> 2, (clip.ptr >> 2) + clip.count), 0);
    }
    return clip.buffer;
  }

  function stopVoice(voice) {
    const v = voices.get(voice);
    if (!v) return;
    voices.delete(voice);
    try {
      v.source.stop();
    } catch (e) {
    }
    v.source.disconnect();
  }

  function startVoice(voice, play) {
    const buffer = bufferOf(play.clip);
    if (!buffer) return;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.loop = play.loop;
    source.playbackRate.value = Math.max(0.01, play.pitch);
    const gain = audio.createGain();
    gain.gain.value = play.volume;
    source.connect(gain);
    gain.connect(audio.destination);
    source.onended = function () {
      if (voices.get(voice) && voices.get(voice).source === source) voices.delete(voice);
    };
    source.start(audio.currentTime + Math.max(0, play.delay));
    voices.set(voice, {source: source, gain: gain, play: play});
  }

  kv.play = function (voice, clip, volume, pitch, loop, delay) {
    stopVoice(voice);
    if (!kv.soundRunning()) return;  // the game holds what is to wait
    startVoice(voice, {clip: clip, volume: volume, pitch: pitch, loop: !!loop, delay: delay});
  };
  kv.stop = stopVoice;
  kv.setVolume = function (voice, volume) {
    const v = voices.get(voice);
    if (v) v.gain.gain.value = volume;
  };
  kv.setPitch = function (voice, pitch) {
    const v = voices.get(voice);
    if (v) v.source.playbackRate.value = Math.max(0.01, pitch);
  };

  // --- the game's files, in the one package the page fetched

  let assets;
  // Its size in bytes; -1 when the page has none to give.
  kv.assetsSize = function () {
    if (assets === undefined) assets = Module.kvAssets ? Module.kvAssets() : null;
    return assets ? assets.byteLength : -1;
  };
  kv.takeAssets = function (into) {
    HEAPU8.set(new Uint8Array(assets), into);
    assets = null;
  };

  // The game cannot go on: the page says why.
  kv.fail = function (text) {
    log(text);
    if (Module.kvFail) Module.kvFail(text);
  };

  // --- the data folder on IndexedDB

  // Files of the data folder as last written to IndexedDB: name -> "mtime:size".
  let stored = new Map();

  // The page may have asked IndexedDB for the folder's database already (loader.js): then the
  // program does not wait for it to open, nor, on a first visit, for it to be made.
  kv.mountData = function () {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency('kickvale-data');
    const read = function () {
      FS.syncfs(true, function (error) {
        if (error) log('The saved game could not be read: ' + error);
        performance.mark('kickvale-data-read');
        stored = folderStamps();
        removeRunDependency('kickvale-data');
      });
    };
    if (!Module.kvDataBase || Module.kvDataVersion !== IDBFS.DB_VERSION ||
        Module.kvDataStore !== IDBFS.DB_STORE_NAME) {
      read();
      return;
    }
    const opened = Module.kvDataBase.then(function (db) {
      if (db && !IDBFS.dbs[kDataFolder]) IDBFS.dbs[kDataFolder] = db;
    });
    Promise.resolve(Module.kvDataListed).then(function (listed) {
      if (listed !== false) {
        opened.then(read);
        return;
      }
      // Nothing saved yet: the game starts on the empty folder while the database is made.
      performance.mark('kickvale-data-read');
      removeRunDependency('kickvale-data');
    });
  };

  function folderStamps() {
    const stamps = new Map();
    try {
      for (const name of FS.readdir(kDataFolder)) {
        if (name === '.' || name === '..') continue;
        const stat = FS.stat(kDataFolder + '/' + name);
        if (FS.isFile(stat.mode)) stamps.set(name, stat.mtime.getTime() + ':' + stat.size);
      }
    } catch (e) {
    }
    return stamps;
  }

  // After each committed save of the store (and when the page is hidden or left): the files
  // of the folder that changed go to IndexedDB in one transaction begun at once, so a tab
  // closed or reloaded right after a save still finds the save.
  kv.syncData = function () {
    const now = folderStamps();
    const changed = [];
    now.forEach(function (stamp, name) {
      if (stored.get(name) !== stamp) changed.push(name);
    });
    const removed = [];
    stored.forEach(function (stamp, name) {
      if (!now.has(name)) removed.push(name);
    });
    if (!changed.length && !removed.length) return;
    const db = IDBFS.dbs[kDataFolder];
    if (!db) {
      // The folder was never read from IndexedDB (it was not there): write it the long way.
      stored = now;
      FS.syncfs(false, function (error) {
        if (error) log('The game could not be saved to the browser: ' + error);
        kv.syncsDone++;
      });
      return;
    }
    stored = now;
    kv.syncsInFlight++;
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (name) {
      const path = kDataFolder + '/' + name;
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (!error) store.put({timestamp: entry.timestamp, mode: entry.mode,
                               contents: entry.contents.slice()}, path);
      });
    });
    removed.forEach(function (name) {
      store.delete(kDataFolder + '/' + name);
    });
    // Committed now rather than once the page's task ends: a reload or a closed tab right
    // after would otherwise abort it.
    if (transaction.commit) transaction.commit();
    transaction.oncomplete = function () {
      kv.syncsInFlight--;
      kv.syncsDone++;
    };
    transaction.onerror = transaction.onabort = function () {
      kv.syncsInFlight--;
      // Written again at the next save, or when the page is hidden.
      stored = new Map();
      log('The game could not be saved to the browser: ' + transaction.error);
    };
  };

  // "name mtime:size" of each file in the data folder, for tests.
  kv.dataFiles = function () {
    const list = [];
    folderStamps().forEach(function (stamp, name) {
      list.push(name + ' ' + stamp);
    });
    return list;
  };

  kv.syncsDone = 0;
  kv.syncsInFlight = 0;

  // --- sharing and links

  kv.share = function (text, subject, path, mime) {
    let files = [];
    if (path) {
      try {
        const bytes = FS.readFile(path);
        const name = path.split('/').pop();
        files = [new File([bytes], name, {type: mime || 'image/png'})];
      } catch (e) {
        log('Share: the picture could not be read: ' + path);
      }
    }
    const data = {text: text, title: subject};
    if (files.length && navigator.canShare && navigator.canShare({files: files})) data.files = files;
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).catch(function (e) {
        log('Share ended: ' + e.name);
      });
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
      return 2;
    }
    return 0;
  };

  kv.openLink = function (url) {
    // A new tab that cannot reach back to the game.
    const opened = window.open(url, '_blank', 'noopener,noreferrer');
    if (opened) opened.opener = null;
  };

  return kv;
})();
