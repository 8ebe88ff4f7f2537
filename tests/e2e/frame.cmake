# The device's queue on the accelerated renderer of a real window (Xvfb): merged draws give
# the same pixels as draws kept in order, and what cannot show is dropped.
add_test(NAME e2e_frame_device_runs_accelerated
  COMMAND env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ARENA_TEST_WINDOWED=1
    xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:test_arena> --gtest_filter=SdlDeviceRuns.*)
set_tests_properties(e2e_frame_device_runs_accelerated PROPERTIES TIMEOUT 120 LABELS e2e)
