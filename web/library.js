// JavaScript pieces of emscripten's library that the browser build of SDL2 calls but does not
// ask for by itself (emscripten's own SDL2 port adds them to its link).
mergeInto(LibraryManager.library, {
  spirewarden_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  spirewarden_sdl_needs: function () {},
});
