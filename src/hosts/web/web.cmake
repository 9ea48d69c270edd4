# The web page's build, with emscripten (emcmake cmake ...): the program, its platform and the web
# host, into quilbo.js and quilbo.wasm beside the page's own files. No window, no tests here.
add_compile_options(-fexceptions -DQUILBO_NO_PNG)
add_link_options(-fexceptions)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/shell/*.cpp src/text/*.cpp src/screen/*.cpp src/state/*.cpp
  src/formats/*.cpp src/editor/*.cpp src/files/*.cpp src/palette/*.cpp src/animation/*.cpp
  src/workshop/*.cpp src/assets/*.cpp src/hosts/script/*.cpp src/hosts/headless/*.cpp
  src/hosts/live/*.cpp src/hosts/web/*.cpp)
add_executable(quilbo src/main.cpp ${WEB_SOURCES})
target_include_directories(quilbo PRIVATE src)
set_target_properties(quilbo PROPERTIES SUFFIX ".js")
target_link_options(quilbo PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --preload-file ${CMAKE_SOURCE_DIR}/examples@/examples --exclude-file *.py)
# The example files are packed at the link: a change to one is a new link.
file(GLOB WEB_EXAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*)
set_property(TARGET quilbo APPEND PROPERTY LINK_DEPENDS ${WEB_EXAMPLE_FILES})

# The page itself, beside what emscripten makes; a change to it is copied on the next build.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
list(FILTER WEB_PAGE_FILES EXCLUDE REGEX "\\.in$")
set(WEB_PAGE_NAMES "")
foreach(page_file ${WEB_PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  configure_file(${page_file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
  list(APPEND WEB_PAGE_NAMES ${name})
endforeach()

# The app's icons, drawn from the title's logo by the tool the desktop install uses, built for
# this machine rather than for the page.
find_program(QUILBO_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(WEB_ICON_SIZES 192 512)
set(WEB_ICON_TOOL_SOURCES tools/make_icons.cpp src/assets/logo.cpp src/assets/font_glyphs.cpp
  src/platform/dac.cpp)
list(TRANSFORM WEB_ICON_TOOL_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
set(WEB_ICON_NAMES "")
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICON_NAMES quilbo-${size}.png)
endforeach()
list(APPEND WEB_ICON_NAMES quilbo-maskable.png)
list(TRANSFORM WEB_ICON_NAMES PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE WEB_ICON_FILES)
list(TRANSFORM WEB_ICON_NAMES PREPEND ${CMAKE_BINARY_DIR}/icons/ OUTPUT_VARIABLE WEB_ICONS_DRAWN)
add_custom_command(OUTPUT ${WEB_ICON_FILES}
  COMMAND ${QUILBO_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${WEB_ICON_TOOL_SOURCES}
    -lpng -o ${CMAKE_BINARY_DIR}/make_icons
  COMMAND ${CMAKE_BINARY_DIR}/make_icons ${CMAKE_BINARY_DIR}/icons ${WEB_ICON_SIZES} maskable
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_ICONS_DRAWN} ${CMAKE_BINARY_DIR}
  DEPENDS ${WEB_ICON_TOOL_SOURCES}
  COMMENT "Drawing the app's icons from the logo" VERBATIM)

# The service worker keeps every file the page needs, for visits without a network.
set(WEB_CACHED_FILES index.html ${WEB_PAGE_NAMES} quilbo.js quilbo.wasm quilbo.data
  ${WEB_ICON_NAMES})
list(REMOVE_DUPLICATES WEB_CACHED_FILES)
list(TRANSFORM WEB_CACHED_FILES PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE WEB_SERVED_FILES)
list(JOIN WEB_CACHED_FILES "|" WEB_CACHED_LIST)
# Run at every build, after everything it keeps is built: the worker's cache name must change
# when any of its files does, whichever rule made it (the worker itself is rewritten only then).
add_custom_target(quilbo_web_app ALL
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service_worker.js.in
    -DOUTPUT=${CMAKE_BINARY_DIR}/service_worker.js -DDIRECTORY=${CMAKE_BINARY_DIR}
    -DFILES=${WEB_CACHED_LIST} -P ${CMAKE_SOURCE_DIR}/src/hosts/web/service_worker.cmake
  # What `make web-run` serves: the page's own files and nothing else (the build folder beside
  # them holds CMake's files and the build's paths).
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SERVED_FILES} ${CMAKE_BINARY_DIR}/service_worker.js
    ${CMAKE_BINARY_DIR}/site
  DEPENDS quilbo ${WEB_ICON_FILES}
  COMMENT "Writing the service worker and putting the served page together in site/" VERBATIM)
