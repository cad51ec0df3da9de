# Installed like a game: PREFIX/bin/mechshift finds PREFIX/share/mechshift/content beside it.
include(GNUInstallDirs)
install(TARGETS mechshift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MECHSHIFT_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mechshift/content)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mechshift)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Mechshift developers <developers@mechshift.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "A 3D action game: a robot that turns into a car, a dragon, a helicopter and a dinosaur")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The build keeps its debug information (200 MB of the binary's 205); a player needs none of it.
set(CPACK_STRIP_FILES ON)
# The shared libraries the binary links are found by dpkg-shlibdeps; the font, libGL (which
# SDL and libepoxy open, and which no library the binary links depends on) and the GL
# drivers are opened at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MECHSHIFT_WITH_VIEWER)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
endif()
include(CPack)
