# The tracker drawing every storm of the Atlantic database with sound off, from the key that
# turns the sound off to the finished picture: goal well under one second.
vk_add_bench(NAME tracker_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tracker_bench.cpp
  LIBS vk_charts vk_hurdat2)
target_compile_definitions(tracker_bench PRIVATE VK_MAP_PICTURES_DIR="${CMAKE_BINARY_DIR}/tools/maps/atlantic")
