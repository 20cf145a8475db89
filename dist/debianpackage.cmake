# The Debian package, made by `cpack -G DEB` in the build folder: the program
# in /usr/games, the data and the desktop's files where a plain install under
# /usr puts them, the manual page compressed, and the copyright file and the
# changelog in the package's documentation folder. The package's own files
# belong to the component "package", which a plain `cmake --install` leaves out.

set(TALLOWMERE_PACKAGE_MAINTAINER "Tallowmere developers <developers@tallowmere.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

find_program(TALLOWMERE_GZIP gzip REQUIRED)
set(tallowmere_package_dir "${CMAKE_CURRENT_BINARY_DIR}/package")
set(tallowmere_package_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/tallowmere")

# Debian keeps manual pages and changelogs compressed at gzip's strongest,
# without the file name and time that would make every build differ.
set(tallowmere_package_compressed)
foreach(pair IN ITEMS "${CMAKE_CURRENT_BINARY_DIR}/tallowmere.6|tallowmere.6.gz"
                      "${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  add_custom_command(OUTPUT "${tallowmere_package_dir}/${name}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${tallowmere_package_dir}"
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" "${TALLOWMERE_GZIP}" "${source}"
            "${tallowmere_package_dir}/${name}"
    DEPENDS "${source}"
    VERBATIM)
  list(APPEND tallowmere_package_compressed "${tallowmere_package_dir}/${name}")
endforeach()
add_custom_target(tallowmere_package_files ALL DEPENDS ${tallowmere_package_compressed})

install(TARGETS tallowmere RUNTIME DESTINATION "${TALLOWMERE_PACKAGE_BINDIR}"
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES "${tallowmere_package_dir}/tallowmere.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES dist/copyright "${tallowmere_package_dir}/changelog.gz"
        DESTINATION "${tallowmere_package_doc_dir}" COMPONENT package EXCLUDE_FROM_ALL)

# One package of the shared files and the package's own, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallowmere)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL shared package)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME tallowmere)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLOWMERE_PACKAGE_MAINTAINER}")
# The libraries come from the program itself (dpkg-shlibdeps); zenity only
# shows a start-up failure in a dialog, which standard error has anyway.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS zenity)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "real-time artillery game for two to eight players on one screen
Every player drives a tank across a hilly landscape, aims its gun and fires
shells, missiles, MIRVs, nukes and machine-gun rounds at the others. Blasts
dig craters, the ground settles and earthquakes shake it; the last tank
standing wins the round, and winnings buy weapons in the shop between rounds.

Two to eight players share one screen and one keyboard or play with
joysticks, and computer players can fill the empty seats.")

include(CPack)
