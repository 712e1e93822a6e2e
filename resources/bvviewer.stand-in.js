// Stand-in for the viewer runtime: a source tree without runtime/ has nothing to build
// bvviewer.js from, yet every publish needs the file. Tours published with it do not play.
