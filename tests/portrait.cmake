qq_test(portrait_test portrait_test.cpp)
target_link_libraries(portrait_test PRIVATE qq_game)
target_include_directories(portrait_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(portrait_test art)
