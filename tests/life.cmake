# A year of life: births, marriages, succession and the year's accounts, as rules alone and as the
# life-events and year-close pages driven through the shell.
foreach(t marriage succession rules accounts pages)
  qq_test(life_${t}_test ${CMAKE_CURRENT_LIST_DIR}/life_${t}_test.cpp)
  target_link_libraries(life_${t}_test PRIVATE qq_game)
  add_dependencies(life_${t}_test qq_data)
endforeach()
