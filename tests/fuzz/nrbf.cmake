woodhew_fuzz_target(fuzz_nrbf ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_nrbf.cpp engine_nrbf)
