# The pictures and sounds come from the shared tree QQ_ASSET_TREE, a build of tools/ of its own:
# tools/build_shared_assets.cmake brings it up to date and copies its assets into this build's
# resource tree. The first build that needs them compiles and runs the generators; the others find
# them made and copy them.
add_custom_target(art ALL
  COMMAND ${CMAKE_COMMAND} -DQQ_SOURCE=${CMAKE_SOURCE_DIR}/tools -DQQ_TREE=${QQ_ASSET_TREE}
          -DQQ_RES=${QQ_RES_DIR} -DQQ_GENERATOR=${CMAKE_GENERATOR} -DQQ_WERROR=${QQ_WERROR}
          -P ${CMAKE_SOURCE_DIR}/tools/build_shared_assets.cmake
  COMMENT "Pictures and sounds from ${QQ_ASSET_TREE}"
  VERBATIM)
add_custom_target(sound ALL)
add_dependencies(sound art)

# The sound test runs the generator itself.
add_executable(qianqiu-soundgen IMPORTED)
set_target_properties(qianqiu-soundgen PROPERTIES
                      IMPORTED_LOCATION ${QQ_ASSET_TREE}/soundgen/qianqiu-soundgen)
