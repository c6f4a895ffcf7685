olv_bench(preview DEPS ui_preview)
