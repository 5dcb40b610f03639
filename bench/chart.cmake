# The whole `vkquery chart ANDREW 1992 -o x.png` process: goal 50 ms; beside it the two parts of
# its own work, the chart drawn on the headless screen and the screen encoded as PNG.
vk_add_basin_bench(NAME chart_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chart_bench.cpp
  LIBS vk_charts)
