# The simulator's own judgments.
qq_test(sim_policy_test ${CMAKE_CURRENT_LIST_DIR}/sim_policy_test.cpp)
target_link_libraries(sim_policy_test PRIVATE qq_sim)
add_dependencies(sim_policy_test qq_data)

qq_test(sim_parallel_test ${CMAKE_CURRENT_LIST_DIR}/sim_parallel_test.cpp)
target_link_libraries(sim_parallel_test PRIVATE qq_sim)

qq_test(sim_saves_test COST 10 ${CMAKE_CURRENT_LIST_DIR}/sim_saves_test.cpp)
target_link_libraries(sim_saves_test PRIVATE qq_sim)
add_dependencies(sim_saves_test qq_data)
