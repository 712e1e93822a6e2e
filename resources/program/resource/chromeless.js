// Opens a page in a window of its own without the browser's bars, W x H pixels, centred on
// the screen. Stand-in of the viewer's pop-up script: the published tour page calls
// chromeless(url, name, width, height).
function chromeless(url, name, width, height) {
  var left = Math.max(0, Math.round((screen.availWidth - width) / 2));
  var top = Math.max(0, Math.round((screen.availHeight - height) / 2));
  var features = "width=" + width + ",height=" + height + ",left=" + left + ",top=" + top +
      ",menubar=no,toolbar=no,location=no,status=no,scrollbars=no,resizable=no";
  var win = window.open(url, name, features);
  if (win) win.focus();
  return win;
}
