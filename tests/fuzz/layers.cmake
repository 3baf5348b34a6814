woodhew_fuzz_target(fuzz_layers ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_layers.cpp engine_physics)
