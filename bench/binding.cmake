olv_bench(binding DEPS ui_binding ui_persistence platform_testkit)
