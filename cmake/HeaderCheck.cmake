# Every public header compiles on its own (it includes what it uses, and including it twice is
# harmless) under the warning set add-ins build with. One source per header, generated here;
# the object library is part of the build, so a header that fails breaks the build.
#
# The headers are those of the libraries made with olv_library, so folders added later are
# checked without changes here. The sanitizer build would repeat the same compile; it skips it.
if(OLV_SANITIZE)
  return()
endif()

get_property(olv_libs GLOBAL PROPERTY OLV_LIBRARIES)
set(olv_check_dir ${PROJECT_BINARY_DIR}/header-check)
set(olv_check_sources "")
foreach(lib IN LISTS olv_libs)
  get_target_property(headers ${lib} HEADER_SET)
  if(NOT headers)
    continue()
  endif()
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
    set(source ${olv_check_dir}/${rel}.cpp)
    # Written only when its text changes, so a reconfigure recompiles nothing.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n" @ONLY)
    list(APPEND olv_check_sources ${source})
  endforeach()
endforeach()

if(olv_check_sources)
  add_library(olv_header_check OBJECT ${olv_check_sources})
  target_link_libraries(olv_header_check PRIVATE ${olv_libs})
  target_compile_options(olv_header_check PRIVATE ${OLV_ADDIN_WARNINGS})
endif()
