woodhew_fuzz_target(fuzz_rich_text ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rich_text.cpp engine_ui)
