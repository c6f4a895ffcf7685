olv_bench(dxf_import DEPS platform_host_native)
