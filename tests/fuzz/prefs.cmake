woodhew_fuzz_target(fuzz_prefs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_prefs.cpp engine_core)
