# The clan's history: chronicle kinds, yearly samples, exact replays.
# Whole games played again: over a minute and a half under the sanitizers.
qq_test(history_replay_test COST 100 ${CMAKE_CURRENT_LIST_DIR}/history_replay_test.cpp)
target_link_libraries(history_replay_test PRIVATE qq_sim)
qq_test(history_records_test COST 60 ${CMAKE_CURRENT_LIST_DIR}/history_records_test.cpp)
target_link_libraries(history_records_test PRIVATE qq_sim)
qq_test(history_pages_test ${CMAKE_CURRENT_LIST_DIR}/history_pages_test.cpp)
add_dependencies(history_pages_test qq_data)
qq_test(history_fast_test ${CMAKE_CURRENT_LIST_DIR}/history_fast_test.cpp)
target_link_libraries(history_fast_test PRIVATE qq_sim)
qq_test(history_summary_test ${CMAKE_CURRENT_LIST_DIR}/history_summary_test.cpp)
target_link_libraries(history_summary_test PRIVATE qq_sim)
