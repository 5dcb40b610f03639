# Runs the HURDAT2 import fuzzer for a bounded time on a fresh corpus seeded with pieces of the
# real HURDAT2 files. Any crash, sanitizer report or broken invariant fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/seeds)
set(seed 0)
foreach(input ${INPUTS})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "seed file ${input} does not exist")
  endif()
  # The opening storms, and a stretch from the middle of the file cut at any byte.
  file(SIZE ${input} size)
  math(EXPR middle "${size} / 2")
  foreach(offset 0 ${middle})
    file(READ ${input} piece OFFSET ${offset} LIMIT 3000)
    math(EXPR seed "${seed} + 1")
    file(WRITE ${WORK}/seeds/seed-${seed}.txt "${piece}")
  endforeach()
endforeach()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=4096 -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${WORK}/seeds
  RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault; the input is in ${WORK}")
endif()
