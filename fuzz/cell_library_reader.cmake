olv_fuzz(cell_library_reader DEPS ui_preview)
