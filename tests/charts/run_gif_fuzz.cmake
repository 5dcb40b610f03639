# Runs the decoder fuzzer for a bounded time on a fresh corpus seeded from the test pictures
# (and the third-party samples when present). Any crash or sanitizer report fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/seeds)
execute_process(COMMAND ${SEEDER} ${WORK}/seeds RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
  message(FATAL_ERROR "seed pictures could not be written")
endif()
set(corpora ${WORK}/corpus ${WORK}/seeds)
if(IS_DIRECTORY ${SAMPLES})
  list(APPEND corpora ${SAMPLES})
endif()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=20000 -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${WORK}/ ${corpora}
  RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault; the input is in ${WORK}")
endif()
