olv_bench(containers DEPS ui_containers)
