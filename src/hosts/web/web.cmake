# The web page's build, with emscripten (emcmake cmake ...): the program, its platform and the web
# host, into quilbo.js and quilbo.wasm beside the page's own files. No window, no tests here.
add_compile_options(-fexceptions -DQUILBO_NO_PNG)
add_link_options(-fexceptions)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/shell/*.cpp src/text/*.cpp src/screen/*.cpp src/state/*.cpp
  src/formats/*.cpp src/editor/*.cpp src/files/*.cpp src/palette/*.cpp src/animation/*.cpp
  src/workshop/*.cpp src/assets/*.cpp src/hosts/headless/*.cpp src/hosts/web/*.cpp)
add_executable(quilbo src/main.cpp ${WEB_SOURCES})
target_include_directories(quilbo PRIVATE src)
set_target_properties(quilbo PROPERTIES SUFFIX ".js")
target_link_options(quilbo PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --preload-file ${CMAKE_SOURCE_DIR}/examples@/examples --exclude-file *.py)

# The page itself, beside what emscripten makes; a change to it is copied on the next build.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(page_file ${WEB_PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  configure_file(${page_file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
