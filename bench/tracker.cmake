# The tracker drawing every storm of the Atlantic database at full speed (Space at the first fix:
# no tones, no waits) to the finished picture: goal 60 ms.
vk_add_bench(NAME tracker_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tracker_bench.cpp
  LIBS vk_charts vk_hurdat2)
target_compile_definitions(tracker_bench PRIVATE VK_MAP_PICTURES_DIR="${CMAKE_BINARY_DIR}/tools/maps/atlantic")
