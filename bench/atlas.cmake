# The storm atlas of the full Atlantic file: writing it, goal 1 s on one core; opening it and
# reading every fix, goal 10 ms.
vk_add_bench(NAME atlas_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/atlas_bench.cpp
  LIBS vk_hurdat2 vk_atlas)
