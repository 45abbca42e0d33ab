# The foundation: game state, names, the store files and the record's JSON view. Built on hand-made
# tables so they need no resource tree, but for the tables test, which edits a copy of the real ones.
# The saves' test kills a writer of a large clan forty times: over three minutes under the
# sanitizers.
set(QQ_FOUNDATION_COST_saves 200)
foreach(t state names saves journal background repair tables faults)
  qq_test(qq_foundation_${t}_test COST "${QQ_FOUNDATION_COST_${t}}" foundation_${t}_test.cpp)
  target_link_libraries(qq_foundation_${t}_test PRIVATE qq_game)
endforeach()
add_dependencies(qq_foundation_tables_test qq_data)
