# The main menu and the credits driven with the mouse through the harness.
foreach(check menu_random_game menu_exit menu_hidden_code menu_player_name menu_terrain_save_load menu_screens)
  add_test(NAME e2e_${check}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/menu.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/${check} ${E2E_CONTENT})
  set_tests_properties(e2e_${check} PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
