# Install rules and the Debian package: the programs, the assets, a desktop
# entry, the icon at the usual sizes, AppStream metadata and manual pages.
set(TESSALOO_APP_ID io.tessaloo.Tessaloo)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(generated_dir ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS tessaloo tessaloo-cli tessaloo-levelgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TESSALOO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaloo)
install(FILES ${packaging_dir}/${TESSALOO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${packaging_dir}/${TESSALOO_APP_ID}.metainfo.xml
    ${generated_dir}/${TESSALOO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated_dir}/${TESSALOO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants manual pages and the changelog compressed, without time stamps.
set(compressed)
foreach(page tessaloo.6 tessaloo-cli.1 tessaloo-levelgen.1 changelog)
    configure_file(${packaging_dir}/${page} ${generated_dir}/${page} @ONLY)
    add_custom_command(OUTPUT ${generated_dir}/${page}.gz
        COMMAND gzip -9 -n -f -k ${generated_dir}/${page}
        DEPENDS ${generated_dir}/${page})
    list(APPEND compressed ${generated_dir}/${page}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
install(FILES ${generated_dir}/tessaloo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated_dir}/tessaloo-cli.1.gz ${generated_dir}/tessaloo-levelgen.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/copyright ${generated_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaloo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaloo)
set(CPACK_PACKAGE_VENDOR "The Tessaloo developers")
set(CPACK_PACKAGE_CONTACT "The Tessaloo developers <dev@tessaloo.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-connecting puzzle game with animals")
set(CPACK_PACKAGE_DESCRIPTION
    "Tap two equal animal tiles: when a path of at most two turns joins them\n\
through empty cells, both leave the board. Levels slide and rotate the board,\n\
hide bombs and add rockets, combos and stars, with a level map, boosters and\n\
daily rewards around them. Includes the command-line tools for checking and\n\
generating level records.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's "games" section wants its programs in /usr/games; ours go to bin/
# like every install of the project.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts are opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
include(CPack)
