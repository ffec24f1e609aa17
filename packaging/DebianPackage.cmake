# The Debian package, made by `cpack -G DEB` in the build folder from the
# install rules: CPack writes the control file, md5sums and archive, strips
# the program, and asks dpkg-shlibdeps for the runtime libraries. What stays
# ours is what only the project can say: the maintainer, the description,
# the copyright file and the changelog entry.
set(KESTRAVA_MAINTAINER "Kestrava maintainers <maintainers@users.noreply.c-seed-661c0b1b.example>"
    CACHE STRING "Name and address of whoever answers for the Debian package")
# The Debian revision of this upstream version: a package that is not native
# to Debian carries one, and its changelog is then changelog.Debian.
set(KESTRAVA_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package")
set(KESTRAVA_DEBIAN_VERSION ${PROJECT_VERSION}-${KESTRAVA_DEBIAN_REVISION})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrava)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${KESTRAVA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D space shooter against an enemy fleet")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrava is a single-player 3D space shooter for the desktop. Enemy ships
drift in from deep space; the player turns a lone ship, fires missiles along
its nose and scores ten points for every kill, against a choice of three
skies.

It plays with the keyboard, a gamepad and the mouse, in a window or
borderless fullscreen, and runs natively on Wayland and X11 with any
OpenGL 2.1 driver. Every mesh, texture and sound is made by the game's own
generator.")
# The package holds the program and the files every install has, never the
# bin/ copy a plain prefix install makes.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KESTRAVA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL loads libdecor's plugin at run time; without one, a Wayland desktop
# that leaves decorations to the client shows the window with no title bar.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
include(CPack)
