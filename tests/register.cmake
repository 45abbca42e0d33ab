# The clan register: kinship terms, the whole-clan tree and its page, the GEDCOM export.
qq_test(register_test ${CMAKE_CURRENT_LIST_DIR}/register_kinship_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/register_tree_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/register_gedcom_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/register_page_test.cpp)
add_dependencies(register_test qq_data)
target_link_libraries(register_test PRIVATE qq_game)
