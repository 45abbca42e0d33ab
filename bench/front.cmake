# Frame times of full redraws offscreen, and a script that measures the real game's process:
# idle CPU, cold start to the first frame and peak memory (run: cmake --build . --target
# bench_front_process).
qq_bench(front_frame_bench ${CMAKE_CURRENT_LIST_DIR}/front_frame_bench.cpp)
target_link_libraries(front_frame_bench PRIVATE qq_front qq_test_support)
add_dependencies(front_frame_bench qq_data art)

if(TARGET qianqiu)
  add_custom_target(bench_front_process
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/front_process.sh $<TARGET_FILE:qianqiu> ${QQ_RES_DIR}
    DEPENDS qianqiu qq_data art
    USES_TERMINAL)
endif()

# What one texture costs the process beyond its pixels under the renderer in use (the texture
# cache's charge for each): run under xvfb-run, see bench/README.md.
find_package(SDL2 CONFIG REQUIRED)
add_executable(texture_cost ${CMAKE_CURRENT_LIST_DIR}/texture_cost.cpp)
qq_settings(texture_cost)
target_link_libraries(texture_cost PRIVATE SDL2::SDL2)
