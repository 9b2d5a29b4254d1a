# Writes the site a host serves, and nothing else, into SITE_DIR: the page,
# the loader, the module and its data, the sounds the game streams, the
# manifest and icons, the service worker, and precompressed copies of the big
# files. The page and the worker carry the build's content hash, so a cached
# site is only ever replaced whole.
# Run as: cmake -DWEB_BUILD_DIR= -DPAGE_DIR= -DPAGE_HTML= -DICON_DIR= -DSOUNDS_DIR=
#         -DSITE_DIR= [-DBROTLI=] -P web_site.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SITE_DIR}")
file(MAKE_DIRECTORY "${SITE_DIR}")

# Every file but the two that carry the hash; their templates count instead.
set(hashed)
macro(site_copy from to)
    get_filename_component(folder "${SITE_DIR}/${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${from}" "${SITE_DIR}/${to}" ONLY_IF_DIFFERENT)
    list(APPEND hashed "${to}")
endmacro()

set(startup tessaloo.js tessaloo.wasm tessaloo.data)
foreach(name IN LISTS startup)
    site_copy("${WEB_BUILD_DIR}/${name}" "${name}")
endforeach()
file(GLOB page_files RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
# The loader is written into the page, which draws it without another request.
list(REMOVE_ITEM page_files sw.js loader.js)
foreach(name IN LISTS page_files)
    site_copy("${PAGE_DIR}/${name}" "${name}")
endforeach()
file(GLOB icons RELATIVE "${ICON_DIR}" "${ICON_DIR}/*.png")
foreach(name IN LISTS icons)
    site_copy("${ICON_DIR}/${name}" "icons/${name}")
endforeach()

# A clip is its path under sounds/ less the extension; Ogg Vorbis wins over WAV.
file(GLOB_RECURSE sound_files RELATIVE "${SOUNDS_DIR}" "${SOUNDS_DIR}/*.ogg" "${SOUNDS_DIR}/*.wav")
list(SORT sound_files)
set(clips "{}")
foreach(name IN LISTS sound_files)
    string(REGEX REPLACE "\\.(ogg|wav)$" "" clip "${name}")
    string(JSON known ERROR_VARIABLE missing GET "${clips}" "${clip}")
    if(missing OR name MATCHES "\\.ogg$")
        string(JSON clips SET "${clips}" "${clip}" "\"sounds/${name}\"")
    endif()
endforeach()
string(JSON clip_count LENGTH "${clips}")
math(EXPR last "${clip_count} - 1")
foreach(index RANGE ${last})
    string(JSON clip MEMBER "${clips}" ${index})
    string(JSON path GET "${clips}" "${clip}")
    string(REGEX REPLACE "^sounds/" "" name "${path}")
    site_copy("${SOUNDS_DIR}/${name}" "${path}")
endforeach()

list(SORT hashed)
set(listing "")
foreach(name IN LISTS hashed)
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND listing "${digest}  ${name}\n")
endforeach()
foreach(template "${PAGE_HTML}" "${PAGE_DIR}/sw.js" "${PAGE_DIR}/loader.js")
    file(SHA256 "${template}" digest)
    string(APPEND listing "${digest}  ${template}\n")
endforeach()
string(SHA256 build_hash "${listing}")
string(SUBSTRING "${build_hash}" 0 16 BUILD)

# What the page needs before its first frame, with sizes for its progress bar.
set(SITE "{}")
string(JSON SITE SET "${SITE}" build "\"${BUILD}\"")
set(sizes "{}")
foreach(name IN LISTS startup)
    file(SIZE "${SITE_DIR}/${name}" size)
    string(JSON sizes SET "${sizes}" "${name}" "${size}")
endforeach()
string(JSON SITE SET "${SITE}" startup "${sizes}")
string(JSON SITE SET "${SITE}" sounds "${clips}")

# What the worker keeps on its install: everything but the music, which it
# keeps as the game fetches it.
set(SHELL "\"index.html\"")
foreach(name IN LISTS hashed)
    if(NOT name MATCHES "^sounds/music/")
        string(APPEND SHELL ",\n  \"${name}\"")
    endif()
endforeach()
file(READ "${PAGE_DIR}/loader.js" LOADER)
configure_file("${PAGE_HTML}" "${SITE_DIR}/index.html" @ONLY)
configure_file("${PAGE_DIR}/sw.js" "${SITE_DIR}/sw.js" @ONLY)

# Precompressed copies of what compresses well, for hosts that serve them.
file(GLOB_RECURSE site_files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
foreach(name IN LISTS site_files)
    file(SIZE "${SITE_DIR}/${name}" size)
    if(size LESS 1024 OR NOT name MATCHES "\\.(js|wasm|data|wav|html|webmanifest)$")
        continue()
    endif()
    file(ARCHIVE_CREATE OUTPUT "${SITE_DIR}/${name}.gz" PATHS "${SITE_DIR}/${name}" FORMAT raw
         COMPRESSION GZip COMPRESSION_LEVEL 9)
    # A copy that saves less than a tenth (a noisy sound) is not worth a file.
    file(SIZE "${SITE_DIR}/${name}.gz" packed)
    math(EXPR worth "${size} * 9 / 10")
    if(packed GREATER_EQUAL worth)
        file(REMOVE "${SITE_DIR}/${name}.gz")
        continue()
    endif()
    if(BROTLI)
        execute_process(COMMAND "${BROTLI}" --quality=11 --force --output=${SITE_DIR}/${name}.br
                                "${SITE_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
message(STATUS "Site ${BUILD} written to ${SITE_DIR}")
