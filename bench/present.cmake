# Full-screen graphics presents per second through the SDL backend (needs a display, e.g. Xvfb).
if(TARGET vk_platform)
  vk_add_bench(NAME bench_present SOURCES ${CMAKE_CURRENT_LIST_DIR}/present_bench.cpp LIBS vk_platform)
  add_dependencies(bench_present vk_sdl_backend)
endif()
