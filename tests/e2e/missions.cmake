# Missions: each shipped mission's briefing, a mission won by waiting out its time, a flags
# mission won by carrying people to the flags, and a mission started from the main menu.
foreach(check mission_briefings mission_time_won mission_flags_grab mission_from_menu)
  add_test(NAME e2e_${check}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/missions.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/${check}
      ${E2E_CONTENT} ${E2E_PICTURE})
  set_tests_properties(e2e_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
