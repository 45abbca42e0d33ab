# Saving and loading a large clan, and naming its next member, against plain JSON as a yardstick.
qq_bench(qq_saves_bench saves_bench.cpp)
target_link_libraries(qq_saves_bench PRIVATE qq_test_support)
