// The tour's pop-up window. A current browser gives a page no window without its bars, so the
// window is drawn in the launcher page itself: a frame with a title bar and a border in the
// tour's pop-up colours (their mouse-down colours while it is dragged), a close button at the
// title bar's right, and the applet page in an inner frame of W x H pixels. It is dragged by its
// title bar and closed by its button or by the tour's closewindow action, which the tour sends
// up as a message.
//
// The launcher page calls
//   chromeless(u, n, W, H, X, Y, cD, cU, cO, cL, title, tW, borderColor, borderMouseDownColor,
//              titleColor, titleMouseDownColor, wNS, fSO)
// from a function that declares cD, cU and cO only for the close pictures the tour has; the
// others are looked up here, so they are declared here. The title bar shows tW as text: the
// title argument, which carries markup, is never put into the page. X and Y place the frame's
// corner in the page (centred in the page's view when null); cL, wNS and fSO (a browser
// window's features and a frameset's options) mean nothing to a frame drawn in the page.
//
// The frame lies in the page, not over the view: a frame larger than the view (a tall skin on
// a low screen) makes the page scroll, so every part of it, its close button too, can be
// brought into view. A drag keeps its corner at or below and right of the page's top-left
// corner, where the page can still scroll to its title bar.
//
// Plain script, loaded by a <script> tag before the launcher's own: no modules, no build step.

var cD, cU, cO, cL;

