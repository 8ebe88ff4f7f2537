# The harness and start-up: --draw-every (drawing never changes the simulation), when input
# events act, a replay's hash in any game directory, and what the new-game command says
# when something is wrong.
foreach(check draw_every input_timing replay_anywhere messages game_dir)
  add_test(NAME e2e_harness_${check}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/harness.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/harness_${check}
      ${E2E_CONTENT} $<TARGET_FILE:e2e_picture>)
  set_tests_properties(e2e_harness_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
