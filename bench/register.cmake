# The clan register at 20,000 persons: its layout and its frames in the software renderer.
qq_bench(register_bench ${CMAKE_CURRENT_LIST_DIR}/register_bench.cpp)
target_link_libraries(register_bench PRIVATE qq_front qq_test_support)
add_dependencies(register_bench qq_data art)
