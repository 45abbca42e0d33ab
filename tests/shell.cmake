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

# Whole games of every player under the invariant checker (bench/soak.sh), bounded: a few clans a
# player, each stopped as a year opens (250, or 0 in the sanitizer build), and one with saves on
# (none in the sanitizer build, whose save runs are the kill and fault runs). bench/README.md
# gives the full run.
if(QQ_SANITIZE)
  set(QQ_SOAK_GAMES 3 0 2 0)
else()
  set(QQ_SOAK_GAMES 10 1 2 250)
endif()
add_test(NAME soak_short COMMAND ${PROJECT_SOURCE_DIR}/bench/soak.sh $<TARGET_FILE:qianqiu-sim>
                                 ${QQ_SOAK_GAMES})
set_tests_properties(soak_short PROPERTIES TIMEOUT 300 COST 30)
