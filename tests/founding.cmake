# Founding a clan, the year opening and the yearly keywords: their rules alone and their pages
# driven through the shell.
qq_test(founding_outcomes_test founding_outcomes_test.cpp)
target_link_libraries(founding_outcomes_test PRIVATE qq_game)

qq_test(founding_pages_test founding_pages_test.cpp)
target_link_libraries(founding_pages_test PRIVATE qq_game)
add_dependencies(founding_pages_test qq_data)
