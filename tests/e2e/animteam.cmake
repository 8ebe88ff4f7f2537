# The animator and the team editor against the generated content and the game.
if(TARGET animedit)
  add_test(NAME e2e_animteam_strips
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/animteam.sh strips $<TARGET_FILE:arena> ${E2E_WORK}/animteam_strips
      ${E2E_CONTENT} $<TARGET_FILE:animedit> none)
  set_tests_properties(e2e_animteam_strips PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endif()
if(TARGET walk_pipeline)
  add_test(NAME e2e_animteam_walk
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/animteam.sh walk $<TARGET_FILE:arena> ${E2E_WORK}/animteam_walk
      ${E2E_CONTENT} $<TARGET_FILE:animedit> $<TARGET_FILE:walk_pipeline>)
  set_tests_properties(e2e_animteam_walk PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
