# End-to-end checks of what is drawn over the world: the sniper's scope and the editing
# page's brush, stamps and shading rectangle.
foreach(check scope brush)
  add_test(NAME e2e_overlays_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/overlays.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/overlays_${check}
      ${E2E_CONTENT} $<TARGET_FILE:pngprobe>)
  set_tests_properties(e2e_overlays_${check} PROPERTIES TIMEOUT 300 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()
