# End-to-end checks of the world entities: the generator's mines and items in a new game,
# the night's animals, and a heavy object that settles into the terrain.
foreach(check new_game night anvil)
  add_test(NAME e2e_entities_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/entities.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/entities_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_entities_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
