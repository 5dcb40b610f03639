# The climatology chart of an Atlantic place from the key to the drawn page: goal 10 ms; the whole
# `vkquery landfalls --country "United States"` process: goal 50 ms.
vk_add_basin_bench(NAME climatology_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/climatology_bench.cpp
  LIBS vk_analyses)
