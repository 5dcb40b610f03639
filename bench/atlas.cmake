# The storm atlas of the full Atlantic file: writing it, goal 1 s on one core; opening it and
# reading every fix, goal 10 ms; a whole import with the gazetteer, goal 100 MB peak.
vk_add_bench(NAME atlas_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/atlas_bench.cpp
  LIBS vk_hurdat2 vk_atlas)
target_compile_definitions(atlas_bench PRIVATE VK_BINARY_DIR="${CMAKE_BINARY_DIR}")
