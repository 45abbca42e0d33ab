# cmake -DQQ_SOURCE=tools -DQQ_TREE=DIR -DQQ_RES=DIR -DQQ_GENERATOR=G -DQQ_WERROR=ON|OFF -P this
# Configures the shared asset tree DIR the first time, builds it (the generators, then the assets
# when a generator changed) and copies the assets into the resource tree QQ_RES. Builds of
# several presets may run at once: they take turns on the shared tree.
file(MAKE_DIRECTORY ${QQ_TREE})
file(LOCK ${QQ_TREE}/.lock GUARD PROCESS TIMEOUT 1800)
if(NOT EXISTS ${QQ_TREE}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${QQ_SOURCE} -B ${QQ_TREE} -G ${QQ_GENERATOR}
                          -DCMAKE_BUILD_TYPE=Release -DQQ_WERROR=${QQ_WERROR}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
# Two jobs: the build around this one goes on beside it.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${QQ_TREE} --parallel 2 COMMAND_ERROR_IS_FATAL ANY)
# Files already copied keep their time and are skipped.
file(COPY ${QQ_TREE}/res/ DESTINATION ${QQ_RES})
