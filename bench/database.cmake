# The storm database read record by record over the whole Atlantic record: goal a few ms.
vk_add_bench(NAME database_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/database_bench.cpp
  LIBS vk_database vk_hurdat2)
