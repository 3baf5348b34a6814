woodhew_fuzz_target(fuzz_mixer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mixer.cpp engine_audio)
