# Validates the content tables under data/ as they stand in the source tree.
qq_test(content_test content_test.cpp)
target_link_libraries(content_test PRIVATE nlohmann_json::nlohmann_json)
