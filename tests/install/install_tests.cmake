# The install, its desktop files and the Debian package, checked with the
# installed programs and Debian's own validators.
# Only a release build is free of the source path (debug information and
# asserts name source files), and only it carries the hardening flags.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(release_build yes)
else()
    set(release_build no)
endif()
add_test(NAME Install.TheInstalledGamePlaysTheTutorialAwayFromTheBuildTree
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installed_game_test.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR} ${release_build})
add_test(NAME Install.TheDesktopEntryAndMetadataPassTheirValidators
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_files_test.sh ${CMAKE_BINARY_DIR})
# Packages are made from release builds, the one with Debian's hardening
# flags; a sanitized one links its runtime.
if(NOT TESSALOO_SANITIZE AND NOT TESSALOO_THREAD_SANITIZE)
    add_test(NAME Install.TheDebianPackageBuildsWithItsRuntimeDependencies
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/debian_package_test.sh ${CMAKE_BINARY_DIR}
                ${release_build})
endif()
set_tests_properties(Install.TheInstalledGamePlaysTheTutorialAwayFromTheBuildTree
                     Install.TheDesktopEntryAndMetadataPassTheirValidators PROPERTIES LABELS install)
if(TEST Install.TheDebianPackageBuildsWithItsRuntimeDependencies)
    set_tests_properties(Install.TheDebianPackageBuildsWithItsRuntimeDependencies PROPERTIES LABELS install)
endif()
