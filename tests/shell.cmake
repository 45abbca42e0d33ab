# The shell, the overlays, the year chain and the headless driver.
qq_test(shell_test ${CMAKE_CURRENT_LIST_DIR}/shell_nav_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/shell_overlay_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_year_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/shell_layout_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_keys_test.cpp)
target_link_libraries(shell_test PRIVATE qq_game)
add_dependencies(shell_test qq_data)

qq_test(shell_driver_test COST 40 ${CMAKE_CURRENT_LIST_DIR}/shell_driver_test.cpp)
target_link_libraries(shell_driver_test PRIVATE qq_sim)
target_compile_definitions(shell_driver_test PRIVATE QQ_SIM_BIN="$<TARGET_FILE:qianqiu-sim>"
                                                     $<$<BOOL:${QQ_SANITIZE}>:QQ_SANITIZED>)
add_dependencies(shell_driver_test qq_data qianqiu-sim)

# Every screen against its layout; no test probes in this binary, so the registry holds the game's
# own screens only.
qq_test(shell_screens_test ${CMAKE_CURRENT_LIST_DIR}/shell_screens_test.cpp)
target_link_libraries(shell_screens_test PRIVATE qq_game)
add_dependencies(shell_screens_test qq_data)
