woodhew_fuzz_target(fuzz_gdpr_csv ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gdpr_csv.cpp game_services)
