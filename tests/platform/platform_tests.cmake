# The SDL back end's tests run in the unit binary; the launch binary starts the
# real game and the sound synthesizer. soundgen's signal side measures the
# shipped sounds.
foreach(binary tessaloo_tests tessaloo_launch_tests)
    target_link_libraries(${binary} PRIVATE tessaloo_sdl soundgen_dsp)
    # The art the build bakes, as the game finds it beside itself.
    target_compile_definitions(${binary} PRIVATE TESSALOO_BUILT_ASSETS_DIR="${TESSALOO_BUILD_ASSETS}")
    add_dependencies(${binary} tessaloo_baked_art)
endforeach()
target_compile_definitions(tessaloo_launch_tests PRIVATE
    TESSALOO_GAME_PATH="$<TARGET_FILE:tessaloo>"
    TESSALOO_SOUNDGEN_PATH="$<TARGET_FILE:soundgen>")
add_dependencies(tessaloo_launch_tests tessaloo soundgen)
# The real game ended at a few moments of each scripted reward flow (a clean
# quit, SIGTERM and SIGKILL) and launched again: nothing paid is lost.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME KillMatrix.TheRealGameEndedMidFlowLosesNothingPaid
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/kill-matrix
                $<TARGET_FILE:tessaloo> --moments 2)
    set_tests_properties(KillMatrix.TheRealGameEndedMidFlowLosesNothingPaid PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600 LABELS launch)
endif()
