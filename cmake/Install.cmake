# What `cmake --install` puts under the prefix:
#   include/olvenor-ui/{ui,platform}/...        the public headers, laid out as in this tree
#   lib/libolvenor_<library>.a                  the static libraries (the toolbar images are
#                                               compiled into libolvenor_ui_resources.a)
#   lib/cmake/OlvenorUI/                        the CMake package: find_package(OlvenorUI CONFIG)
#   lib/pkgconfig/olvenor-ui.pc                 the pkg-config file (olvenor-ui-desktop.pc for
#                                               the desktop window backend, where it is built)
# Add-ins keep including "ui/..." and "platform/..."; the include root is one folder down so the
# two generic folder names do not land directly in a system include folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(OLV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/olvenor-ui)
set(OLV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/OlvenorUI)
set(OLV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

get_property(olv_libs GLOBAL PROPERTY OLV_LIBRARIES)
install(TARGETS ${olv_libs} olvenor_ui
  EXPORT OlvenorUITargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${OLV_INSTALL_INCLUDEDIR})
install(EXPORT OlvenorUITargets
  NAMESPACE OlvenorUI::
  DESTINATION ${OLV_INSTALL_CMAKEDIR})

# The desktop window backend is optional: built only where SDL2 was found, and then a consumer's
# find_package looks for SDL2 (and Xlib) too, without failing when only the rest is used.
set(OLV_PACKAGE_DESKTOP OFF)
set(OLV_PACKAGE_X11 OFF)
if(TARGET platform_desktop)
  set(OLV_PACKAGE_DESKTOP ON)
  if(TARGET PkgConfig::X11)
    set(OLV_PACKAGE_X11 ON)
  endif()
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OlvenorUIConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/OlvenorUIConfig.cmake
  INSTALL_DESTINATION ${OLV_INSTALL_CMAKEDIR})
# 0.x: a new minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/OlvenorUIConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/OlvenorUIConfig.cmake
              ${PROJECT_BINARY_DIR}/package/OlvenorUIConfigVersion.cmake
        DESTINATION ${OLV_INSTALL_CMAKEDIR})

# pkg-config: static archives in the order a linker needs them (users before what they use),
# worked out from the libraries' dependencies among themselves.
set(olv_link_order "")
function(olv_visit lib)
  get_property(seen GLOBAL PROPERTY OLV_VISITED_${lib})
  if(seen)
    return()
  endif()
  set_property(GLOBAL PROPERTY OLV_VISITED_${lib} TRUE)
  get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(dep IN_LIST olv_libs)
      olv_visit(${dep})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY OLV_LINK_ORDER ${lib})
endfunction()
foreach(lib IN LISTS olv_libs)
  olv_visit(${lib})
endforeach()
get_property(olv_link_order GLOBAL PROPERTY OLV_LINK_ORDER)
list(REVERSE olv_link_order)
set(OLV_PC_LIBS "")
foreach(lib IN LISTS olv_link_order)
  # The desktop backend has a file of its own, olvenor-ui-desktop.pc, which also asks for SDL2.
  if(NOT lib STREQUAL "platform_desktop")
    string(APPEND OLV_PC_LIBS " -l$<TARGET_FILE_BASE_NAME:${lib}>")
  endif()
endforeach()
# The .pc file finds its prefix from where it lies, so an unpacked package works too.
if(IS_ABSOLUTE "${OLV_INSTALL_PKGCONFIGDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(OLV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(OLV_PC_INCLUDEDIR "${OLV_INSTALL_INCLUDEDIR}")
  set(OLV_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
else()
  string(REGEX REPLACE "[^/]+" ".." up "${OLV_INSTALL_PKGCONFIGDIR}")
  set(OLV_PC_PREFIX "\${pcfiledir}/${up}")
  set(OLV_PC_INCLUDEDIR "\${prefix}/${OLV_INSTALL_INCLUDEDIR}")
  set(OLV_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/olvenor-ui.pc.in ${PROJECT_BINARY_DIR}/package/olvenor-ui.pc.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package/olvenor-ui.pc
     INPUT ${PROJECT_BINARY_DIR}/package/olvenor-ui.pc.in)
install(FILES ${PROJECT_BINARY_DIR}/package/olvenor-ui.pc DESTINATION ${OLV_INSTALL_PKGCONFIGDIR})
if(OLV_PACKAGE_DESKTOP)
  set(OLV_PC_DESKTOP_REQUIRES "olvenor-ui sdl2")
  if(OLV_PACKAGE_X11)
    string(APPEND OLV_PC_DESKTOP_REQUIRES " x11")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/olvenor-ui-desktop.pc.in
                 ${PROJECT_BINARY_DIR}/package/olvenor-ui-desktop.pc.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package/olvenor-ui-desktop.pc
       INPUT ${PROJECT_BINARY_DIR}/package/olvenor-ui-desktop.pc.in)
  install(FILES ${PROJECT_BINARY_DIR}/package/olvenor-ui-desktop.pc DESTINATION ${OLV_INSTALL_PKGCONFIGDIR})
endif()
