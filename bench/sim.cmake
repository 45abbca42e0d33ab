# Whole games of the simulator, in-process and without saves: simulated years per second.
qq_bench(sim_bench ${CMAKE_CURRENT_LIST_DIR}/sim_bench.cpp)
target_link_libraries(sim_bench PRIVATE qq_sim)
target_include_directories(sim_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(sim_bench qq_data)
