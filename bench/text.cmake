olv_bench(text DEPS ui_persistence platform_testkit)
