# The browsing pages, the end of a game, the hall of fame and the achievements, driven through the
# real shell.
qq_test(browse_test ${CMAKE_CURRENT_LIST_DIR}/browse_family_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/browse_person_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/browse_end_test.cpp)
target_link_libraries(browse_test PRIVATE qq_game)
add_dependencies(browse_test qq_data)
