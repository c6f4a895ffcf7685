# The Debian package libolvenor-ui-dev, made by CPack from what `cmake --install` installs:
#   cpack --preset release         (after building the release preset)
# or from any built tree: cpack --config <build>/CPackConfig.cmake. It installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libolvenor-ui-dev)
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "Olvenor UI maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "User-interface library for host add-ins: property panels, views, tool bases, previews")
set(CPACK_PACKAGE_DESCRIPTION
    "Static libraries, headers, CMake package (find_package(OlvenorUI)) and pkg-config file
(olvenor-ui) of the Olvenor UI library, with the stand-ins of the host, data-model library and
control toolkit that let an add-in's panels and tools run and be tested without the host.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the headers include and the archives link (Cairo, FreeType, pugixml, via pkg-config or the
# CMake package), and the font text is drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcairo2-dev, libfreetype-dev | libfreetype6-dev, libpugixml-dev, fonts-dejavu-core, pkgconf | pkg-config")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake (>= 3.25), g++ (>= 4:12)")
if(TARGET platform_desktop)
  # Only the desktop window backend needs it, and a consumer's find_package copes without it.
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", libsdl2-dev")
endif()
# Nothing but the package itself goes into the output folder's package.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
