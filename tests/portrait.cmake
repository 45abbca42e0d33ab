qq_test(portrait_test portrait_test.cpp)
target_link_libraries(portrait_test PRIVATE qq_game)
add_dependencies(portrait_test art)
