// The window a tour plays in, as its closewindow action closes it. A launcher page's pop-up is
// a frame drawn in that page (Resource/chromeless.js): a page in a frame cannot close it, so it
// asks the launcher's script, which listens for this message from its own frame.

/**
 * Closes the tour's window: the pop-up frame of the launcher page when the tour runs in one,
 * else the browser window the tour was opened in.
 * @param {Window} win
 */
export function closeTourWindow(win) {
  if (win.parent && win.parent !== win) {
    win.parent.postMessage({ bv: 'closewindow' }, '*');
    return;
  }
  win.close();
}
