# The front end: rich text, the renderer drawn offscreen, the screens around the title, and the
# whole game under a virtual X server.
qq_test(front_rich_text_test ${CMAKE_CURRENT_LIST_DIR}/front_rich_text_test.cpp)
target_link_libraries(front_rich_text_test PRIVATE qq_front)

qq_test(front_glyph_cache_test ${CMAKE_CURRENT_LIST_DIR}/front_glyph_cache_test.cpp)
target_link_libraries(front_glyph_cache_test PRIVATE qq_front nlohmann_json::nlohmann_json)

qq_test(front_pages_test ${CMAKE_CURRENT_LIST_DIR}/front_pages_test.cpp)
target_link_libraries(front_pages_test PRIVATE qq_game nlohmann_json::nlohmann_json)
add_dependencies(front_pages_test qq_data)

qq_test(front_render_test ${CMAKE_CURRENT_LIST_DIR}/front_render_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/front_support_test.cpp)
target_link_libraries(front_render_test PRIVATE qq_front)
add_dependencies(front_render_test qq_data art)

find_program(QQ_XVFB_RUN xvfb-run)
find_program(QQ_XDOTOOL xdotool)
find_program(QQ_IMPORT import)
if(TARGET qianqiu AND TARGET qianqiu-sim AND QQ_XVFB_RUN AND QQ_XDOTOOL AND QQ_IMPORT)
  add_test(NAME front_smoke
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/smoke.sh $<TARGET_FILE:qianqiu> ${QQ_RES_DIR}
                   $<TARGET_FILE:qianqiu-sim>)
  # xvfb-run -a picks its display by the lock files it finds: two started at once can pick the
  # same one and share a server that the first to finish takes down under the other.
  set_tests_properties(front_smoke PROPERTIES LABELS "smoke" TIMEOUT 120 COST 60
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" RESOURCE_LOCK xvfb)
endif()

# A game that cannot start where no message box can be shown draws the reason itself.
find_program(QQ_CONVERT convert)
if(TARGET qianqiu AND QQ_CONVERT)
  add_test(NAME front_fatal_screen
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/faults/fatal_screen.sh $<TARGET_FILE:qianqiu>)
  set_tests_properties(front_fatal_screen PROPERTIES TIMEOUT 60)
endif()

# The data folder failing under whole games and in the middle of one, and mended again
# (tests/faults/faults.sh). The bounded run plays a few games a fault; bench/README.md gives the
# long one. The preloaded watcher (qq_kill_at) logs the saves, so a fault can come after the third
# whole write of the base.
add_library(qq_failing_fsync MODULE ${CMAKE_CURRENT_LIST_DIR}/faults/failing_fsync.cpp)
target_link_libraries(qq_failing_fsync PRIVATE ${CMAKE_DL_LIBS})
add_library(qq_kill_at MODULE ${CMAKE_CURRENT_LIST_DIR}/faults/kill_at.cpp)
target_link_libraries(qq_kill_at PRIVATE ${CMAKE_DL_LIBS})
find_program(QQ_PYTHON3 python3)
if(TARGET qianqiu-sim AND QQ_PYTHON3)
  # Each fault in the middle of a game is held for 50 ms of the game's CPU time: ten years under
  # the sanitizers, about a hundred in the optimised build, whose game must last longer to reach
  # its end after the fault is mended (faults.sh). The sanitizer build plays a clan of 202 years,
  # not of 1,821 (well over a minute a case there); bench/README.md gives the long run.
  if(QQ_SANITIZE)
    set(QQ_FAULT_RUN 2 150)
  else()
    set(QQ_FAULT_RUN 2 600)
  endif()
  add_test(NAME save_faults
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/faults/faults.sh $<TARGET_FILE:qianqiu-sim>
                   $<TARGET_FILE:qq_failing_fsync> $<TARGET_FILE:qq_kill_at> ${QQ_FAULT_RUN})
  if(QQ_SANITIZE)
    set_tests_properties(save_faults PROPERTIES TIMEOUT 600 COST 110)
  else()
    set_tests_properties(save_faults PROPERTIES TIMEOUT 300 COST 40)
  endif()
endif()

# Kills at random moments and at each write of the end of a game (tests/faults/kill.sh): the
# watcher logs every store written and ends the process at a planned write. The bounded
# run kills the driver 12 times and the window twice (the sanitizer build: the driver 6 times, the
# window not at all, to keep it short); bench/README.md gives the long one.
find_program(QQ_XVFB_RUN xvfb-run)
if(TARGET qianqiu-sim AND QQ_PYTHON3)
  if(QQ_SANITIZE)
    set(QQ_KILLS - 6 0)
  elseif(TARGET qianqiu AND QQ_XVFB_RUN)
    set(QQ_KILLS $<TARGET_FILE:qianqiu> 12 2)
  else()
    set(QQ_KILLS - 12 0)
  endif()
  add_test(NAME save_kills
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/faults/kill.sh $<TARGET_FILE:qianqiu-sim>
                   $<TARGET_FILE:qq_kill_at> ${QQ_KILLS})
  set_tests_properties(save_kills PROPERTIES TIMEOUT 300 COST 60 RESOURCE_LOCK xvfb)
endif()
