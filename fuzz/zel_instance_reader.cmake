olv_fuzz(zel_instance_reader DEPS ui_tools)
