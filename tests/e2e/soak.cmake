# The random input the soak runs on (recorded and replayed to the same state), and a short
# soak: scripts/soak on this build's programs and content, 3000 ticks of every
# shipped scenario and one mission under the sanitizers of the build (label soak).
add_test(NAME e2e_soak_replay
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/soak.sh replay $<TARGET_FILE:arena> ${E2E_WORK}/soak_replay ${E2E_CONTENT})
set_tests_properties(e2e_soak_replay PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
# What makes a soak run fail (a sanitizer's report, a crash) and what passes.
add_test(NAME e2e_soak_verdicts
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/soak.sh verdicts $<TARGET_FILE:arena> ${E2E_WORK}/soak_verdicts ${E2E_CONTENT})
set_tests_properties(e2e_soak_verdicts PROPERTIES TIMEOUT 120 LABELS e2e)

add_test(NAME soak_short
  COMMAND ${CMAKE_COMMAND} -E env SOAK_BUILD=${CMAKE_BINARY_DIR} SOAK_CONTENT=${E2E_CONTENT}
    SOAK_OUT=${E2E_WORK}/soak_short SOAK_MISSIONS=1 SOAK_DRAW=25
    bash ${CMAKE_SOURCE_DIR}/scripts/soak 3000)
set_tests_properties(soak_short PROPERTIES TIMEOUT 900 LABELS soak FIXTURES_REQUIRED e2e_content)
