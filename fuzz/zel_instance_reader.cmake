olv_fuzz(zel_instance_reader DEPS platform_zel)
