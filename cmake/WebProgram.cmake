# The browser build of the program: build-web/index.html (the page, from web/shell.html),
# index.js and index.wasm (the game), index.data (the content, preloaded into the page's
# file system). The same index.js runs under node for the autoplay checks.
set_target_properties(spirewarden PROPERTIES OUTPUT_NAME index SUFFIX ".html")
list(GET SPIREWARDEN_WEB_CONTENT_SOURCES 0 web_content)
list(GET SPIREWARDEN_WEB_CONTENT_SOURCES 1 web_generated)
set(web_shell ${PROJECT_SOURCE_DIR}/web/shell.html)
target_link_options(spirewarden PRIVATE
  --shell-file ${web_shell}
  "SHELL:--preload-file ${web_content}@/content"
  "SHELL:--preload-file ${web_generated}@/generated"
  # Sources and build-time leftovers stay out of the download.
  "SHELL:--exclude-file */Sources/*"
  "SHELL:--exclude-file *.svg"
  -sENVIRONMENT=web,node
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=5242880
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  # What SDL2's browser audio and timers call in emscripten's library (its own port adds them).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['spirewarden_sdl_needs']"
  # Debian's emscripten calls an HTML minifier that it neither ships nor calls rightly.
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_spirewarden_console','_spirewarden_page_visibility']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','IDBFS','addRunDependency','removeRunDependency']")
set_property(TARGET spirewarden APPEND PROPERTY LINK_DEPENDS ${web_shell} ${PROJECT_SOURCE_DIR}/web/library.js)
