olv_fuzz(dxf_reader DEPS ui_preview)
