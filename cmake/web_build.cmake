# The Emscripten toolchain searches only its own sysroot. nlohmann/json is
# header-only: its Debian headers are shared through a folder that holds
# nothing else, so no host system header leaks into the browser build.
find_path(TESSALOO_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(TESSALOO_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${TESSALOO_WEB_HEADERS}")
file(CREATE_LINK "${TESSALOO_HOST_JSON_DIR}/nlohmann" "${TESSALOO_WEB_HEADERS}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${TESSALOO_WEB_HEADERS}"
    INTERFACE_INCLUDE_DIRECTORIES "${TESSALOO_WEB_HEADERS}")
set(TESSALOO_BENCH OFF)

# Level files throw on bad input and are read with a fallback: keep exceptions.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# What the build bakes for the page, packed at /assets/art: the animal atlas,
# rendered from the emoji font, and the text glyphs, from the text font, by
# host tools built on their own here, as the browser build cannot run what it
# compiles.
set(TESSALOO_WEB_ART_DIR "${CMAKE_BINARY_DIR}/baked-art")
set(TESSALOO_ANIMAL_ATLAS "${TESSALOO_WEB_ART_DIR}/animals.atlas")
set(TESSALOO_TEXT_GLYPHS "${TESSALOO_WEB_ART_DIR}/text.glyphs")
file(MAKE_DIRECTORY "${TESSALOO_WEB_ART_DIR}")
find_program(TESSALOO_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(TESSALOO_EMOJI_FONT NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(TESSALOO_TEXT_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host-tools")
file(GLOB BAKE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/apps/bakeart/*"
     "${CMAKE_SOURCE_DIR}/src/art/animal_*" "${CMAKE_SOURCE_DIR}/src/art/pixel_canvas.*"
     "${CMAKE_SOURCE_DIR}/src/art/glyph_outlines.*" "${CMAKE_SOURCE_DIR}/src/art/baked_file.h"
     "${CMAKE_SOURCE_DIR}/src/platform/sdl/animal_font_atlas.*")
add_custom_command(OUTPUT "${TESSALOO_ANIMAL_ATLAS}" "${TESSALOO_TEXT_GLYPHS}"
    COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_SOURCE_DIR}/apps/bakeart" -B "${HOST_TOOLS_DIR}"
            -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${TESSALOO_HOST_CXX}"
    COMMAND "${CMAKE_COMMAND}" --build "${HOST_TOOLS_DIR}"
    COMMAND "${HOST_TOOLS_DIR}/tessaloo-bake-animals" "${TESSALOO_EMOJI_FONT}"
            "${TESSALOO_ANIMAL_ATLAS}"
    COMMAND "${HOST_TOOLS_DIR}/tessaloo-bake-glyphs" "${TESSALOO_TEXT_FONT}"
            "${TESSALOO_TEXT_GLYPHS}"
    DEPENDS ${BAKE_SOURCES}
    COMMENT "Baking the animal atlas and the text glyphs from their fonts")
add_custom_target(tessaloo_baked_art DEPENDS "${TESSALOO_ANIMAL_ATLAS}" "${TESSALOO_TEXT_GLYPHS}")
