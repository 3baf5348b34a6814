woodhew_fuzz_target(fuzz_level_file ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_level_file.cpp game_flow)
