# Each layer compiles an include of its own and fails on one of the layer
# above: the include roots, not a convention, keep the arrows pointing down.
# layer | a header of its own | a header of a layer above it
set(LAYER_PROBES
    "tessaloo_engine|engine/scene.h|state/pref_keys.h"
    "tessaloo_state|state/pref_keys.h|audio/audio_manager.h"
    "tessaloo_anim|anim/move_component.h|game/board/board.h"
    "tessaloo_audio|audio/audio_manager.h|services/analytic_manager.h"
    "tessaloo_economy|economy/home_manager.h|ui/popup_manager.h"
    "tessaloo_services|services/analytic_manager.h|ads/ads_manager.h"
    "tessaloo_ads|ads/ads_manager.h|ui/popup_manager.h"
    "tessaloo_game|game/board/board.h|ui/play_ui.h"
    "tessaloo_art|art/scene_painter.h|ui/m_button.h"
    "tessaloo_ui|ui/play_ui.h|tools/levelgen/level_file.h"
    "tessaloo_tools|tools/levelgen/level_file.h|scenes/headless_play.h"
    "tessaloo_session|session/run_rules.h|platform/sdl/scene_renderer.h"
    "tessaloo_platform_shared|platform/shared/pointer_gestures.h|ui/m_button.h"
    "tessaloo_sdl|platform/sdl/scene_renderer.h|scenes/game_scene.h")
set(PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer-probes)
set(ALLOWED_PROBES "")
set(FORBIDDEN_PROBES "")
set(FORBIDDEN_HEADERS "")
foreach(probe IN LISTS LAYER_PROBES)
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 layer)
    list(GET fields 1 own)
    list(GET fields 2 above)
    foreach(kind allowed forbidden)
        if(kind STREQUAL "allowed")
            set(header ${own})
        else()
            set(header ${above})
        endif()
        set(target layer_probe_${kind}_${layer})
        file(WRITE ${PROBE_DIR}/${target}.cpp "#include \"${header}\"\n")
        add_library(${target} OBJECT EXCLUDE_FROM_ALL ${PROBE_DIR}/${target}.cpp)
        target_link_libraries(${target} PRIVATE ${layer})
    endforeach()
    list(APPEND ALLOWED_PROBES layer_probe_allowed_${layer})
    list(APPEND FORBIDDEN_PROBES layer_probe_forbidden_${layer})
    list(APPEND FORBIDDEN_HEADERS ${above})
endforeach()
string(REPLACE ";" "," allowed "${ALLOWED_PROBES}")
string(REPLACE ";" "," forbidden "${FORBIDDEN_PROBES}")
string(REPLACE ";" "," headers "${FORBIDDEN_HEADERS}")
add_test(NAME Layers.AnIncludeOfAHigherLayerDoesNotCompile
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src
            -DALLOWED=${allowed}
            -DFORBIDDEN=${forbidden} -DHEADERS=${headers}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set_tests_properties(Layers.AnIncludeOfAHigherLayerDoesNotCompile PROPERTIES LABELS unit)
