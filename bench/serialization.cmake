olv_bench(serialization DEPS ui_persistence)
