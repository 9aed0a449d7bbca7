# The page: kickvale.js, kickvale.wasm and kickvale.data (the assets) beside the page's own
# files, all in build-web/page. Included from src/CMakeLists.txt when building with emscripten.
set(KICKVALE_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web)
set(KICKVALE_PAGE_DIR ${PROJECT_BINARY_DIR}/page)

add_executable(kickvale app/WebMain.cpp)
target_link_libraries(kickvale PRIVATE kickvale_app kickvale_web)
set_target_properties(kickvale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KICKVALE_PAGE_DIR})
target_link_options(kickvale PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall
  # malloc and free for the tests, which hand the page's drawing lists of their own.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --pre-js ${KICKVALE_WEB_DIR}/js/runtime.js
)
# The assets are packed after the link (below): a changed asset relinks the program.
file(GLOB_RECURSE KICKVALE_ASSET_FILES CONFIGURE_DEPENDS ${KICKVALE_ASSETS_DIR}/*)
set_property(TARGET kickvale APPEND PROPERTY LINK_DEPENDS
  ${KICKVALE_WEB_DIR}/js/runtime.js ${KICKVALE_WEB_DIR}/tools/pack.mjs ${KICKVALE_ASSET_FILES})

# The page's own files, and the offline cache's list stamped with what was built.
file(GLOB KICKVALE_PAGE_FILES CONFIGURE_DEPENDS ${KICKVALE_WEB_DIR}/page/*)
# The copy below runs only when the program is linked: a changed page file relinks it.
set_property(TARGET kickvale APPEND PROPERTY LINK_DEPENDS ${KICKVALE_PAGE_FILES})
add_custom_command(TARGET kickvale POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KICKVALE_PAGE_FILES} ${KICKVALE_PAGE_DIR}
  # One file the page fetches and the program reads in place (PackedFileSystem).
  COMMAND node ${KICKVALE_WEB_DIR}/tools/pack.mjs ${KICKVALE_ASSETS_DIR}
          ${KICKVALE_PAGE_DIR}/kickvale.data
  COMMAND node ${KICKVALE_WEB_DIR}/tools/fonts.mjs ${KICKVALE_WEB_FONTS} ${KICKVALE_PAGE_DIR}
          ${KICKVALE_ASSETS_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
  COMMAND node ${KICKVALE_WEB_DIR}/tools/inline.mjs ${KICKVALE_PAGE_DIR}
  COMMAND node ${KICKVALE_WEB_DIR}/tools/stamp.mjs ${KICKVALE_PAGE_DIR}
  VERBATIM)
