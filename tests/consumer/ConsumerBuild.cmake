# Builds the add-in in addin/ against the library one way, checks how it was built, and runs it:
#
#   cmake -DMODE=<install|deb|fetchcontent> -DSOURCE_DIR=<this repository> -DBINARY_DIR=<built tree>
#         -DWORK_DIR=<scratch folder> -DGENERATOR=<generator> -DCXX=<compiler> -DBUILD_TYPE=<type>
#         -DADDIN_WARNINGS=<flag|flag|...> -P ConsumerBuild.cmake
#
#   install       `cmake --install` of the built tree into a fresh prefix; find_package; also a
#                 plain compiler command with the flags pkg-config gives
#   deb           the Debian package made by CPack from the built tree, unpacked with dpkg -x
#   fetchcontent  FetchContent from the source tree, so the library is built inside the add-in's
#                 build, as a subproject, with the add-in's warnings set for the whole build
#
# The installed and unpacked libraries are the built tree's own; only fetchcontent compiles the
# library again. Everything happens under WORK_DIR, which is emptied first. Parallel jobs: the
# OLV_JOBS environment variable, else 2.
cmake_minimum_required(VERSION 3.25)

foreach(var MODE SOURCE_DIR BINARY_DIR WORK_DIR GENERATOR CXX BUILD_TYPE ADDIN_WARNINGS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "ConsumerBuild.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" ADDIN_WARNINGS "${ADDIN_WARNINGS}")
set(jobs 2)
if(DEFINED ENV{OLV_JOBS} AND "$ENV{OLV_JOBS}" MATCHES "^[1-9][0-9]*$")
  set(jobs $ENV{OLV_JOBS})
endif()
set(addin ${SOURCE_DIR}/tests/consumer/addin)
set(build ${WORK_DIR}/build)

# Runs a command; on failure stops with what it printed.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# require(<condition> MESSAGE <text>): stops with the text unless the condition holds.
function(require)
  cmake_parse_arguments(ARG "" "MESSAGE" "" ${ARGN})
  if(NOT (${ARG_UNPARSED_ARGUMENTS}))
    message(FATAL_ERROR "${ARG_MESSAGE}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(configure_args "")
if(MODE STREQUAL "install")
  set(prefix ${WORK_DIR}/prefix)
  run("cmake --install" ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix} --config ${BUILD_TYPE})
elseif(MODE STREQUAL "deb")
  get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
  find_program(CPACK cpack HINTS ${cmake_bin})
  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG dpkg)
  require(CPACK AND DPKG_DEB AND DPKG MESSAGE "cpack, dpkg and dpkg-deb are needed (Debian: cmake, dpkg)")
  run("cpack" ${CPACK} -G DEB --config ${BINARY_DIR}/CPackConfig.cmake -C ${BUILD_TYPE} -B ${WORK_DIR}/package)
  file(GLOB debs ${WORK_DIR}/package/libolvenor-ui-dev_*.deb)
  list(LENGTH debs count)
  require(count EQUAL 1 MESSAGE "expected one package libolvenor-ui-dev_*.deb, found: ${debs}")
  run("dpkg-deb -f" ${DPKG_DEB} -f ${debs} Package Depends Section)
  string(REGEX MATCH "Package: ([^\n]*)" _ "${run_output}")
  require(CMAKE_MATCH_1 STREQUAL "libolvenor-ui-dev" MESSAGE "wrong package name in:\n${run_output}")
  foreach(dependency libcairo2-dev libfreetype-dev libpugixml-dev fonts-dejavu-core)
    string(FIND "${run_output}" "${dependency}" at)
    require(at GREATER -1 MESSAGE "the package does not depend on ${dependency}:\n${run_output}")
  endforeach()
  run("dpkg -x" ${DPKG} -x ${debs} ${WORK_DIR}/unpacked)
  set(prefix ${WORK_DIR}/unpacked/usr)
  require(EXISTS ${prefix}/include/olvenor-ui/ui/containers/AbstractPropertyContainer.h
          MESSAGE "the package holds no headers under /usr/include/olvenor-ui")
elseif(MODE STREQUAL "fetchcontent")
  # Also as an add-in that sets its warnings for the whole build: they then reach the library's
  # sources, and the library must still build (it adds no -Werror of its own as a subproject).
  set(whole_build_warnings ${ADDIN_WARNINGS})
  list(REMOVE_ITEM whole_build_warnings -Werror)
  list(JOIN whole_build_warnings " " whole_build_warnings)
  list(APPEND configure_args -DOLVENOR_UI_SOURCE_DIR=${SOURCE_DIR} "-DCMAKE_CXX_FLAGS=${whole_build_warnings}")
else()
  message(FATAL_ERROR "ConsumerBuild.cmake: unknown MODE ${MODE}")
endif()

if(DEFINED prefix)
  # Nothing but the prefix may provide the package, and the library's headers are checked with
  # the add-in's warnings instead of being taken as system headers.
  list(APPEND configure_args -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
       -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON)
  set(include_root ${prefix}/include/olvenor-ui)
else()
  set(include_root ${SOURCE_DIR})
endif()

