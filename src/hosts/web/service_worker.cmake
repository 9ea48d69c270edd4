# Writes the page's service worker from its template (cmake -P, at build time): the files it keeps
# and a cache name from what they hold, so that any change to one of them is a new cache.
#   -DTEMPLATE=... -DOUTPUT=... -DDIRECTORY=build folder -DFILES=a|b|c
string(REPLACE "|" ";" FILES "${FILES}")
set(files_hash "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 ${DIRECTORY}/${file} file_hash)
  string(APPEND files_hash "${file_hash}")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 files_hash "${files_hash}")
string(SUBSTRING "${files_hash}" 0 16 QUILBO_FILES_HASH)
list(JOIN quoted ", " QUILBO_CACHED_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
