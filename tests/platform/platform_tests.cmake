# The SDL back end's tests run in the main test binary; some launch the real
# game and the sound synthesizer.
target_link_libraries(tessaloo_tests PRIVATE tessaloo_sdl)
target_compile_definitions(tessaloo_tests PRIVATE
    TESSALOO_GAME_PATH="$<TARGET_FILE:tessaloo>"
    TESSALOO_SOUNDGEN_PATH="$<TARGET_FILE:soundgen>")
add_dependencies(tessaloo_tests tessaloo soundgen)