run("configuring the add-in" ${CMAKE_COMMAND} -S ${addin} -B ${build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    ${configure_args}
    -DCMAKE_PROJECT_NoteAddIn_INCLUDE=${SOURCE_DIR}/tests/consumer/NoLeakedOptions.cmake)
string(FIND "${run_output}" "No leaked build options" at)
require(at GREATER -1 MESSAGE "the check for leaked build options did not run:\n${run_output}")
if(DEFINED prefix)
  file(STRINGS ${build}/CMakeCache.txt found REGEX "^OlvenorUI_DIR:")
  string(FIND "${found}" "${prefix}/" at)
  require(at GREATER -1 MESSAGE "the package was found elsewhere: ${found}")
endif()
run("building the add-in" ${CMAKE_COMMAND} --build ${build} --parallel ${jobs})

# The add-in's sources are in its compile database, each built with exactly the add-in's warning
# flags (nothing of the library's own leaks in) and with the library's headers as normal headers.
file(READ ${build}/compile_commands.json database)
string(JSON entries LENGTH "${database}")
math(EXPR last "${entries} - 1")
set(seen "")
foreach(i RANGE ${last})
  string(JSON file GET "${database}" ${i} file)
  string(JSON command GET "${database}" ${i} command)
  get_filename_component(name ${file} NAME)
  if(NOT file MATCHES "^${addin}/")
    continue()
  endif()
  list(APPEND seen ${name})
  separate_arguments(words UNIX_COMMAND "${command}")
  foreach(flag IN LISTS ADDIN_WARNINGS)
    require(flag IN_LIST words MESSAGE "${name} is not built with ${flag}: ${command}")
  endforeach()
  foreach(word IN LISTS words)
    if(word MATCHES "^-W" AND NOT word IN_LIST ADDIN_WARNINGS)
      message(FATAL_ERROR "${name} gets a warning option the add-in did not ask for (${word}): ${command}")
    endif()
    if(word MATCHES "^-fsanitize")
      message(FATAL_ERROR "${name} gets a sanitizer option the add-in did not ask for: ${command}")
    endif()
  endforeach()
  require("-I${include_root}" IN_LIST words MESSAGE "${name} does not see ${include_root} as a normal include folder: ${command}")
endforeach()
foreach(name NoteView.cpp NotePanel.cpp NoteTool.cpp main.cpp)
  require(name IN_LIST seen MESSAGE "${name} is missing from the add-in's compile database")
endforeach()

if(MODE STREQUAL "fetchcontent")
  # The compile database is the add-in's to ask for: the library does not write one of its own
  # sources only.
  run("configuring the add-in without a compile database" ${CMAKE_COMMAND} -S ${addin}
      -B ${WORK_DIR}/no-database -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${configure_args})
  require(NOT EXISTS ${WORK_DIR}/no-database/compile_commands.json
          MESSAGE "the library wrote a compile database the add-in did not ask for")
  # As a subproject the library builds itself only.
  foreach(part tests bench examples fuzz)
    require(NOT EXISTS ${build}/_deps/olvenorui-build/${part}
            MESSAGE "the library built its ${part} inside the add-in's build")
  endforeach()
endif()

function(run_session program)
  set(prefs ${WORK_DIR}/prefs-${MODE})
  get_filename_component(program_name ${program} NAME)
  run("running ${program_name}" ${program} ${prefs})
  string(FIND "${run_output}" "note add-in: every step passed" at)
  require(at GREATER -1 MESSAGE "${program_name} did not pass:\n${run_output}")
  message(STATUS "${program_name} (${MODE}):\n${run_output}")
  file(REMOVE_RECURSE ${prefs})
endfunction()

require(EXISTS ${build}/libnote_addin.so MESSAGE "the add-in's shared object was not built")
run_session(${build}/note_addin_session)

# The desktop backend, where the library has one: the add-in links it and, without a display,
# hears so in one line.
if(DEFINED prefix AND EXISTS ${prefix}/lib/libolvenor_platform_desktop.a)
  require(EXISTS ${build}/note_addin_window MESSAGE "the package has the desktop backend, but the add-in could not link it")
endif()
if(EXISTS ${build}/note_addin_window)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                          ${build}/note_addin_window
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "note_addin_window: no window: " at)
  require(rc EQUAL 1 AND at GREATER -1 MESSAGE "note_addin_window without a display (${rc}):\n${out}\n${err}")
endif()

if(MODE STREQUAL "install")
  # pkg-config alone, as a build without CMake uses the library.
  find_program(PKG_CONFIG NAMES pkg-config pkgconf)
  require(PKG_CONFIG MESSAGE "pkg-config is needed")
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  run("pkg-config" ${PKG_CONFIG} --cflags --libs olvenor-ui)
  separate_arguments(flags UNIX_COMMAND "${run_output}")
  set(gives_root FALSE)
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-I(.*)")
      cmake_path(SET dir NORMALIZE "${CMAKE_MATCH_1}")
      if(dir STREQUAL include_root)
        set(gives_root TRUE)
      endif()
    endif()
  endforeach()
  require(gives_root MESSAGE "pkg-config does not give ${include_root}: ${run_output}")
  set(program ${WORK_DIR}/pkgconfig/note_addin_session)
  file(MAKE_DIRECTORY ${WORK_DIR}/pkgconfig)
  run("building with the pkg-config flags" ${CXX} -std=c++20 ${ADDIN_WARNINGS} -I${addin}
      ${addin}/NoteView.cpp ${addin}/NotePanel.cpp ${addin}/NoteTool.cpp ${addin}/main.cpp
      -o ${program} ${flags})
  run_session(${program})
endif()
