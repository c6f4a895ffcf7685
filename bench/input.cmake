# The sample panel is the sample add-in's; it is there when the examples are built.
if(OLV_BUILD_EXAMPLES)
  olv_bench(input DEPS sample_beam_addin platform_testkit)
  target_compile_definitions(bench_input PRIVATE OLV_EXAMPLES_DATA_DIR="${PROJECT_SOURCE_DIR}/examples/data")
endif()
