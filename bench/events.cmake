olv_bench(events DEPS platform_system)
