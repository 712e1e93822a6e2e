// What the runtime's modules use of the browser beyond the standard library's declarations.
interface Window {
  // Safari before 14.1 names the audio context with its prefix only.
  webkitAudioContext?: typeof AudioContext;
}
