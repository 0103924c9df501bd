// JavaScript pieces of emscripten's library that the browser build of SDL2 calls but does not
// ask for by itself (emscripten's own SDL2 port adds them to its link).
mergeInto(LibraryManager.library, {
  spirewarden_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  spirewarden_sdl_needs: function () {},

  // The pixel ratio SDL sizes the canvas by: the device's, times the page's render scale
  // (Module.spirewardenRenderScale, 1 unless the page was asked for a lower one). Below 1 the
  // game draws fewer pixels and the browser stretches them over the viewport.
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var scale = Module['spirewardenRenderScale'];
    return typeof scale == 'number' && scale > 0 && scale <= 1 ? ratio * scale : ratio;
  },
});
