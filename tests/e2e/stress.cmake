# End-to-end check of the busy battle: the position grids leave the simulation exactly as
# testing every pair does.
foreach(check same_hash)
  add_test(NAME e2e_stress_${check}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/stress.sh ${check} $<TARGET_FILE:arena> ${E2E_WORK}/stress_${check}
      ${E2E_CONTENT})
  set_tests_properties(e2e_stress_${check} PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content)
endforeach()

# The stress benchmark runs briefly on the generated content, so a scene that no longer
# starts is caught here; its figures come from an optimised build (README, Benchmarks).
if(ARENA_BENCH)
  add_test(NAME e2e_stress_bench_smoke
    COMMAND ${CMAKE_COMMAND} -E env ARENA_CONTENT=${E2E_CONTENT} ARENA_STRESS_WARMUP=5 ARENA_STRESS_MIN_TIME=0.05
      $<TARGET_FILE:bench_stress> "--benchmark_filter=Memory|StressTick/1")
  set_tests_properties(e2e_stress_bench_smoke PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_content
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endif()
