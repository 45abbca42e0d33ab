pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

qq_test(sound_test COST 4 ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp)
target_link_libraries(sound_test PRIVATE PkgConfig::VORBISFILE)
target_compile_definitions(sound_test PRIVATE
  QQ_SOUNDGEN="$<TARGET_FILE:qianqiu-soundgen>"
  QQ_SCRATCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/sound_scratch")
# The test reads what the generator wrote, so the sounds must exist before it runs.
add_dependencies(sound_test sound)
