# End-to-end checks of the effects: liquids' bubbles and steam, the night's lamps with
# their glows, and a lava scene recorded in real time that replays to the same hash.
add_executable(pngprobe ${CMAKE_CURRENT_LIST_DIR}/pngprobe.cpp)
target_link_libraries(pngprobe PRIVATE common)
set_target_properties(pngprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

foreach(check water_bubbles lava_steam night_lamps lava_replay)
  add_test(NAME e2e_effects_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/effects.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/effects_${check}
      ${E2E_CONTENT} $<TARGET_FILE:pngprobe>)
  set_tests_properties(e2e_effects_${check} PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
