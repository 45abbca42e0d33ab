# Checks the generated resource tree: every picture the game can ask for exists and decodes.
pkg_check_modules(QQ_TEST_CAIRO REQUIRED IMPORTED_TARGET cairo)
qq_test(assets_test ${CMAKE_CURRENT_SOURCE_DIR}/assets_test.cpp)
target_include_directories(assets_test PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(assets_test PRIVATE PkgConfig::QQ_TEST_CAIRO)
add_dependencies(assets_test art)
