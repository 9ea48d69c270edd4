# Writes the page's service worker from its template (cmake -P, at every build): the files it
# keeps, each with the SHA-256 of its bytes, and a cache name from all of them, so that a change
# to any one is a new build. The worker is written only when it changes.
#   -DTEMPLATE=... -DOUTPUT=... -DDIRECTORY=build folder -DFILES=a|b|c
string(REPLACE "|" ";" FILES "${FILES}")
set(files_hash "")
set(entries "")
foreach(file ${FILES})
  file(SHA256 ${DIRECTORY}/${file} file_hash)
  string(APPEND files_hash "${file_hash}")
  list(APPEND entries "['${file}', '${file_hash}']")
endforeach()
string(SHA256 files_hash "${files_hash}")
string(SUBSTRING "${files_hash}" 0 16 QUILBO_FILES_HASH)
list(JOIN entries ",\n  " QUILBO_CACHED_FILES)
set(QUILBO_CACHED_FILES "\n  ${QUILBO_CACHED_FILES},\n")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
