# The screen model on its own: lookups by name.
qq_test(ui_screen_test ${CMAKE_CURRENT_LIST_DIR}/ui_screen_test.cpp)
target_link_libraries(ui_screen_test PRIVATE qq_ui)
