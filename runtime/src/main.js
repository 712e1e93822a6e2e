// Entry of bvviewer.js: starts a viewer in place of each applet element of the page.
