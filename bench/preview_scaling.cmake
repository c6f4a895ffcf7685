olv_bench(preview_scaling DEPS ui_preview)
# Peak memory through every new and delete, counted as the preview tests count it.
target_sources(bench_preview_scaling PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/MemoryCounting.cpp)
if(OLV_BUILD_EXAMPLES)
  # The contact sheet is the cell-library command's own.
  target_link_libraries(bench_preview_scaling PRIVATE cellpreview_core)
  target_compile_definitions(bench_preview_scaling PRIVATE OLV_BENCH_CONTACT_SHEET
                                                           OLV_CELLPREVIEW_PATH="$<TARGET_FILE:cellpreview>")
  add_dependencies(bench_preview_scaling cellpreview)
endif()
