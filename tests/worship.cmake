# Ancestor worship, the rising and the clan's dynasty, dream guidance and the incense shops: the
# rules alone, and the pages driven through the real shell.
foreach(t rules pages shops)
  qq_test(worship_${t}_test ${CMAKE_CURRENT_LIST_DIR}/worship_${t}_test.cpp)
  target_link_libraries(worship_${t}_test PRIVATE qq_game)
  add_dependencies(worship_${t}_test qq_data)
endforeach()
