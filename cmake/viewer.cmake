# The viewer needs SDL2, libepoxy, stb and a DejaVu font; without any of them the command is
# built headless and `mechshift view` says why.
set(MECHSHIFT_WITH_VIEWER OFF)
set(MECHSHIFT_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
if(MECHSHIFT_VIEWER)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
  pkg_check_modules(STB IMPORTED_TARGET stb)
  if(SDL2_FOUND AND EPOXY_FOUND AND STB_FOUND AND EXISTS "${MECHSHIFT_FONT_FILE}")
    set(MECHSHIFT_WITH_VIEWER ON)
  else()
    message(STATUS "The viewer is left out: it needs libsdl2-dev, libepoxy-dev, libstb-dev and "
      "fonts-dejavu-core (scripts/bootstrap installs them)")
  endif()
endif()
