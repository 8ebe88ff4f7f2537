# End-to-end checks of the projectiles (projectiles.sh): flames over lava, poison clouds over
# acid, a grenade's fuse, a rocket into the ground, and the contact sheet of every kind.
foreach(check lava_flames acid_clouds grenade_fuse rocket_crater contact_sheet)
  add_test(NAME e2e_projectiles_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/projectiles.sh ${check} $<TARGET_FILE:arena>
      ${E2E_WORK}/projectiles_${check} ${E2E_CONTENT} $<TARGET_FILE:test_arena>)
  set_tests_properties(e2e_projectiles_${check} PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