var bvChromeless = (function () {
  var TITLE_HEIGHT = 18;
  var BORDER = 2;
  var CLOSE_SIZE = 14;
  var open = {};

  function colour(value, fallback) {
    return typeof value === 'string' && /^#[0-9a-fA-F]{6}$/.test(value) ? value : fallback;
  }

  // Black or white, whichever reads better on the title bar's colour.
  function textOn(background) {
    var r = parseInt(background.substr(1, 2), 16);
    var g = parseInt(background.substr(3, 2), 16);
    var b = parseInt(background.substr(5, 2), 16);
    return 0.299 * r + 0.587 * g + 0.114 * b >= 140 ? '#000000' : '#ffffff';
  }

  function whole(value, fallback) {
    var n = Number(value);
    return value !== null && value !== undefined && value !== '' && isFinite(n) ? Math.round(n) : fallback;
  }

  // The first of the addresses that loads, else null.
  function firstLoading(addresses, done) {
    var i = 0;
    function next() {
      while (i < addresses.length && !(typeof addresses[i] === 'string' && addresses[i] !== '')) i++;
      if (i >= addresses.length) { done(null); return; }
      var address = addresses[i++];
      var probe = new Image();
      probe.onload = function () { done(address); };
      probe.onerror = next;
      probe.src = address;
    }
    next();
  }

  // The cross drawn in place of a close picture, in the title colour on the bar.
  function cross(doc, ink) {
    var ns = 'http://www.w3.org/2000/svg';
    var svg = doc.createElementNS(ns, 'svg');
    svg.setAttribute('width', String(CLOSE_SIZE));
    svg.setAttribute('height', String(CLOSE_SIZE));
    svg.setAttribute('viewBox', '0 0 14 14');
    svg.setAttribute('class', 'bv-popup-cross');
    var path = doc.createElementNS(ns, 'path');
    path.setAttribute('d', 'M3 3L11 11M11 3L3 11');
    path.setAttribute('stroke', ink);
    path.setAttribute('stroke-width', '2');
    svg.appendChild(path);
    svg.style.display = 'block';
    svg.style.pointerEvents = 'none';
    return svg;
  }

  function px(n) { return n + 'px'; }

  function chromeless(u, n, W, H, X, Y, down, up, over, link, title, tW, borderColor,
                      borderMouseDownColor, titleColor, titleMouseDownColor, wNS, fSO) {
    var doc = document;
    var name = typeof n === 'string' && n !== '' ? n : 'bvpopup';
    if (open[name]) open[name].close();

    var width = Math.max(1, whole(W, 400));
    var height = Math.max(1, whole(H, 300));
    var border = colour(borderColor, '#808080');
    var borderDrag = colour(borderMouseDownColor, border);
    var bar = colour(titleColor, '#000080');
    var barDrag = colour(titleMouseDownColor, bar);
    var outerWidth = width + 2 * BORDER;
    var outerHeight = height + TITLE_HEIGHT + 2 * BORDER;

    var frame = doc.createElement('div');
    frame.className = 'bv-popup';
    frame.setAttribute('data-name', name);
    var s = frame.style;
    s.position = 'absolute';
    s.zIndex = '2147483000';
    s.boxSizing = 'border-box';
    s.width = px(outerWidth);
    s.height = px(outerHeight);
    s.border = BORDER + 'px solid ' + border;
    s.background = bar;
    s.margin = '0';
    s.padding = '0';
    // The view without its scroll bars is the root's client box, or in a page without a
    // doctype (the launcher page has none) the body's: there the root's is its content's.
    var viewRoot = doc.compatMode === 'BackCompat' && doc.body ? doc.body : doc.documentElement;
    var viewportWidth = viewRoot.clientWidth || window.innerWidth;
    var viewportHeight = viewRoot.clientHeight || window.innerHeight;
    // Centred in the part of the page in view; a frame larger than the view at its top-left.
    var scrolledX = window.pageXOffset || 0;
    var scrolledY = window.pageYOffset || 0;
    var left = whole(X, scrolledX + Math.max(0, Math.round((viewportWidth - outerWidth) / 2)));
    var top = whole(Y, scrolledY + Math.max(0, Math.round((viewportHeight - outerHeight) / 2)));
    s.left = px(left);
    s.top = px(top);

    var titleBar = doc.createElement('div');
    titleBar.className = 'bv-popup-title';
    var t = titleBar.style;
    t.position = 'absolute';
    t.left = '0';
    t.top = '0';
    t.width = px(width);
    t.height = px(TITLE_HEIGHT);
    t.background = bar;
    t.cursor = 'move';
    t.userSelect = 'none';
    t.webkitUserSelect = 'none';
    t.touchAction = 'none';
    var caption = doc.createElement('span');
    caption.className = 'bv-popup-caption';
    caption.textContent = tW === undefined || tW === null ? '' : String(tW);
    var c = caption.style;
    c.position = 'absolute';
    c.left = '4px';
    c.right = px(CLOSE_SIZE + 8);
    c.top = '0';
    c.lineHeight = px(TITLE_HEIGHT);
    c.font = 'bold 11px Verdana, sans-serif';
    c.color = textOn(bar);
    c.whiteSpace = 'nowrap';
    c.overflow = 'hidden';
    c.textOverflow = 'ellipsis';
    c.pointerEvents = 'none';
    titleBar.appendChild(caption);

    var close = doc.createElement('div');
    close.className = 'bv-popup-close';
    close.setAttribute('role', 'button');
    close.setAttribute('aria-label', 'Close');
    var b = close.style;
    b.position = 'absolute';
    b.top = px((TITLE_HEIGHT - CLOSE_SIZE) / 2);
    b.right = '2px';
    b.width = px(CLOSE_SIZE);
    b.height = px(CLOSE_SIZE);
    b.cursor = 'pointer';
    b.overflow = 'hidden';
    titleBar.appendChild(close);
    frame.appendChild(titleBar);

    var inner = doc.createElement('iframe');
    inner.className = 'bv-popup-page';
    inner.name = name;
    inner.setAttribute('scrolling', 'no');
    inner.setAttribute('frameborder', '0');
    var f = inner.style;
    f.position = 'absolute';
    f.left = '0';
    f.top = px(TITLE_HEIGHT);
    f.width = px(width);
    f.height = px(height);
    f.border = '0';
    f.margin = '0';
    f.padding = '0';
    f.display = 'block';
    f.background = '#ffffff';
    inner.src = u;
    frame.appendChild(inner);
    doc.body.appendChild(frame);

    // Each state's picture, else the next one given of up, over and down, else the cross.
    var pictures = { up: null, over: null, down: null };
    var state = 'up';
    function showClose() {
      var address = pictures[state] || pictures.up || pictures.over || pictures.down;
      while (close.firstChild) close.removeChild(close.firstChild);
      close.setAttribute('data-state', state);
      if (address) {
        var img = doc.createElement('img');
        img.src = address;
        img.alt = '';
        img.draggable = false;
        img.style.display = 'block';
        img.style.width = px(CLOSE_SIZE);
        img.style.height = px(CLOSE_SIZE);
        img.style.pointerEvents = 'none';
        close.appendChild(img);
      } else {
        close.appendChild(cross(doc, textOn(dragging ? barDrag : bar)));
      }
    }
    var given = { up: up, over: over, down: down };
    var order = ['up', 'over', 'down'];
    var pending = order.length;
    order.forEach(function (which) {
      var candidates = [given[which], up, over, down];
      firstLoading(candidates, function (address) {
        pictures[which] = address;
        if (--pending === 0) { frame.setAttribute('data-close-ready', 'true'); }
        showClose();
      });
    });

    var dragging = null;
    function paint() {
      var pressed = !!dragging;
      frame.style.borderColor = pressed ? borderDrag : border;
      titleBar.style.background = pressed ? barDrag : bar;
      frame.style.background = pressed ? barDrag : bar;
      caption.style.color = textOn(pressed ? barDrag : bar);
      frame.setAttribute('data-dragging', String(pressed));
      showClose();
    }

    titleBar.addEventListener('pointerdown', function (e) {
      if (e.button !== 0 || close.contains(e.target)) return;
      e.preventDefault();
      dragging = { x: e.clientX, y: e.clientY, left: left, top: top };
      if (titleBar.setPointerCapture) titleBar.setPointerCapture(e.pointerId);
      // The inner page would take the pointer from the title bar when it passes over it.
      inner.style.pointerEvents = 'none';
      paint();
    });
    titleBar.addEventListener('pointermove', function (e) {
      if (!dragging) return;
      // The title bar stays reachable: never above or left of the page's corner, where no
      // scrolling could bring it back.
      left = Math.max(0, dragging.left + e.clientX - dragging.x);
      top = Math.max(0, dragging.top + e.clientY - dragging.y);
      frame.style.left = px(left);
      frame.style.top = px(top);
    });
    function endDrag() {
      if (!dragging) return;
      dragging = null;
      inner.style.pointerEvents = '';
      paint();
    }
    titleBar.addEventListener('pointerup', endDrag);
    titleBar.addEventListener('pointercancel', endDrag);

    var closePressed = false;
    close.addEventListener('pointerenter', function () { state = closePressed ? 'down' : 'over'; showClose(); });
    close.addEventListener('pointerleave', function () { state = 'up'; showClose(); });
    close.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      e.stopPropagation();
      closePressed = true;
      state = 'down';
      showClose();
    });
    close.addEventListener('pointerup', function () {
      if (!closePressed) return;
      closePressed = false;
      handle.close();
    });

    function onMessage(e) {
      if (e.source === inner.contentWindow && e.data && e.data.bv === 'closewindow') handle.close();
    }
    window.addEventListener('message', onMessage);

    var handle = {
      frame: frame,
      close: function () {
        window.removeEventListener('message', onMessage);
        if (frame.parentNode) frame.parentNode.removeChild(frame);
        if (open[name] === handle) delete open[name];
      }
    };
    open[name] = handle;
    paint();
    return handle;
  }

  return { chromeless: chromeless, TITLE_HEIGHT: TITLE_HEIGHT, BORDER: BORDER };
})();

function chromeless(u, n, W, H, X, Y, down, up, over, link, title, tW, borderColor,
                    borderMouseDownColor, titleColor, titleMouseDownColor, wNS, fSO) {
  return bvChromeless.chromeless(u, n, W, H, X, Y, down, up, over, link, title, tW, borderColor,
                                 borderMouseDownColor, titleColor, titleMouseDownColor, wNS, fSO);
}
